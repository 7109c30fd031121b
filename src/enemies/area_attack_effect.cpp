/*
 * Runs an area that hits, goes quiet and hits again until its time is up. SetDamage switches the
 * collider on and starts Timing, which counts two clocks down each frame. A hit in OnTriggerEnter
 * switches the collider off and refills the delay clock, and Timing switches it on again once that
 * clock has run out. The collider's state thus doubles as the ready-to-hit flag.
 */
#include "enemies/area_attack_effect.h"

#include "enemies/enemy_attack_collider.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/living_entity.h"

namespace enemies {
namespace {

constexpr float kDefaultRemainTime = 3.0f;
constexpr float kDefaultAttackDelay = 0.5f;

}  // namespace

void CAreaAttackEffect::Describe(engine::Schema<CAreaAttackEffect>& schema) {
    schema.Base<core::CEffect>();
    schema.Field("fOriginRemainTime", &CAreaAttackEffect::fOriginRemainTime);
    schema.Field("fOriginAttackDelay", &CAreaAttackEffect::fOriginAttackDelay);
}

void CAreaAttackEffect::OnCreate() {
    core::CEffect::OnCreate();
    if (fOriginRemainTime <= 0.0f) {
        fOriginRemainTime = kDefaultRemainTime;
    }
    if (fOriginAttackDelay <= 0.0f) {
        fOriginAttackDelay = kDefaultAttackDelay;
    }
    fCurrentRemainTime = fOriginRemainTime;
    fCurrentAttackDelay = fOriginAttackDelay;
    myCollider = GetObject().Get<engine::Collider>();
}

void CAreaAttackEffect::SetColliderOn(bool on) {
    if (engine::Collider* collider = myCollider.Get()) {
        collider->SetEnabled(on);
    }
}

bool CAreaAttackEffect::ColliderOn() const {
    const engine::Collider* collider = myCollider.Get();
    return collider != nullptr && collider->Enabled();
}

void CAreaAttackEffect::SetDamage(float fDamage) {
    fAtk = fDamage;
    SetColliderOn(true);
    // Arming again replaces the running countdown, as two of them would drain the clocks twice per
    // frame. The time already spent is not given back.
    StopRoutine(timingRoutine);
    timingRoutine = StartRoutine(Timing());
}

engine::Routine CAreaAttackEffect::Timing() {
    while (fCurrentRemainTime > 0.0f) {
        const float delta = GetWorld().GetTime().Delta();
        fCurrentRemainTime -= delta;
        fCurrentAttackDelay -= delta;
        // With a delay of 0.5 a hit at 1.0 seconds allows the next at about 1.5. While nobody is
        // hit the collider stays on and the delay merely runs below zero.
        if (fCurrentAttackDelay <= 0.0f && !ColliderOn()) {
            // Switched on again, the trigger reports whoever still stands inside as a new contact.
            SetColliderOn(true);
        }
        co_await engine::NextFrame{};
    }
    // Cleared first, because PushEffect stops timingRoutine and would otherwise stop the routine
    // that is calling it.
    timingRoutine = {};
    PushEffect();
}

void CAreaAttackEffect::PushEffect() {
    fCurrentRemainTime = fOriginRemainTime;
    fCurrentAttackDelay = fOriginAttackDelay;
    StopRoutine(timingRoutine);
    timingRoutine = {};
    core::CEffect::PushEffect();
}

void CAreaAttackEffect::OnDisable() {
    // Hidden some other way (its parent gone), the next use still gets its whole time.
    fCurrentRemainTime = fOriginRemainTime;
    fCurrentAttackDelay = fOriginAttackDelay;
    core::CEffect::OnDisable();
}

void CAreaAttackEffect::OnTriggerEnter(engine::Collider& other) {
    // Only while switched on: a second contact from the step that already hit waits for the next round.
    if (!ColliderOn()) {
        return;
    }
    run::CLivingEntity* entity = PlayerEntityOf(other);
    // A contact without a living player entity leaves the collider on, so it does not use up the
    // hit.
    if (entity == nullptr || !entity->IsAlive()) {
        return;
    }
    entity->Damaged(fAtk);
    SetColliderOn(false);
    fCurrentAttackDelay = fOriginAttackDelay;
}

}  // namespace enemies
