/*
 * Adds a ramming attack to CMarksMoveAI, paced by the operations registered in Describe. PullStart
 * aims and starts the back-off, PullStop ends the aiming, Attack launches the charge, and
 * RushEffectEnd and AttackEnd wind it up. These stages share currentAttackLine: Step refreshes it
 * while bIsPullback is set, and the charge then uses the last value. Step also renews the charge
 * velocity and carries the hit box's body along with the bat.
 */
#include "enemies/bat_body_crash_ai.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "core/effect_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/agent_script.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/enemy_rush.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/body.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {
namespace {

constexpr const char* kRush = "FX_EnemyRush";
constexpr const char* kFigure = "Figure";

}  // namespace

void CBatBodyCrashAI::Describe(engine::Schema<CBatBodyCrashAI>& schema) {
    schema.Base<CMarksMoveAI>();
    schema.Field("fAttackMoveSpeed", &CBatBodyCrashAI::fAttackMoveSpeed);
    schema.Field("fPullBackSpeed", &CBatBodyCrashAI::fPullBackSpeed);
    schema.Field("spriteLocalPoint", &CBatBodyCrashAI::spriteLocalPoint);
    schema.Operation("PullStart", &CBatBodyCrashAI::PullStart);
    schema.Operation("PullStop", &CBatBodyCrashAI::PullStop);
    schema.Operation("Attack", &CBatBodyCrashAI::Attack);
    schema.Operation("RushEffectEnd", &CBatBodyCrashAI::RushEffectEnd);
    schema.Operation("AttackEnd", &CBatBodyCrashAI::AttackEnd);
}

void CBatBodyCrashAI::SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                              int powerUpCount) {
    CMarksMoveAI::SetStat(fBasePercent, fPercentAmount, fAtkPercent, fBaseAtkPercent, powerUpCount);
    // Looked up here as well as in Init, so neither depends on the other having run first.
    if (!myAttackCollider) {
        myAttackCollider = GetObject().GetInChildren<CEnemyAttackCollider>(true);
    }
    // Comes after the base call, so the hit box receives nAtk as that call left it.
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        hitBox->nAttackStat = nAtk;
    }
}

void CBatBodyCrashAI::Init() {
    // The cut-out figure turns as a whole, about the body it is hung from.
    if (!sprite) {
        sprite = GetObject().Find(kFigure);
    }
    CMarksMoveAI::Init();
    if (!myAttackCollider) {
        myAttackCollider = GetObject().GetInChildren<CEnemyAttackCollider>(true);
    }
    if (engine::Object* art = sprite.Get()) {
        // The first call with a zero point records where the art sits; once a nonzero point is
        // stored, later calls put the art back there.
        if (spriteLocalPoint == glm::vec3(0.0f)) {
            spriteLocalPoint = art->LocalPosition();
        } else {
            art->SetLocalPosition(spriteLocalPoint);
        }
    }
}

void CBatBodyCrashAI::DisableInit() {
    CMarksMoveAI::DisableInit();
    // Both the flag and the routine are reset, or a bat used again could start its next life still
    // backing off.
    bIsPullback = false;
    StopRoutine(pullRoutine_);
    pullRoutine_ = {};
    RotateOriginReturn();
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        if (engine::Body* body = hitBox->myRb.Get()) {
            body->SetVelocity({0, 0});
        }
        hitBox->AttackOff();
    }
    // The streak sees the bat gone and ends itself.
    rushEffect = {};
}

void CBatBodyCrashAI::ChkFlipAI() {
    // The charge is not steered by the agent, so the facing must not follow the agent's velocity
    // during an attack or a knockback.
    if (bIsAttack || bIsKnockBack) {
        return;
    }
    const AgentScript* agent = moveAI.Get();
    const engine::NavAgent* nav = agent != nullptr ? agent->agent.Get() : nullptr;
    const float vx = nav != nullptr ? nav->DesiredVelocity().x : 0.0f;
    // Drawn facing left: chasing to the right shows it mirrored.
    bIsFlip = vx < 0.0f;
    // At vx = 2 bIsFlip is false and FaceLeft gets true; at vx = -2 it gets false. Without an
    // agent vx is 0 and counts as moving right.
    FaceLeft(!bIsFlip);
}

void CBatBodyCrashAI::Step() {
    CMarksMoveAI::Step();
    engine::Object& self = GetObject();
    if (engine::Object* art = sprite.Get()) {
        // Put back to its rest point each step, so a shift from elsewhere cannot build up.
        art->SetLocalPosition(spriteLocalPoint);
    }
    // A dizzy or staggered bat neither aims nor charges.
    if (bIsAttack && !AgentEnabled() && !bIsStun && !bIsKnockBack) {
        // While backing off, this branch only aims; the velocity is set by PullBack.
        if (bIsPullback) {
            currentAttackLine = CEnemyPatternManager::Instance(GetWorld()).GetTargetDir(self.Position());
            RotateSetting();
            RotateToPlayer();
        } else {
            // Set anew each step so the charge holds its speed. A bat whose fMoveSpeed is 0 or
            // less is held still instead.
            SetBodyVelocity(rb, fMoveSpeed > 0.0f ? ChargeVelocity() : glm::vec2(0.0f));
        }
    }
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        engine::Body* own = rb.Get();
        // The hit box has a body of its own, which would stay behind if it were not moved to the
        // bat's position.
        if (engine::Body* body = hitBox->myRb.Get(); body != nullptr && own != nullptr) {
            body->MoveTo(own->Position());
        }
    }
}

// The line is not normalized, so its length scales the speed. With a zero line the object's
// rotation decides: at 0 degrees and the default speed the result is (15, 0).
glm::vec2 CBatBodyCrashAI::ChargeVelocity() const {
    glm::vec2 line{currentAttackLine.x, currentAttackLine.y};
    if (line == glm::vec2(0.0f)) {
        const float radians = glm::radians(GetObject().Rotation());
        line = {std::cos(radians), std::sin(radians)};
    }
    return line * fAttackMoveSpeed;
}

void CBatBodyCrashAI::RotateSetting() {
    // The added quarter turn suits a pose drawn pointing down: for a line at angle 0 the turn is
    // 90, which swings down round to the right.
    attackRotate = DirectionAngle({currentAttackLine.x, currentAttackLine.y}) + 90.0f;
}

void CBatBodyCrashAI::RotateToPlayer() {
    if (engine::Object* art = sprite.Get()) {
        // Under a mirrored root a turn reads the other way round.
        art->SetLocalRotation(GetObject().LocalScale().x < 0.0f ? -attackRotate : attackRotate);
    }
}

void CBatBodyCrashAI::RotateOriginReturn() {
    attackRotate = 0.0f;
    if (engine::Object* art = sprite.Get()) {
        art->SetLocalRotation(0.0f);
    }
}

void CBatBodyCrashAI::PullStart() {
    bIsPullback = true;
    // Aimed at once, since PullBack needs a line to back away from before the next Step refreshes
    // it.
    currentAttackLine = CEnemyPatternManager::Instance(GetWorld()).GetTargetDir(GetObject().Position());
    RotateSetting();
    RotateToPlayer();
    StopRoutine(pullRoutine_);
    pullRoutine_ = StartRoutine(PullBack());
}

engine::Routine CBatBodyCrashAI::PullBack() {
    // Read once at the start: a bat that cannot move then stays in place for the whole back-off.
    float speed = fMoveSpeed > 0.0f ? fPullBackSpeed : 0.0f;
    while (GetObject().ActiveInHierarchy() && bIsPullback) {
        // Stun suspends the push but not the slowing, so a bat that recovers goes on at the
        // reduced speed.
        if (!bIsStun) {
            SetBodyVelocity(rb, -glm::vec2(currentAttackLine) * speed);
        }
        // From 1.5 the speed is 1.0 after half a second and 0 after one and a half; the floor
        // keeps it from turning into a forward push.
        speed = std::max(speed - GetWorld().GetTime().Delta(), 0.0f);
        co_await engine::NextFrame{};
    }
    pullRoutine_ = {};
}

void CBatBodyCrashAI::PullStop() {
    // PullBack sees the flag on its next frame and ends itself, while Step changes from aiming to
    // charging.
    bIsPullback = false;
}

void CBatBodyCrashAI::Attack() {
    BodyCrash();
}

void CBatBodyCrashAI::BodyCrash() {
    engine::Object& self = GetObject();
    // A bat that cannot move skips the sound and the launch, but its streak and hit box still
    // start.
    if (rb && fMoveSpeed > 0.0f) {
        core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_CHARGE01, 1.0f);
        SetBodyVelocity(rb, ChargeVelocity());
    }
    // rushEffect can track one streak only, so an earlier one is handed back before the next is
    // fetched.
    EndRush();
    if (engine::Object* streak = core::CEffectManager::Instance(GetWorld()).GetEffect(kRush, self.Position())) {
        if (auto* rush = streak->Get<CEnemyRush>()) {
            glm::vec2 line{currentAttackLine.x, currentAttackLine.y};
            // Normalizing a zero vector gives no usable direction, so ChargeVelocity steps in with
            // the bat's own heading.
            line = line == glm::vec2(0.0f) ? ChargeVelocity() : line;
            rush->Set(sprite.Get() != nullptr ? sprite.Get() : &self, glm::normalize(line), kRushTime, 1.0f);
            rushEffect = rush;
        }
    }
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        hitBox->AttackOn();
    }
}

void CBatBodyCrashAI::EndRush() {
    // An inactive streak has already ended and must not be pushed a second time; the handle is
    // dropped either way.
    if (CEnemyRush* rush = rushEffect.Get(); rush != nullptr && rush->GetObject().ActiveSelf()) {
        rush->PushEffect();
    }
    rushEffect = {};
}

void CBatBodyCrashAI::RushEffectEnd() {
    EndRush();
}

void CBatBodyCrashAI::AttackEnd() {
    CMarksMoveAI::AttackEnd();
    // During a knockback the velocity belongs to the blow and is left to run.
    if (!bIsKnockBack) {
        SetBodyVelocity(rb, {0, 0});
    }
    EndRush();
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        hitBox->AttackOff();
    }
    // This also ends a PullBack that is still running when the attack is cut short.
    bIsPullback = false;
    RotateOriginReturn();
}

void CBatBodyCrashAI::SetStun(bool isStun) {
    if (!bIsStunImmune) {
        SetBodyVelocity(rb, {0, 0});
        if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
            // The bat and its hit box are separate bodies, so each has to be stopped.
            if (engine::Body* body = hitBox->myRb.Get()) {
                body->SetVelocity({0, 0});
            }
        }
        RushEffectEnd();
    }
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        hitBox->AttackOff();
    }
    CBaseEnemyAI::SetStun(isStun);
}

void CBatBodyCrashAI::Knockback(float power, glm::vec2 knockDir, float timer) {
    CMarksEnemyAI::Knockback(power, knockDir, timer);
    // A bat with super armor keeps its streak through the blow.
    if (!bIsSuperArmor) {
        EndRush();
    }
}

}  // namespace enemies
