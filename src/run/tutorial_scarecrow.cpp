/*
 * Turns an enemy's health component into a practice target that only a matching effect can fell.
 * Blows arrive through Damaged, which plays a reaction and leaves the hit points as they are;
 * effects arrive through OnTriggerEnter, which compares their element with weaknessElements and
 * starts the Fall routine. Fall waits a few frames and calls Death, which hands the dummy and its
 * bar back to their pools.
 */
#include "run/tutorial_scarecrow.h"

#include <algorithm>

#include "core/effect.h"
#include "core/effect_manager.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/hp_bar.h"

namespace run {
namespace {

constexpr const char* kHitState = "Hit";
constexpr const char* kFallEffect = "FX_EnemyDeath";

}  // namespace

void CTutorialScareCrow::Describe(engine::Schema<CTutorialScareCrow>& schema) {
    schema.Base<enemies::CEnemyHealth>();
    schema.Field("weaknessElements", &CTutorialScareCrow::weaknessElements);
    schema.Field("bIsRed", &CTutorialScareCrow::bIsRed);
}

void CTutorialScareCrow::OnEnable() {
    enemies::CEnemyHealth::OnEnable();
    if (bIsRed) {
        if (auto* animator = GetObject().Get<engine::Animator>()) {
            animator->SetBool("IsRed", true);
        }
    }
}

void CTutorialScareCrow::OnDisable() {
    // Cancels a pending fall, so a dummy disabled between the touch and its end does not die after
    // it is enabled again.
    StopRoutine(fall_);
    enemies::CEnemyHealth::OnDisable();
}

bool CTutorialScareCrow::IsWeakTo(int element) const {
    return std::find(weaknessElements.begin(), weaknessElements.end(), element) != weaknessElements.end();
}

void CTutorialScareCrow::Damaged(float /*damage*/) {
    if (!bIsAlive) {
        return;
    }
    // Ends a flash still running before a new one starts, so quick blows each restart it.
    StopFlash();
    if (nCurrentHp <= 0) {
        nCurrentHp = 0;
        return;
    }
    StartFlash();
    if (auto* animator = GetObject().Get<engine::Animator>()) {
        animator->Play(kHitState);
    }
}

core::CEffect* CTutorialScareCrow::EffectOf(engine::Collider& other) {
    return other.GetObject().Get<core::CEffect>();
}

void CTutorialScareCrow::OnTriggerEnter(engine::Collider& other) {
    // While a fall is pending, further touches are ignored; they neither restart the wait nor lead
    // to a second Death.
    if (!bIsAlive || IsRunning(fall_) || !GetObject().ActiveInHierarchy()) {
        return;
    }
    const core::CEffect* effect = EffectOf(other);
    if (effect != nullptr && IsWeakTo(effect->element)) {
        fall_ = StartRoutine(Fall());
    }
}

engine::Routine CTutorialScareCrow::Fall() {
    for (int frame = 0; frame < kFallFrames; ++frame) {
        co_await engine::NextFrame{};
    }
    Death();
}

// Clearing bIsAlive first makes Damaged and OnTriggerEnter ignore later contacts. The puff is
// placed before ReturnToPool, while the dummy still stands at its spot. The bar handle is reset so
// that a reused dummy does not hold on to a bar that is back in its own pool.
void CTutorialScareCrow::Death() {
    bIsAlive = false;
    // It falls apart in a puff where it stood.
    core::CEffectManager::Instance(GetWorld()).GetEffect(kFallEffect, GetObject().Position());
    ReturnToPool();
    if (CEnemyHPBar* bar = enemyHpbar.Get()) {
        CHPBarManager::Instance(GetWorld()).PushBar(kBarPool, bar->GetObject());
    }
    enemyHpbar.Reset();
}

}  // namespace run
