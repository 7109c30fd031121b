/*
 * Fires a single aimed orb when the attack animation calls for it. Attack hands over to Shot,
 * which plays the sound, takes the direction to the target and launches with the brain's current
 * attack value and the speed settled at creation.
 */
#include "enemies/beholder_ai.h"

#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/ranged_shot.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {
namespace {

constexpr const char* kOrb = "BeholderAttackObject";

}  // namespace

void CBeholderAI::Describe(engine::Schema<CBeholderAI>& schema) {
    schema.Base<CMarksMoveAI>();
    schema.Field("fShotObjectMoveSpeed", &CBeholderAI::fShotObjectMoveSpeed);
    schema.Operation("Attack", &CBeholderAI::Attack);
}

void CBeholderAI::OnCreate() {
    CMarksMoveAI::OnCreate();
    // Done once at creation, so a speed set to 0 later is used as it stands.
    if (fShotObjectMoveSpeed <= 0.0f) {
        fShotObjectMoveSpeed = kDefaultShotSpeed;
    }
}

void CBeholderAI::Attack() {
    Shot();
}

void CBeholderAI::Shot() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_FIRE_SHOT02);
    const engine::Object* pivot = attackPivot.Get();
    const glm::vec3 from = pivot != nullptr ? pivot->Position() : GetObject().Position();
    // Measured from the muzzle, not the body, so the orb's path runs through the target even when
    // the pivot sits off centre.
    const glm::vec3 toTarget = CEnemyPatternManager::Instance(GetWorld()).GetTargetDir(from);
    // A round orb: it keeps the turn the pool gives it.
    LaunchShot(GetWorld(), {.name = kOrb,
                            .atk = nAtk,
                            .at = from + kShotStartOffset * toTarget,
                            .dir = toTarget,
                            .speed = fShotObjectMoveSpeed,
                            .drawn = std::nullopt});
}

}  // namespace enemies
