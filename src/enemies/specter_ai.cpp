/*
 * Carries an attack from wind-up to charge. RotateSetting fixes dir, MakeDangerLine marks a strip
 * and gives it a callback, the callback starts Rush, and RushRoutine times the run and raises
 * RushEnd on the animator. nStrip ties each callback to its own strip, and rushRoutine tells
 * whether a rush is under way. Stun, a staggering blow and DisableInit all break the attack off
 * through DropRush.
 */
#include "enemies/specter_ai.h"

#include <glm/geometric.hpp>

#include "core/effect_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/agent_script.h"
#include "enemies/attack_range.h"
#include "enemies/danger_area.h"
#include "enemies/enemy_attack_collider.h"
#include "engine/animation/animator.h"
#include "engine/physics/body.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {
namespace {

constexpr const char* kStrip = "FX_DangerArea";

}  // namespace

// The last return serves E_RIGHT and numbers outside the enum's names, so the result is never
// zero, which FallBackToAttackDir relies on.
glm::vec2 AttackDirVector(EAttackDir dir) {
    switch (dir) {
        case EAttackDir::E_UP:
            return {0.0f, 1.0f};
        case EAttackDir::E_LEFT:
            return {-1.0f, 0.0f};
        case EAttackDir::E_DOWN:
            return {0.0f, -1.0f};
        case EAttackDir::E_RIGHT:
            break;
    }
    return {1.0f, 0.0f};
}

void CSpecterAI::Describe(engine::Schema<CSpecterAI>& schema) {
    schema.Base<CMeleeAI>();
    schema.Field("fBodyAttackSpeed", &CSpecterAI::fBodyAttackSpeed);
    schema.Field("fDistance", &CSpecterAI::fDistance);
    schema.Operation("RotateSetting", &CSpecterAI::RotateSetting);
    schema.Operation("MakeDangerLine", &CSpecterAI::MakeDangerLine);
    schema.Operation("Rush", &CSpecterAI::Rush);
    schema.Operation("AttackOff", &CSpecterAI::AttackOff);
}

void CSpecterAI::OnEnable() {
    CMeleeAI::OnEnable();
    if (CEnemyAttackRange* range = enemyAttackRange.Get()) {
        range->StartChkDistance();
    }
    // Zero or less counts as not set. RushRoutine divides by the speed, so it has to be above
    // zero.
    if (fBodyAttackSpeed <= 0.0f) {
        fBodyAttackSpeed = kDefaultSpeed;
    }
    if (fDistance <= 0.0f) {
        fDistance = kDefaultDistance;
    }
}

void CSpecterAI::Init() {
    // Its hit box is the one on its figure, whatever else hangs below it.
    if (!myAttackCollider) {
        engine::Object* figure = GetObject().Find("Figure");
        if (figure != nullptr) {
            myAttackCollider = figure->Get<CEnemyAttackCollider>();
        }
    }
    // Runs after the search, so the base set-up starts with the handle already filled if the
    // figure has a collider.
    CMeleeAI::Init();
    attackDir = EAttackDir::E_LEFT;
}

void CSpecterAI::DisableInit() {
    CMeleeAI::DisableInit();
    bIsSuperArmor = false;
    attackDir = EAttackDir::E_LEFT;
    dir = glm::vec2(0.0f);
    CMeleeAI::AttackColliderOff();
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackDir", 0);
        anim->SetBool("RushEnd", false);
    }
    DropRush();
}

void CSpecterAI::DropRush() {
    // Makes a pending strip stale: one marked as 3 finds nStrip at 4 when it fades, and its
    // callback does nothing.
    ++nStrip;
    // The body is stopped only if a rush was moving it; otherwise it keeps the velocity the base
    // call left.
    if (rushRoutine) {
        StopRoutine(rushRoutine);
        rushRoutine = {};
        SetBodyVelocity(rb, {0.0f, 0.0f});
    }
    SetAnimatorBool("RushEnd", false);
    CMeleeAI::AttackColliderOff();
}

void CSpecterAI::Knockback(float power, glm::vec2 knockDir, float timer) {
    // Worked out before the base call, so the test sees the specter as the blow found it. With
    // power 0, or with the armour up, the strip and the rush carry on.
    const bool staggers = power != 0.0f && !bIsSuperArmor && GetObject().ActiveInHierarchy();
    CMeleeAI::Knockback(power, knockDir, timer);
    if (staggers) {
        DropRush();
    }
}

void CSpecterAI::SetStun(bool isStun) {
    CMeleeAI::SetStun(isStun);
    // Armour is not asked about here: a stun ends a rush that a blow would not.
    if (bIsStun) {
        DropRush();
    }
}

void CSpecterAI::OnFrame() {
    MeleeStep(true);
}

void CSpecterAI::FallBackToAttackDir() {
    // DisableInit and RotateSetting write this zero outright, so an exact comparison finds it.
    if (dir == glm::vec2(0.0f)) {
        dir = AttackDirVector(attackDir);
    }
}

void CSpecterAI::RotateSetting() {
    CEnemyPatternManager& targeting = CEnemyPatternManager::Instance(GetWorld());
    const engine::Object* target = targeting.Target();
    if (target == nullptr) {
        return;
    }
    const glm::vec3 self = GetObject().Position();
    const bool targetOnLeft = self.x - target->Position().x > 0.0f;
    bIsFlip = !targetOnLeft;
    Face(targetOnLeft);
    attackDir = static_cast<EAttackDir>(targeting.GetTargetAttackDir(self));
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackDir", static_cast<int>(attackDir));
    }
    // Facing and quarter go by the pattern manager's target, but the rush's line prefers the
    // agent's own target, which may be another object.
    const engine::Object* aim = target;
    if (const AgentScript* agent = moveAI.Get(); agent != nullptr && agent->target) {
        aim = agent->target.Get();
    }
    const glm::vec2 to{aim->Position().x - self.x, aim->Position().y - self.y};
    // The length is tested first because normalizing a zero vector divides by zero. An offset of
    // (-3, 4) becomes (-0.6, 0.8).
    dir = glm::length(to) > 0.0f ? glm::normalize(to) : glm::vec2(0.0f);
    FallBackToAttackDir();
}

void CSpecterAI::MakeDangerLine() {
    bIsSuperArmor = true;
    // RotateSetting leaves dir alone when there is no target, and a rush with a zero dir would not
    // move.
    FallBackToAttackDir();
    engine::Object* strip = core::CEffectManager::Instance(GetWorld()).GetEffect(kStrip, GetObject().Position());
    auto* area = strip != nullptr ? strip->Get<CDangerArea>() : nullptr;
    if (area == nullptr) {
        return;
    }
    strip->SetRotation(CEnemyPatternManager::Instance(GetWorld())
                           .GetRotatedir(static_cast<int>(ESpriteDir::E_TOP), {dir.x, dir.y, 0.0f}));
    // The callback can run after the specter is gone, so it holds a handle that it can test, not a
    // bare pointer.
    engine::Handle<CSpecterAI> self = this;
    const int marked = ++nStrip;
    area->Set(
        fDistance, kStripSeconds,
        [self, marked] {
            if (CSpecterAI* specter = self.Get(); specter != nullptr && specter->nStrip == marked) {
                specter->Rush();
            }
        },
        kStripScale);
}

void CSpecterAI::Rush() {
    // A strip that outlives its specter (a room left) starts nothing.
    if (!GetObject().ActiveInHierarchy()) {
        return;
    }
    // An older rush left running would zero the velocity and close the hit box in the middle of
    // the new one.
    StopRoutine(rushRoutine);
    rushRoutine = StartRoutine(RushRoutine());
    // Set once for the whole rush; RushRoutine only counts the time and clears it at the end.
    SetBodyVelocity(rb, dir * fBodyAttackSpeed);
}

engine::Routine CSpecterAI::RushRoutine() {
    CMeleeAI::AttackColliderOn();
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_SWING, 1.0f);
    // Long enough to cover the strip it marked.
    float runTime = fDistance / fBodyAttackSpeed;
    // The defaults give 8 / 5 = 1.6 seconds. Time is checked once a frame, so the run can last
    // slightly longer.
    while (runTime > 0.0f) {
        co_await engine::NextFrame{};
        runTime -= static_cast<float>(GetWorld().GetTime().Delta());
    }
    SetBodyVelocity(rb, {0.0f, 0.0f});
    CMeleeAI::AttackColliderOff();
    SetAnimatorBool("RushEnd", true);
    // An empty id tells DropRush that no rush is running.
    rushRoutine = {};
}

void CSpecterAI::AttackOff() {
    bIsSuperArmor = false;
    CMeleeAI::AttackColliderOff();
}

void CSpecterAI::AttackEnd() {
    CMeleeAI::AttackEnd();
    SetAnimatorBool("RushEnd", false);
    // Repeated here so that armour and hit box are off even if the attack ends without a separate
    // AttackOff.
    AttackOff();
}

}  // namespace enemies
