/*
 * Wanders through CMarksMoveAI and fires in two steps. MakeDangerLine turns to the target, aims
 * the gun and stores the line's direction in currentAttackLine; Attack then removes the line and
 * launches a bullet along that stored direction. nShotCount links Shot to DoubleShotEnd. AttackEnd
 * leaves the count alone, so the methods that break off or finish a double shot clear it
 * themselves.
 */
#include "enemies/skull_gun_ai.h"

#include <cmath>

#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/danger_line.h"
#include "enemies/enemy_attack_object.h"
#include "enemies/ranged_shot.h"
#include "engine/animation/animator.h"
#include "engine/physics/body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {
namespace {

constexpr const char* kBullet = "SkullGunBullet";
constexpr const char* kWeaponPivot = "WeaponPivot";
constexpr const char* kWeapon = "Weapon";
constexpr const char* kWeaponAttackPivot = "WeaponAttackPivot";
constexpr int kDoubleShots = 2;
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void CSkullGunAI::Describe(engine::Schema<CSkullGunAI>& schema) {
    schema.Base<CMarksMoveAI>();
    schema.Field("dangerLine", &CSkullGunAI::dangerLine);
    schema.Field("fShotObjectMoveSpeed", &CSkullGunAI::fShotObjectMoveSpeed);
    schema.Operation("MakeDangerLine", &CSkullGunAI::MakeDangerLine);
    schema.Operation("Attack", &CSkullGunAI::Attack);
    schema.Operation("DoubleShotEnd", &CSkullGunAI::DoubleShotEnd);
}

void CSkullGunAI::OnCreate() {
    CMarksMoveAI::OnCreate();
    SetRayList();
    if (!dangerLine) {
        dangerLine = GetObject().GetInChildren<CDangerLine>(true);
    }
}

// Fills only the handles that are still empty, so Init and MakeDangerLine can both call it, and a
// part not found the first time is looked for again. The other two parts are sought below the
// pivot, so without a pivot the search stops.
void CSkullGunAI::FindWeapon() {
    if (!weaponParentTransf) {
        weaponParentTransf = GetObject().Find(kWeaponPivot);
    }
    engine::Object* pivot = weaponParentTransf.Get();
    if (pivot == nullptr) {
        return;
    }
    if (!weaponAttackPivot) {
        weaponAttackPivot = pivot->Find(kWeaponAttackPivot);
    }
    if (!weaponSprite) {
        if (engine::Object* weapon = pivot->Find(kWeapon)) {
            weaponSprite = weapon->GetInChildren<engine::SpriteRenderer>(true);
        }
    }
}

void CSkullGunAI::Init() {
    CMarksMoveAI::Init();
    FindWeapon();
    if (engine::Object* pivot = weaponParentTransf.Get()) {
        pivot->SetLocalRotation(0.0f);
    }
    if (CDangerLine* line = dangerLine.Get()) {
        line->Init();
    }
    if (engine::Object* pivot = weaponParentTransf.Get()) {
        pivot->SetActive(false);
    }
}

void CSkullGunAI::DisableInit() {
    CMarksMoveAI::DisableInit();
    if (CDangerLine* line = dangerLine.Get()) {
        line->DisableInit();
    }
    if (engine::SpriteRenderer* weapon = weaponSprite.Get()) {
        weapon->GetObject().SetLocalRotation(0.0f);
    }
    PutGunAway();
    attackDir = EAttackDir::E_LEFT;
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackState", 0);
    }
    nShotCount = 0;
}

void CSkullGunAI::Step() {
    CMarksMoveAI::Step();
    // The flags are read after the shared step, so a change it makes to them counts in the same
    // frame.
    if (bIsStun || bIsKnockBack) {
        EndLine();
    }
}

// The line and the count are dropped whatever the power, so the next attack counts its shots from
// zero.
void CSkullGunAI::Knockback(float power, glm::vec2 knockDir, float timer) {
    CMarksEnemyAI::Knockback(power, knockDir, timer);
    EndLine();
    nShotCount = 0;
}

void CSkullGunAI::SetStun(bool isStun) {
    CBaseEnemyAI::SetStun(isStun);
    // Runs for both values of isStun, so the end of a stun also closes the attack and hides the
    // gun.
    AttackEnd();
    nShotCount = 0;
}

void CSkullGunAI::AttackEnd() {
    CMarksMoveAI::AttackEnd();
    EndLine();
    PutGunAway();
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackState", 0);
    }
}

void CSkullGunAI::DoubleShotEnd() {
    // After the first shot the count is 1 and the call returns; after the second it is 2 and the
    // attack ends.
    if (nShotCount < kDoubleShots) {
        return;
    }
    AttackEnd();
    nShotCount = 0;
}

void CSkullGunAI::EndLine() {
    if (CDangerLine* line = dangerLine.Get()) {
        line->EndLine();
    }
}

void CSkullGunAI::PutGunAway() {
    if (engine::Object* pivot = weaponParentTransf.Get()) {
        pivot->SetLocalRotation(0.0f);
        pivot->SetActive(false);
    }
}

void CSkullGunAI::MakeDangerLine() {
    CDangerLine* line = dangerLine.Get();
    const engine::Object* target = CEnemyPatternManager::Instance(GetWorld()).Target();
    if (line == nullptr || target == nullptr) {
        return;
    }
    engine::Object& self = GetObject();
    // Drawn facing left: as drawn when he is on its left, mirrored otherwise.
    bIsFlip = !(self.Position().x - target->Position().x > 0.0f);
    // A target to the right, or at exactly the same x, mirrors the root, and the pivot below it is
    // mirrored too.
    self.SetLocalScale({bIsFlip ? -1.0f : 1.0f, 1.0f, 1.0f});
    FindWeapon();
    engine::Object* pivot = weaponParentTransf.Get();
    if (pivot != nullptr) {
        pivot->SetActive(true);
    }
    const glm::vec3 d = FlatUnit(target->Position() - self.Position());
    // The returned number must follow EAttackDir's numbering, and the animator's AttackState
    // receives the same number, so the three have to agree.
    attackDir = static_cast<EAttackDir>(CEnemyPatternManager::Instance(GetWorld()).GetTargetAttackDir(self.Position()));
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackState", static_cast<int>(attackDir));
    }
    if (pivot != nullptr) {
        // The angle is taken in the root's own frame, so x is negated when the root is mirrored. A
        // direction of (0.6, 0.8) with bIsFlip set gives atan2(0.8, -0.6), about 127 degrees, and
        // (-0.6, 0.8) without it gives the same; the mirrored root does the rest. The offset for
        // art drawn pointing left is then added.
        const float angle = std::atan2(d.y, bIsFlip ? -d.x : d.x) * kDegreesPerRadian +
                            SpriteDirectionAngle(static_cast<int>(ESpriteDir::E_LEFT));
        pivot->SetLocalRotation(angle);
    }
    // Read after the pivot has turned, so the line starts where the aimed gun has its muzzle.
    // Without a muzzle the line's own position is used.
    const engine::Object* muzzle = weaponAttackPivot.Get();
    currentAttackLine = line->SetLine(muzzle != nullptr ? muzzle->Position() : line->GetLinePosition());
}

void CSkullGunAI::Attack() {
    EndLine();
    Shot();
}

void CSkullGunAI::Shot() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_GUN_FIRE);
    const engine::SpriteRenderer* weapon = weaponSprite.Get();
    const glm::vec3 at = weapon != nullptr ? weapon->GetObject().Position() : GetObject().Position();
    // Shot does not aim again: a target that moves after the line was drawn is not followed.
    engine::Object* bullet = LaunchShot(GetWorld(), {.name = kBullet,
                                                     .atk = nAtk,
                                                     .at = at,
                                                     .dir = currentAttackLine,
                                                     .speed = fShotObjectMoveSpeed,
                                                     .drawn = ESpriteDir::E_RIGHT});
    if (bullet != nullptr) {
        if (auto* attack = bullet->Get<CEnemyAttackObject>()) {
            // Its burst is turned the way it flew.
            attack->myRotation = bullet->Rotation();
        }
    }
    // Counted even when no bullet came back, so a double shot still reaches two and can end.
    ++nShotCount;
}

}  // namespace enemies
