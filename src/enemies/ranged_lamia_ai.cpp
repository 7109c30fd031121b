/*
 * Aims and throws a spear in two steps called by name from content. MakeDangerLine turns the lamia
 * to her target, raises the pivot, draws the warning line and stores the angle in throwRotate;
 * Attack later ends the line and launches the spear along that stored angle. The throw does not
 * look at the target again, so a hero who has moved since the line appeared is not followed.
 * Knockback, AttackEnd and DisableInit each take the line down when the attack is cut short or
 * over.
 */
#include "enemies/ranged_lamia_ai.h"

#include <cmath>

#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/danger_line.h"
#include "enemies/ranged_shot.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {
namespace {

constexpr const char* kSpear = "LamiaThrowSpear";
constexpr const char* kWeaponPivot = "WeaponPivot";
constexpr const char* kDangerPoint = "DangerPoint";
constexpr float kDegreesPerRadian = 57.29578f;

/// The local up of something turned by `degrees`.
glm::vec3 UpOf(float degrees) {
    // Zero degrees gives (0, 1) and 90 gives (-1, 0), so positive angles turn counter-clockwise.
    const float radians = degrees / kDegreesPerRadian;
    return {-std::sin(radians), std::cos(radians), 0.0f};
}

}  // namespace

void CRangedLamiaAI::Describe(engine::Schema<CRangedLamiaAI>& schema) {
    schema.Base<CMarksMoveAI>();
    schema.Field("dangerLine", &CRangedLamiaAI::dangerLine);
    schema.Field("fShotObjectMoveSpeed", &CRangedLamiaAI::fShotObjectMoveSpeed);
    schema.Operation("MakeDangerLine", &CRangedLamiaAI::MakeDangerLine);
    schema.Operation("Attack", &CRangedLamiaAI::Attack);
}

void CRangedLamiaAI::OnCreate() {
    CMarksMoveAI::OnCreate();
    SetRayList();
    if (!dangerLine) {
        dangerLine = GetObject().GetInChildren<CDangerLine>(true);
    }
}

void CRangedLamiaAI::Init() {
    CMarksMoveAI::Init();
    // Looked up only while the handle is empty, so a pivot found earlier is kept when Init runs
    // again.
    if (!weaponParentTransf) {
        weaponParentTransf = GetObject().Find(kWeaponPivot);
    }
    engine::Object* pivot = weaponParentTransf.Get();
    if (pivot != nullptr) {
        pivot->SetLocalRotation(0.0f);
    }
    if (CDangerLine* line = dangerLine.Get()) {
        line->Init();
    }
    // Searched for beneath the pivot, so the pivot has to be resolved first.
    if (!dangerPoint && pivot != nullptr) {
        dangerPoint = pivot->Find(kDangerPoint);
    }
    if (pivot != nullptr) {
        pivot->SetActive(false);
    }
}

void CRangedLamiaAI::DisableInit() {
    CMarksMoveAI::DisableInit();
    if (CDangerLine* line = dangerLine.Get()) {
        line->DisableInit();
    }
    if (engine::Object* pivot = weaponParentTransf.Get()) {
        pivot->SetLocalRotation(0.0f);
        pivot->SetActive(false);
    }
    // Facing and animator state go back to their resting values, so the next use does not begin in
    // an old aiming pose.
    attackDir = EAttackDir::E_LEFT;
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackState", 0);
    }
}

void CRangedLamiaAI::Knockback(float power, glm::vec2 knockDir, float timer) {
    CMarksEnemyAI::Knockback(power, knockDir, timer);
    EndLine();
}

void CRangedLamiaAI::AttackEnd() {
    CMarksMoveAI::AttackEnd();
    EndLine();
    if (engine::Object* pivot = weaponParentTransf.Get()) {
        pivot->SetLocalRotation(0.0f);
    }
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackState", 0);
    }
}

void CRangedLamiaAI::EndLine() {
    if (CDangerLine* line = dangerLine.Get()) {
        line->EndLine();
    }
}

void CRangedLamiaAI::MakeDangerLine() {
    CDangerLine* line = dangerLine.Get();
    engine::Object* pivot = weaponParentTransf.Get();
    const engine::Object* target = CEnemyPatternManager::Instance(GetWorld()).Target();
    // Without a line, a pivot or a target nothing is touched: facing, attackDir and throwRotate
    // keep their values.
    if (line == nullptr || pivot == nullptr || target == nullptr) {
        return;
    }
    engine::Object& self = GetObject();
    // A target straight above or below (equal x) counts as being on the right, so the art is
    // mirrored.
    bIsFlip = !(self.Position().x - target->Position().x > 0.0f);
    self.SetLocalScale({bIsFlip ? -1.0f : 1.0f, 1.0f, 1.0f});
    pivot->SetActive(true);
    // Measured after the mirroring, because a pivot off the body's middle changes sides with the
    // scale.
    const glm::vec3 d = FlatUnit(target->Position() - pivot->Position());
    // The pivot turns inside the mirrored body, so x is negated when flipped. A target due right,
    // d = (1, 0), becomes atan2(0, -1) = 180 degrees, the same local angle as a target due left
    // when unflipped.
    float angle = std::atan2(d.y, bIsFlip ? -d.x : d.x) * kDegreesPerRadian;
    attackDir = static_cast<EAttackDir>(CEnemyPatternManager::Instance(GetWorld()).GetTargetAttackDir(self.Position()));
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackState", static_cast<int>(attackDir));
    }
    angle += SpriteDirectionAngle(static_cast<int>(ESpriteDir::E_TOP));
    pivot->SetLocalRotation(angle);
    // The danger point hangs under the pivot, so it is read after the rotation to start the line
    // at the raised spear.
    const engine::Object* from = dangerPoint.Get();
    currentAttackLine = line->SetLine(from != nullptr ? from->Position() : line->GetLinePosition(), d);
    // The spear flies outside the mirrored body, so the flipped angle changes sign to give the
    // same direction in the world.
    throwRotate = bIsFlip ? -angle : angle;
}

void CRangedLamiaAI::Attack() {
    EndLine();
    Shot();
}

void CRangedLamiaAI::Shot() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_LANCE);
    engine::Object* pivot = weaponParentTransf.Get();
    const glm::vec3 at = pivot != nullptr ? pivot->Position() : GetObject().Position();
    if (pivot != nullptr) {
        pivot->SetActive(false);
    }
    // No drawn direction is passed, so LaunchShot leaves the rotation alone and the spear is
    // turned below by the same angle that sets its flight.
    engine::Object* spear = LaunchShot(GetWorld(), {.name = kSpear,
                                                    .atk = nAtk,
                                                    .at = at,
                                                    .dir = UpOf(throwRotate),
                                                    .speed = fShotObjectMoveSpeed,
                                                    .drawn = std::nullopt});
    if (spear != nullptr) {
        spear->SetLocalRotation(throwRotate);
    }
}

}  // namespace enemies
