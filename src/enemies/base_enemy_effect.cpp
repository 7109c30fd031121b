/*
 * Lands at most one hit per showing and hands the object back to the effect pool. Enabling starts
 * AutoEnd if there is a particle system; without one, PushEffect has to be called from elsewhere.
 * bIsDamaged marks the hit as spent and is cleared on push and on disable, so that the object can
 * hit again when reused.
 */
#include "enemies/base_enemy_effect.h"

#include "core/effect.h"
#include "core/effect_manager.h"
#include "enemies/enemy_attack_collider.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/living_entity.h"

namespace enemies {
namespace {

// Lets the last particles fade before the effect is put away.
constexpr double kParticleTail = 0.1;

}  // namespace

void CBaseEnemyEffect::Describe(engine::Schema<CBaseEnemyEffect>& schema) {
    schema.Field("fBaseDamage", &CBaseEnemyEffect::fBaseDamage);
    schema.Operation("PushEffect", &CBaseEnemyEffect::PushEffect);
}

void CBaseEnemyEffect::OnCreate() {
    oName = core::PoolName(GetObject().Name());
    GetObject().SetName(oName);
    particle = GetObject().Get<engine::ParticleSystem>();
}

void CBaseEnemyEffect::OnEnable() {
    if (particle) {
        autoEndRoutine = StartRoutine(AutoEnd());
    }
}

engine::Routine CBaseEnemyEffect::AutoEnd() {
    co_await engine::Seconds(particle->duration + kParticleTail);
    // The id is dropped before the push, so an OnDisable that follows from it does not stop the
    // routine still running here.
    autoEndRoutine = {};
    PushEffect();
}

void CBaseEnemyEffect::OnDisable() {
    StopRoutine(autoEndRoutine);
    autoEndRoutine = {};
    // A turn given for this showing must not carry over to the next.
    GetObject().SetLocalRotation(0.0f);
    bIsDamaged = false;
}

void CBaseEnemyEffect::PushEffect() {
    core::CEffectManager::Instance(GetWorld()).PushEffect(GetObject(), oName);
    bIsDamaged = false;
}

void CBaseEnemyEffect::SetDamage(float fDamage, float /*distance*/) {
    fBaseDamage = fDamage;
}

void CBaseEnemyEffect::OnTriggerEnter(engine::Collider& other) {
    if (fBaseDamage <= 0.0f || bIsDamaged) {
        return;
    }
    run::CLivingEntity* entity = PlayerEntityOf(other);
    if (entity == nullptr || !entity->IsAlive()) {
        return;
    }
    // The cast drops the fraction: 12.9 deals 12.
    entity->Damaged(static_cast<float>(static_cast<int>(fBaseDamage)));
    bIsDamaged = true;
}

}  // namespace enemies
