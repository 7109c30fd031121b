/*
 * Runs each raise of a spike as a cycle over its trigger, its active flag and the animator's bool.
 * SetDamage switches all three on, the first contact with the player closes the trigger, and
 * OnDisable resets them for the next raise. The trigger and the animator are looked up when first
 * needed, and a spike lacking either goes on without it.
 */
#include "enemies/lamia_spear_effect.h"

#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/enemy_attack_collider.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "run/living_entity.h"

namespace enemies {
namespace {

constexpr const char* kRaise = "Start";

}  // namespace

void CLamiaSpearEffect::Describe(engine::Schema<CLamiaSpearEffect>& schema) {
    schema.Field("fDamage", &CLamiaSpearEffect::fDamage);
    schema.Operation("StartSound", &CLamiaSpearEffect::StartSound);
}

engine::Collider* CLamiaSpearEffect::Trigger() {
    if (!trigger_) {
        trigger_ = GetObject().Get<engine::Collider>();
    }
    return trigger_.Get();
}

engine::Animator* CLamiaSpearEffect::Animator() {
    if (!animator) {
        animator = GetObject().Get<engine::Animator>();
    }
    return animator.Get();
}

void CLamiaSpearEffect::SetDamage(float fDamaged) {
    fDamage = fDamaged;
    engine::Animator* anim = Animator();
    if (anim != nullptr && GetObject().ActiveSelf() && anim->GetBool(kRaise)) {
        // Raised again while it still stands: it sinks and bursts out anew.
        GetObject().SetActive(false);
    }
    // Must follow the put-away above: OnDisable closes the trigger, so opening it earlier would
    // leave a spike raised twice unable to hurt.
    if (engine::Collider* collider = Trigger()) {
        collider->SetEnabled(true);
    }
    GetObject().SetActive(true);
    if (anim != nullptr) {
        anim->SetBool(kRaise, true);
    }
    StartSound();
}

void CLamiaSpearEffect::StartSound() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_LANCE, 1.0f);
}

void CLamiaSpearEffect::OnTriggerEnter(engine::Collider& other) {
    engine::Collider* collider = Trigger();
    // Closed once it has hit: a second contact of the same step must not hurt again.
    if (collider == nullptr || !collider->Enabled()) {
        return;
    }
    run::CLivingEntity* entity = PlayerEntityOf(other);
    // Other contacts leave the trigger open, so the same raise can still hit the player
    // afterwards.
    if (entity == nullptr) {
        return;
    }
    entity->Damaged(fDamage);
    collider->SetEnabled(false);
}

void CLamiaSpearEffect::OnDisable() {
    if (engine::Collider* collider = Trigger()) {
        collider->SetEnabled(false);
    }
    // Clears the spike's own flag as well, so one hidden through its parent does not reappear when
    // the parent is shown again.
    GetObject().SetActive(false);
    if (engine::Animator* anim = Animator()) {
        anim->SetBool(kRaise, false);
    }
}

}  // namespace enemies
