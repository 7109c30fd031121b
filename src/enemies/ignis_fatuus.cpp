/*
 * Carries out four attacks for one wandering enemy, chosen by myAttackPattern and timed by calls
 * to MakeDangerLine and Attack. The line fixes the aim in currentAttackLine, and Shot later fires
 * along it; NormalShot and BodyCrash take their aim as they start. A crash lasts as long as
 * crashVelocity is not zero, with Step applying it again and again. Attack end, knockback, stun,
 * disabling and Init all go through CloseCrashHitBox, so no crash outlives its attack.
 */
#include "enemies/ignis_fatuus.h"

#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/danger_line.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/ranged_shot.h"
#include "engine/animation/animator.h"
#include "engine/physics/body.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {
namespace {

constexpr const char* kBolt = "IgnisFatuusAtkObject";
constexpr const char* kRedBolt = "IgnisFatuusRedAtkObject";

}  // namespace

void CIgnisFatuus::Describe(engine::Schema<CIgnisFatuus>& schema) {
    schema.Base<CMarksMoveAI>();
    schema.Field("myAttackPattern", &CIgnisFatuus::myAttackPattern);
    schema.Field("dangerLine", &CIgnisFatuus::dangerLine);
    schema.Field("fShotObjectMoveSpeed", &CIgnisFatuus::fShotObjectMoveSpeed);
    schema.Field("crashHitBox", &CIgnisFatuus::crashHitBox);
    schema.Operation("MakeDangerLine", &CIgnisFatuus::MakeDangerLine);
    schema.Operation("Attack", &CIgnisFatuus::Attack);
}

void CIgnisFatuus::OnCreate() {
    CMarksMoveAI::OnCreate();
    SetRayList();
    // A line set from the template is kept; the search among the children only fills an empty
    // handle. The hit box below follows the same rule.
    if (!dangerLine) {
        dangerLine = GetObject().GetInChildren<CDangerLine>(true);
    }
    if (!crashHitBox) {
        crashHitBox = GetObject().GetInChildren<CEnemyAttackCollider>(true);
    }
}

void CIgnisFatuus::Init() {
    CMarksMoveAI::Init();
    if (CDangerLine* line = dangerLine.Get()) {
        line->Init();
    }
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackState", static_cast<int>(myAttackPattern));
        if (myAttackPattern == EAttackPattern::E_DOUBLESHOT) {
            anim->SetBool("IsRed", true);
        }
    }
    // Clears whatever an earlier life may have left, so the wisp starts with its hit box off and
    // no crash to fly.
    CloseCrashHitBox();
}

void CIgnisFatuus::DisableInit() {
    CMarksMoveAI::DisableInit();
    if (CDangerLine* line = dangerLine.Get()) {
        line->DisableInit();
    }
    CloseCrashHitBox();
}

void CIgnisFatuus::Knockback(float power, glm::vec2 knockDir, float timer) {
    CMarksEnemyAI::Knockback(power, knockDir, timer);
    EndLine();
    // Read after the base class has decided: a push that does not set the flag takes the line away
    // but lets a crash fly on.
    if (bIsKnockBack) {
        CloseCrashHitBox();
    }
}

void CIgnisFatuus::SetStun(bool isStun) {
    // The base class goes first because the test below reads bIsStun, the resulting state, and not
    // the argument.
    CMarksMoveAI::SetStun(isStun);
    // A stunned wisp stops where it is: its aim is lost and its crash can no longer hurt. When the stun
    // is over the attack starts again from its wind-up, line and all.
    if (bIsStun) {
        EndLine();
        CloseCrashHitBox();
    }
}

void CIgnisFatuus::AttackEnd() {
    CMarksMoveAI::AttackEnd();
    // Only the double shot can still have its line up here: the single shot and the crash took
    // theirs down in Attack, and the plain bullet never raises one.
    if (myAttackPattern == EAttackPattern::E_DOUBLESHOT) {
        EndLine();
    }
    CloseCrashHitBox();
}

void CIgnisFatuus::EndLine() {
    if (CDangerLine* line = dangerLine.Get()) {
        line->EndLine();
    }
}

void CIgnisFatuus::Step() {
    // The base step must run first, since the velocity it sets would otherwise replace the one
    // restored below.
    CMarksMoveAI::Step();
    // The wanderer's frame stops an attacker that stands beyond its sight ring of the hero, as it turns to
    // chase him: the crash would then stay where it started. It flies its line however far he is.
    if (crashVelocity != glm::vec2(0.0f) && bIsAttack && !bIsStun && !bIsKnockBack) {
        SetBodyVelocity(rb, crashVelocity);
    }
}

void CIgnisFatuus::CloseCrashHitBox() {
    // Zeroed outside the hit box test, so that a wisp without a hit box ends its crash too. The
    // body's own velocity is not touched here; Step merely stops renewing it.
    crashVelocity = glm::vec2(0.0f);
    if (CEnemyAttackCollider* hitBox = crashHitBox.Get()) {
        hitBox->AttackOff();
    }
}

glm::vec3 CIgnisFatuus::PivotPosition() const {
    const engine::Object* pivot = attackPivot.Get();
    // Without a pivot, shots and aim start from the wisp's own position.
    return pivot != nullptr ? pivot->Position() : GetObject().Position();
}

void CIgnisFatuus::MakeDangerLine() {
    // This pattern aims at the moment of firing, so it has no direction to fix beforehand.
    if (myAttackPattern == EAttackPattern::E_NOTDANGERLINE_BULLET) {
        return;
    }
    if (CDangerLine* line = dangerLine.Get()) {
        // The direction is stored for Shot, so a hero who moves after this call is not followed.
        // Both bolts of a double shot share it unless the line is set again between them.
        currentAttackLine = line->SetLine(line->GetLinePosition());
    }
}

void CIgnisFatuus::Attack() {
    switch (myAttackPattern) {
        case EAttackPattern::E_DANGERLINE:
            EndLine();
            Shot();
            break;
        case EAttackPattern::E_DOUBLESHOT:
            // The line stays up for the second bolt.
            Shot();
            break;
        case EAttackPattern::E_NOTDANGERLINE_BULLET:
            NormalShot();
            break;
        case EAttackPattern::E_BODYCRASH:
            EndLine();
            BodyCrash();
            break;
    }
}

void CIgnisFatuus::Shot() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_FIRE_SHOT02);
    const glm::vec3 pivot = PivotPosition();
    const glm::vec3 toTarget = CEnemyPatternManager::Instance(GetWorld()).GetTargetDir(pivot);
    // Two directions are at work: the bolt starts a little way from the pivot towards where the
    // target is now, but flies along the stored line. If the target has stepped aside since, the
    // two differ.
    LaunchShot(GetWorld(), {.name = myAttackPattern == EAttackPattern::E_DOUBLESHOT ? kRedBolt : kBolt,
                            .atk = nAtk,
                            .at = pivot + kShotStartOffset * toTarget,
                            .dir = currentAttackLine,
                            .speed = fShotObjectMoveSpeed,
                            .drawn = ESpriteDir::E_BOTTOM});
}

void CIgnisFatuus::NormalShot() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_FIRE_SHOT02);
    const glm::vec3 pivot = PivotPosition();
    const glm::vec3 toTarget = CEnemyPatternManager::Instance(GetWorld()).GetTargetDir(pivot);
    // Start and flight both use the direction just taken, so no earlier MakeDangerLine call is
    // needed.
    LaunchShot(GetWorld(), {.name = kBolt,
                            .atk = nAtk,
                            .at = pivot + kShotStartOffset * toTarget,
                            .dir = toTarget,
                            .speed = fShotObjectMoveSpeed,
                            .drawn = ESpriteDir::E_BOTTOM});
}

void CIgnisFatuus::BodyCrash() {
    engine::Body* body = rb.Get();
    // Checked before anything else, so a wisp that cannot move neither plays the charge sound nor
    // opens its hit box.
    if (body == nullptr) {
        return;
    }
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_CHARGE01, kCrashVolume);
    const glm::vec3 toTarget = CEnemyPatternManager::Instance(GetWorld()).GetTargetDir(PivotPosition());
    // The template's hit box hurts with its own damage until the crash ends.
    if (CEnemyAttackCollider* hitBox = crashHitBox.Get()) {
        hitBox->AttackOn();
    }
    // The aim is taken once and kept for the whole flight: a direction of 0.6, 0.8 gives 0.6 and
    // 0.8 times kCrashSpeed. Should x and y both be 0, Step sees no crash to renew.
    crashVelocity = {toTarget.x * kCrashSpeed, toTarget.y * kCrashSpeed};
    // Applied at once, so the charge does not have to wait for the next Step.
    body->SetVelocity(crashVelocity);
}

}  // namespace enemies
