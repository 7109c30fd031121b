/*
 * Runs a melee enemy whose bite has a gathering charge and a discharge. Attack starts the charge
 * effect and keeps a handle to it; AttackEffect lets go of that handle and spawns the spark and
 * the damaging effect. Stun and shutdown use the same handle to put an unfinished charge away.
 */
#include "enemies/devil_fish_ai.h"

#include "core/effect.h"
#include "core/effect_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/attack_range.h"
#include "enemies/bar_anchor.h"
#include "enemies/base_enemy_effect.h"
#include "engine/scene/object.h"

namespace enemies {
namespace {

constexpr const char* kCharging = "FX_DevilFishCharging";
constexpr const char* kSpark = "FX_DevilFishSpark";
// The effect whose collider is the bite's reach.
constexpr const char* kBite = "FX_DevilFish";
constexpr float kEffectReach = 5.0f;

}  // namespace

void CDevilFishAI::Describe(engine::Schema<CDevilFishAI>& schema) {
    schema.Base<CMeleeAI>();
    schema.Operation("AttackEffect", &CDevilFishAI::AttackEffect);
}

void CDevilFishAI::OnEnable() {
    CMeleeAI::OnEnable();
    if (CEnemyAttackRange* range = enemyAttackRange.Get()) {
        range->StartChkDistance();
    }
}

void CDevilFishAI::OnFrame() {
    // Super armour: no knockback stagger to count.
    MeleeStep(false);
}

void CDevilFishAI::Attack() {
    CMeleeAI::Attack();
    AnchorBarRight(barPoint.Get());
    Charge();
}

void CDevilFishAI::Charge() {
    // Any charge still held goes back first, because the handle can track only one.
    PutChargeAway();
    chargeEffect = core::CEffectManager::Instance(GetWorld()).GetEffect(kCharging, GetObject().Position());
}

void CDevilFishAI::PutChargeAway() {
    // A charge that has already ended is inactive and must not be pushed to the pool a second
    // time.
    if (engine::Object* charge = chargeEffect.Get(); charge != nullptr && charge->ActiveSelf()) {
        if (auto* effect = charge->Get<core::CEffect>()) {
            effect->PushEffect();
        }
    }
    chargeEffect = {};
}

void CDevilFishAI::SetStun(bool isStun) {
    // Taken before the base changes the flag, so that a repeated call to end a stun does not
    // restart the charge.
    const bool wasStunned = bIsStun;
    CMeleeAI::SetStun(isStun);
    // Outside a bite there is no charge to cut short or restart.
    if (!bIsAttack) {
        return;
    }
    if (bIsStun) {
        PutChargeAway();
    } else if (wasStunned) {
        // The animation starts the bite again from its wind-up.
        Charge();
    }
}

void CDevilFishAI::DisableInit() {
    CMeleeAI::DisableInit();
    PutChargeAway();
}

void CDevilFishAI::AttackEffect() {
    // The charge has gathered and ends by itself; its copy may soon serve another fish.
    chargeEffect = {};
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_DISCHARGE, 1.0f);
    core::CEffectManager& effects = core::CEffectManager::Instance(GetWorld());
    const glm::vec3 at = GetObject().Position();
    effects.GetEffect(kSpark, at);
    if (engine::Object* bite = effects.GetEffect(kBite, at)) {
        if (auto* hit = bite->Get<CBaseEnemyEffect>()) {
            // The damage is set on each spawn, so the pooled bite carries this fish's attack and
            // not that of its last user.
            hit->SetDamage(static_cast<float>(nAtk), kEffectReach);
        }
    }
}

}  // namespace enemies
