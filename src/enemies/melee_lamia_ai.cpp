/*
 * Carries out a lunge in linked steps: Attack shows the spear, RotateSetting fixes dir and the
 * pivot's angle, RushDangerLine lays the strip, and the strip's callback calls Rush, whose routine
 * moves the body and finally calls AttackEnd. RotateSetting has to run before RushDangerLine,
 * because strip and rush reuse its angle and direction. bIsAttack stays up after AttackEnd until
 * AfterAttackIdleEnd, which holds MeleeStep back from a new chase or strike. A stun, a knockback
 * that takes hold and DisableInit each stop a rush under way.
 */
#include "enemies/melee_lamia_ai.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/agent_script.h"
#include "enemies/attack_range.h"
#include "enemies/bar_anchor.h"
#include "enemies/danger_area.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/specter_ai.h"
#include "engine/animation/animator.h"
#include "engine/physics/body.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {
namespace {

constexpr const char* kPivot = "WeaponPivot";
constexpr const char* kWeapon = "Weapon";
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void CMeleeLamiaAI::Describe(engine::Schema<CMeleeLamiaAI>& schema) {
    schema.Base<CMeleeAI>();
    schema.Field("fBodyAttackSpeed", &CMeleeLamiaAI::fBodyAttackSpeed);
    schema.Field("spearEffect", &CMeleeLamiaAI::spearEffect);
    schema.Field("dangerArea", &CMeleeLamiaAI::dangerArea);
    schema.Operation("RotateSetting", &CMeleeLamiaAI::RotateSetting);
    schema.Operation("RushDangerLine", &CMeleeLamiaAI::RushDangerLine);
    schema.Operation("Rush", &CMeleeLamiaAI::Rush);
    // The base's AttackColliderOn is protected and not registered there, so the public forwarder
    // of this class is what makes it callable by name.
    schema.Operation("AttackColliderOn", &CMeleeLamiaAI::AttackColliderOn);
    schema.Operation("SuperArmorEnd", &CMeleeLamiaAI::SuperArmorEnd);
    schema.Operation("AfterAttackIdleEnd", &CMeleeLamiaAI::AfterAttackIdleEnd);
    schema.Operation("RotateOriginReturn", &CMeleeLamiaAI::RotateOriginReturn);
}

void CMeleeLamiaAI::OnEnable() {
    CMeleeAI::OnEnable();
    if (CEnemyAttackRange* range = enemyAttackRange.Get()) {
        range->StartChkDistance();
    }
    // RushRoutine divides by this speed, so zero or a negative value is replaced before any rush
    // can start.
    if (fBodyAttackSpeed <= 0.0f) {
        fBodyAttackSpeed = kDefaultSpeed;
    }
}

void CMeleeLamiaAI::Init() {
    engine::Object& self = GetObject();
    if (!weaponParentTransf) {
        weaponParentTransf = self.Find(kPivot);
        // The rest position is read only when the pivot is first found, so a later Init cannot
        // take a displaced pivot for the rest pose.
        if (engine::Object* pivot = weaponParentTransf.Get()) {
            originStartPoint = pivot->LocalPosition();
        }
    }
    if (!weaponPivot && weaponParentTransf) {
        weaponPivot = weaponParentTransf->Find(kWeapon);
    }
    // Has to come before the base Init, which would otherwise take the first attack collider found
    // among the children; it leaves a filled handle alone.
    if (!myAttackCollider && weaponPivot) {
        myAttackCollider = weaponPivot->Get<CEnemyAttackCollider>();
    }
    CMeleeAI::Init();
    if (engine::Object* pivot = weaponParentTransf.Get()) {
        pivot->SetLocalRotation(0.0f);
        pivot->SetActive(false);
    }
    attackDir = EAttackDir::E_LEFT;
}

// A stopped routine never reaches its own closing lines, so the velocity is cleared here. The hit
// box is not touched: SetStun and DisableInit close it themselves.
void CMeleeLamiaAI::StopRush() {
    StopRoutine(rushRoutine);
    rushRoutine = {};
    SetBodyVelocity(rb, {0.0f, 0.0f});
}

void CMeleeLamiaAI::HideSpearEffect() {
    if (engine::Animator* effect = spearEffect.Get()) {
        effect->GetObject().SetActive(false);
    }
}

void CMeleeLamiaAI::DisableInit() {
    CMeleeAI::DisableInit();
    RotateOriginReturn();
    attackDir = EAttackDir::E_LEFT;
    if (engine::Object* pivot = weaponParentTransf.Get()) {
        pivot->SetLocalPosition(originStartPoint);
        pivot->SetActive(false);
    }
    bIsSuperArmor = false;
    dir = glm::vec2(0.0f);
    if (engine::Animator* effect = spearEffect.Get()) {
        effect->SetBool("Start", false);
    }
    HideSpearEffect();
    // A strip still showing when she went back to her pool must not show again when she comes out, and it
    // lies as her template lays it until her next attack aims it.
    if (CDangerArea* strip = dangerArea.Get()) {
        strip->GetObject().SetActive(false);
        strip->GetObject().SetLocalRotation(0.0f);
    }
    CMeleeAI::AttackColliderOff();
    StopRush();
}

void CMeleeLamiaAI::OnFrame() {
    if (bIsKnockBack) {
        RotateOriginReturn();
    }
    // During a stagger this calls the AttackEnd override each frame, which puts the spear away but
    // leaves bIsAttack up.
    MeleeStep(true);
}

void CMeleeLamiaAI::Attack() {
    CMeleeAI::Attack();
    AnchorBarRight(barPoint.Get());
    if (engine::Object* pivot = weaponParentTransf.Get()) {
        pivot->SetActive(true);
    }
}

void CMeleeLamiaAI::RotateSetting() {
    CEnemyPatternManager& targeting = CEnemyPatternManager::Instance(GetWorld());
    const engine::Object* target = targeting.Target();
    if (target == nullptr) {
        return;
    }
    const glm::vec3 self = GetObject().Position();
    bIsFlip = !(self.x - target->Position().x > 0.0f);
    // The root is turned before the pivot's world position is read below, because the pivot hangs
    // under the root and moves across when the root is mirrored. The art looks left, so x scale -1
    // means looking right.
    GetObject().SetLocalScale({bIsFlip ? -1.0f : 1.0f, 1.0f, 1.0f});
    attackDir = static_cast<EAttackDir>(targeting.GetTargetAttackDir(self));
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackState", static_cast<int>(attackDir));
    }
    const engine::Object* pivot = weaponParentTransf.Get();
    const glm::vec3 from = pivot != nullptr ? pivot->Position() : self;
    const glm::vec2 to{target->Position().x - from.x, target->Position().y - from.y};
    // Normalizing a zero vector would give no usable direction, so a target exactly on the pivot
    // yields zero here and dir falls back to the attack direction's vector further down.
    dir = glm::length(to) > 0.0f ? glm::normalize(to) : glm::vec2(0.0f);
    const glm::vec2 aim = dir;
    bIsFlip = dir.x > 0.0f;
    GetObject().SetLocalScale({bIsFlip ? -1.0f : 1.0f, 1.0f, 1.0f});
    if (dir == glm::vec2(0.0f)) {
        dir = AttackDirVector(attackDir);
    }
    // The spear is drawn pointing up; a mirrored root reflects the pivot's turn, so the angle is taken in the
    // drawing's own frame.
    const float angle = std::atan2(aim.y, bIsFlip ? -aim.x : aim.x) * kDegreesPerRadian +
                        targeting.GetSpriteDirectionAngle(static_cast<int>(ESpriteDir::E_TOP));
    // For aim (0.6, 0.8), up and to the right, the root is mirrored: atan2(0.8, -0.6) is about
    // 126.9 degrees, to which the offset for art drawn pointing up is added.
    attackRotate = angle;
    if (engine::Object* spear = weaponParentTransf.Get()) {
        spear->SetLocalRotation(angle);
    }
}

void CMeleeLamiaAI::RushDangerLine() {
    // dir is still zero when RotateSetting found no target; the rush then follows attackDir.
    if (dir == glm::vec2(0.0f)) {
        dir = AttackDirVector(attackDir);
    }
    if (CDangerArea* strip = dangerArea.Get()) {
        engine::Object& object = strip->GetObject();
        object.SetPosition(GetObject().Position());
        // Turned as the spear is: both hang under the root and mirror with it.
        const engine::Object* pivot = weaponParentTransf.Get();
        object.SetLocalRotation(pivot != nullptr ? pivot->LocalRotation() : 0.0f);
        object.SetActive(true);
        // The callback holds a handle and resolves it when the strip finishes, so it does not
        // depend on the lamia still existing by then.
        engine::Handle<CMeleeLamiaAI> self = this;
        strip->Set(
            kStripLength, kStripSeconds,
            [self] {
                if (CMeleeLamiaAI* lamia = self.Get()) {
                    lamia->Rush();
                }
            },
            1.0f);
    }
    // The armour lasts from the warning strip through the rush, until SuperArmorEnd.
    bIsSuperArmor = true;
}

void CMeleeLamiaAI::Rush() {
    // The strip calls this after a delay in which she may have been hidden, staggered or stunned;
    // in those cases the rush is dropped.
    if (!GetObject().ActiveInHierarchy() || bIsKnockBack || bIsStun) {
        return;
    }
    // An older rush is stopped first, so two routines never drive the same body.
    StopRoutine(rushRoutine);
    rushRoutine = StartRoutine(RushRoutine());
    if (fMoveSpeed > 0.0f) {
        SetBodyVelocity(rb, dir * fBodyAttackSpeed);
    }
}

engine::Routine CMeleeLamiaAI::RushRoutine() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_CHARGE02, 1.0f);
    CMeleeAI::AttackColliderOn();
    // The strip's 3 units.
    float runTime = kStripLength / fBodyAttackSpeed;
    // At speed 5 the run lasts 3 / 5 = 0.6 s. With frames of 0.25 s the rest goes 0.35, 0.10,
    // -0.15, so it covers whole frames and may slightly overrun the strip. fMoveSpeed is read anew
    // each frame: at 0 she stands still, but the time still runs out.
    while (runTime > 0.0f && !bIsStun) {
        runTime -= static_cast<float>(GetWorld().GetTime().Delta());
        SetBodyVelocity(rb, fMoveSpeed > 0.0f ? dir * fBodyAttackSpeed : glm::vec2(0.0f));
        co_await engine::NextFrame{};
    }
    if (engine::Animator* effect = spearEffect.Get()) {
        effect->SetBool("Start", true);
    }
    SetBodyVelocity(rb, {0.0f, 0.0f});
    // She stands still for the thrust while the hit box stays open; AttackEnd closes it through
    // SuperArmorEnd.
    co_await engine::Seconds(kThrustSeconds);
    AttackEnd();
    if (engine::Animator* effect = spearEffect.Get()) {
        effect->SetBool("Start", false);
    }
    // Cleared last, so that a later Knockback does not take this finished rush for a running one.
    rushRoutine = {};
}

void CMeleeLamiaAI::SuperArmorEnd() {
    bIsSuperArmor = false;
    if (engine::Object* pivot = weaponParentTransf.Get()) {
        pivot->SetActive(false);
    }
    RotateOriginReturn();
    if (engine::Object* pivot = weaponParentTransf.Get()) {
        pivot->SetLocalPosition(originStartPoint);
    }
    CMeleeAI::AttackColliderOff();
    HideSpearEffect();
}

// Unlike the base version this leaves bIsAttack set; lowering it here would skip the pause after
// the attack.
void CMeleeLamiaAI::AttackEnd() {
    SetAnimatorBool("Attack", false);
    bIsAttackRange = false;
    SuperArmorEnd();
}

void CMeleeLamiaAI::AfterAttackIdleEnd() {
    bIsAttack = false;
}

void CMeleeLamiaAI::RotateOriginReturn() {
    attackRotate = 0.0f;
    if (engine::Object* pivot = weaponParentTransf.Get()) {
        pivot->SetLocalRotation(0.0f);
    }
}

void CMeleeLamiaAI::Knockback(float power, glm::vec2 knockDir, float timer) {
    CMeleeAI::Knockback(power, knockDir, timer);
    // The flag is tested after the base call, so a hit that does not stagger her leaves the rush
    // running.
    if (bIsKnockBack && IsRunning(rushRoutine)) {
        StopRoutine(rushRoutine);
        rushRoutine = {};
        CMeleeAI::AttackColliderOff();
        SetBodyVelocity(rb, {0.0f, 0.0f});
    }
}

void CMeleeLamiaAI::SetStun(bool isStun) {
    CMeleeAI::SetStun(isStun);
    // Reads the flag the base call leaves, not the argument. Ending a stun skips this block, so
    // nothing of the attack is resumed.
    if (bIsStun) {
        SuperArmorEnd();
        StopRush();
        // Its strip goes with it, and with it the rush it would have started.
        if (CDangerArea* strip = dangerArea.Get(); strip != nullptr && strip->GetObject().ActiveSelf()) {
            strip->GetObject().SetActive(false);
        }
    }
}

}  // namespace enemies
