/*
 * Runs burn, slow, stun and bind as coroutines on the enemy's own object. An application passes
 * through Accept, which refuses it or stores its time and grade; an idle condition then starts its
 * routine through Begin, while a running one just carries on with the new values. The routine
 * counts the time down, and OnFrame keeps the flames, trail or roots at the enemy's position. A
 * routine that runs out and an object that is hidden both lead to the virtual DisableInit, where
 * each kind returns its pooled effect before the common part resets the timers. Slow and bind both
 * act on the enemy's movement speed, so slow leaves a speed of 0 alone.
 */
#include "skills/status_effect.h"

#include <cmath>
#include <string>

#include "core/effect.h"
#include "core/effect_manager.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_health.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/damage_floating.h"
#include "run/living_entity.h"

namespace skills {
namespace {

float ScaledDelta(engine::World& world) {
    return world.GetTime().Delta();
}

// The first lookup is kept in the brain's own handle, so later frames skip the component search.
// Null when the object has no animator.
engine::Animator* AnimatorOf(enemies::CBaseEnemyAI& ai) {
    if (!ai.animator) {
        ai.animator = ai.GetObject().Get<engine::Animator>();
    }
    return ai.animator.Get();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The common part

void CStatusEffect::Describe(engine::Schema<CStatusEffect>& /*schema*/) {}

void CStatusEffect::DisableInit() {
    StopRoutine(routine);
    SetEnabled(false);
    fCurrentStatusEffectTime = 0;
    fOriginStatusEffectTime = 0;
    nCurrentGrade = 0;
}

// The call is virtual: hiding a burning, stunned or bound enemy also runs that kind's own cleanup,
// not just the common reset.
void CStatusEffect::OnDisable() {
    DisableInit();
}

// The empty bodies let a caller use any form on any kind; a form that the kind does not override
// has no effect.
void CStatusEffect::StatusEffectOn(float /*statusTime*/, float /*amount*/, int /*grade*/,
                                   enemies::CBaseEnemyAI& /*ai*/) {}
void CStatusEffect::StatusEffectOn(float /*statusTime*/, float /*amount*/, int /*grade*/, float /*interval*/,
                                   enemies::CBaseEnemyAI& /*ai*/) {}
void CStatusEffect::StatusEffectOn(float /*statusTime*/, int /*grade*/, enemies::CBaseEnemyAI& /*ai*/) {}
void CStatusEffect::StatusEffectOn(float /*statusTime*/, int /*grade*/, enemies::CBaseEnemyAI& /*ai*/,
                                   const std::string& /*particleName*/) {}
void CStatusEffect::StatusEffectOn(float /*statusTime*/, float /*amount*/, int /*grade*/, enemies::CBaseEnemyAI& /*ai*/,
                                   const std::string& /*particleName*/) {}

// A refused application leaves the stored values of a running condition untouched. An equal grade
// is accepted, even with a shorter time: grade 3 with 4 seconds left, applied again at grade 3 for
// 2 seconds, has 2 left, while grade 2 is turned away. The immune and hidden refusals return
// before `started` is written, so callers set it to false first.
bool CStatusEffect::Accept(float statusTime, int grade, enemies::CBaseEnemyAI& ai, bool needsActive, bool& started) {
    if (ai.bIsStatusEffectImmune) {
        return false;
    }
    if (needsActive && !ai.GetObject().ActiveInHierarchy()) {
        return false;
    }
    // Read before Begin enables the component; the stored grade only counts while the condition
    // runs.
    started = !Enabled();
    if (!started && grade < nCurrentGrade) {
        return false;
    }
    // A fresh application replaces the time left; it never adds to it.
    fCurrentStatusEffectTime = statusTime;
    fOriginStatusEffectTime = statusTime;
    nCurrentGrade = grade;
    enemyAI = &ai;
    return true;
}

// Call it only after Accept, and after the kind's own amounts are stored: the bodies read the
// time, the brain and those amounts to decide whether they run at all.
void CStatusEffect::Begin(engine::Routine body) {
    SetEnabled(true);
    routine = StartRoutine(std::move(body));
    // A hidden enemy has no frames to count the condition down in: it stays idle.
    if (!routine) {
        DisableInit();
    }
}

void CStatusEffect::EndFromRoutine() {
    routine = {};
    DisableInit();
}

// When the pool hands out nothing the handle stays empty, so a later call tries again.
void CStatusEffect::TakeMark(engine::Handle<engine::Object>& mark, const char* name) {
    if (!mark) {
        mark = core::CEffectManager::Instance(GetWorld()).GetEffect(name, GetObject().Position());
    }
}

// The name must be the one the effect was taken under. An effect that is already inactive, or a
// world that is shutting down, gets no push, but the handle is emptied in every case so that the
// next application takes a new effect.
void CStatusEffect::GiveBackMark(engine::Handle<engine::Object>& mark, const char* name) {
    if (engine::Object* held = mark.Get(); held != nullptr && held->ActiveSelf() && !GetWorld().IsShuttingDown()) {
        core::CEffectManager::Instance(GetWorld()).PushEffect(*held, name);
    }
    mark = {};
}

// ---------------------------------------------------------------------------------------------------------
// Burn

void CBurnStatusEffect::Describe(engine::Schema<CBurnStatusEffect>& schema) {
    schema.Base<CStatusEffect>();
}

void CBurnStatusEffect::DisableInit() {
    fBurnAmount = 0;
    GiveBackMark(flameObject, kFlameEffect);
    CStatusEffect::DisableInit();
}

// Hidden enemies are not refused by Accept here; Begin returns the condition to idle if its
// routine cannot start.
void CBurnStatusEffect::StatusEffectOn(float statusTime, float amount, int grade, float interval,
                                       enemies::CBaseEnemyAI& ai) {
    bool started = false;
    if (!Accept(statusTime, grade, ai, false, started)) {
        return;
    }
    // Both values must be in place before Begin, since an interval of 0 ends the routine before
    // its first tick.
    fBurnAmount = amount;
    fBurnDamagedInterval = interval;
    // A refresh keeps the tick rhythm: the pending wait runs on.
    if (started) {
        Begin(Burn());
    }
}

// The wait comes before the damage, so the first tick lands one interval after the start. A time
// of 2.5 with an interval of 1 goes 1.5, 0.5, -0.5: three ticks, the last one past the nominal
// end.
engine::Routine CBurnStatusEffect::Burn() {
    enemies::CBaseEnemyAI* ai = enemyAI.Get();
    run::CLivingEntity* entity = ai != nullptr ? ai->GetObject().Get<run::CLivingEntity>() : nullptr;
    TakeMark(flameObject, kFlameEffect);
    OnFrame();
    // Without a pause between ticks the burn would never count down.
    while (GetObject().ActiveInHierarchy() && fCurrentStatusEffectTime > 0 && fBurnDamagedInterval > 0) {
        // Copied because a refresh during the wait may change the field; the time taken off below
        // must match the wait that really ran.
        const float interval = fBurnDamagedInterval;
        co_await engine::Seconds(interval);
        if (fBurnAmount > 0 && GetObject().ActiveInHierarchy() && entity != nullptr) {
            // Rounded down once, so the damage dealt and the number shown agree: 12.7 gives 12 for
            // both.
            const float damage = std::floor(fBurnAmount);
            entity->Damaged(damage);
            if (run::CDamageFloating* number = run::CDamageFloatingManager::Instance(GetWorld())
                                                   .GetDamageFloating(run::CDamageFloating::kPoolName)) {
                number->OnDamageFloating(entity->BarPoint().Position(), std::to_string(static_cast<int>(damage)), false,
                                         false);
            }
        }
        fCurrentStatusEffectTime -= interval;
    }
    EndFromRoutine();
}

void CBurnStatusEffect::OnFrame() {
    if (engine::Object* flames = flameObject.Get()) {
        flames->SetPosition(GetObject().Position());
    }
}

// ---------------------------------------------------------------------------------------------------------
// Slow

void CSlowStatusEffect::Describe(engine::Schema<CSlowStatusEffect>& schema) {
    schema.Base<CStatusEffect>();
}

// The trail is taken before Begin because the routine's first step restarts whatever trail is
// held. On a refresh the routine is already past that step, so the trail is restarted here.
void CSlowStatusEffect::StatusEffectOn(float statusTime, float amount, int grade, enemies::CBaseEnemyAI& ai,
                                       const std::string& particleName) {
    bool started = false;
    if (!Accept(statusTime, grade, ai, true, started)) {
        return;
    }
    fSlowAmount = amount;
    TakeParticle(particleName);
    if (started) {
        Begin(Slow());
    } else {
        RestartParticle();
    }
}

// The name decides whether the held trail can stay, since two skills may slow with different
// effects. A held object without a CEffect matches no name and is replaced.
void CSlowStatusEffect::TakeParticle(const std::string& particleName) {
    if (engine::Object* held = particleEffect.Get()) {
        const core::CEffect* effect = held->Get<core::CEffect>();
        if (effect != nullptr && effect->GetName() == particleName) {
            return;
        }
        // Another skill's trail: it stops emitting. A self-ending particle effect goes back to its pool when
        // its time is up; a trail that waits to be ended would stay behind the enemy, so it goes back now.
        if (auto* particles = held->Get<engine::ParticleSystem>()) {
            particles->Stop();
        }
        if (effect != nullptr && effect->myType == core::CEffect::Type::nonParticle && held->ActiveSelf()) {
            held->Get<core::CEffect>()->PushEffect();
        }
        particleEffect = {};
    }
    // Taken at the world origin; OnFrame then moves it under the enemy.
    particleEffect = core::CEffectManager::Instance(GetWorld()).GetEffect(particleName, glm::vec3(0));
}

void CSlowStatusEffect::RestartParticle() {
    if (engine::Object* held = particleEffect.Get()) {
        if (auto* particles = held->Get<engine::ParticleSystem>()) {
            particles->Stop();
            particles->Play();
        }
    }
}

float CSlowStatusEffect::AnimationSpeed() {
    enemies::CBaseEnemyAI* ai = enemyAI.Get();
    engine::Animator* anim = ai != nullptr ? AnimatorOf(*ai) : nullptr;
    return anim != nullptr ? anim->speed : 1.0f;
}

void CSlowStatusEffect::SetAnimationSpeed(float speed) {
    enemies::CBaseEnemyAI* ai = enemyAI.Get();
    if (engine::Animator* anim = ai != nullptr ? AnimatorOf(*ai) : nullptr) {
        anim->speed = speed;
    }
}

engine::Routine CSlowStatusEffect::Slow() {
    // Read once per run, before the slow touches it. Reading it again on a refresh would compound
    // the factors: from speed 1, a slow of 0.5 refreshed with 0.4 must give 0.4, not 0.2.
    fOriginAnimationSpeed = AnimationSpeed();
    if (enemies::CBaseEnemyAI* ai = enemyAI.Get()) {
        ai->SetSlow(true, fSlowAmount);
    }
    RestartParticle();
    while (GetObject().ActiveInHierarchy() && fCurrentStatusEffectTime > 0) {
        if (enemies::CBaseEnemyAI* ai = enemyAI.Get()) {
            // A bound enemy stands at 0 and stays there; otherwise it keeps to its slowed pace.
            if (ai->fMoveSpeed > 0) {
                // Passed again each frame, so a factor changed by a refresh reaches the brain
                // without restarting the routine.
                ai->SetSlow(true, fSlowAmount);
                ai->SetSpeed(ai->fMoveSpeed, false);
            }
        }
        SetAnimationSpeed(fSlowAmount * fOriginAnimationSpeed);
        co_await engine::EndOfFrame();
        fCurrentStatusEffectTime -= ScaledDelta(GetWorld());
    }
    EndFromRoutine();
}

void CSlowStatusEffect::OnFrame() {
    engine::Object* held = particleEffect.Get();
    if (held != nullptr && GetObject().ActiveInHierarchy()) {
        held->SetPosition(GetObject().Position() - glm::vec3(0, kParticleDrop, 0));
    }
}

// The brain must be put right before its handle is cleared, as SetAnimationSpeed also goes through
// that handle.
void CSlowStatusEffect::DisableInit() {
    fSlowAmount = 0;
    if (engine::Object* held = particleEffect.Get()) {
        if (auto* particles = held->Get<engine::ParticleSystem>()) {
            particles->Stop();
        }
        if (auto* effect = held->Get<core::CEffect>(); effect != nullptr && held->ActiveSelf()) {
            effect->PushEffect();
        }
    }
    particleEffect = {};
    if (enemies::CBaseEnemyAI* ai = enemyAI.Get()) {
        ai->SetSlow(false, 1);
        // A speed of 0 belongs to a bind that still holds the enemy; restoring it here would free
        // the enemy early.
        if (ai->fMoveSpeed > 0) {
            ai->SetOriginSpeed();
        }
        SetAnimationSpeed(1);
    }
    enemyAI = {};
    CStatusEffect::DisableInit();
}

// Does nothing once DisableInit has emptied both handles.
void CSlowStatusEffect::OnDisable() {
    // Also without a trail (its template missing): the enemy's next life must not start slowed.
    if (particleEffect || enemyAI) {
        DisableInit();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Stun

void CStunStatusEffect::Describe(engine::Schema<CStunStatusEffect>& schema) {
    schema.Base<CStatusEffect>();
}

// A refresh needs no further step: the running loop reads the time that Accept has just stored.
void CStunStatusEffect::StatusEffectOn(float statusTime, int grade, enemies::CBaseEnemyAI& ai) {
    bool started = false;
    if (!Accept(statusTime, grade, ai, true, started)) {
        return;
    }
    if (started) {
        Begin(Stun());
    }
}

engine::Routine CStunStatusEffect::Stun() {
    if (enemies::CBaseEnemyAI* ai = enemyAI.Get()) {
        ai->SetStun(true);
    }
    while (GetObject().ActiveInHierarchy() && fCurrentStatusEffectTime > 0) {
        // Asked for every frame: it costs nothing while the stars are held, and takes new ones if
        // the handle has become empty.
        TakeMark(stunObject, kSpinEffect);
        if (engine::Object* stars = stunObject.Get()) {
            const auto* health = GetObject().Get<run::CLivingEntity>();
            // Without a living entity there is no bar anchor, so the stars are placed from the
            // object's own position.
            const glm::vec3 head = health != nullptr ? health->BarPoint().Position() : GetObject().Position();
            stars->SetPosition(head - glm::vec3(0, kSpinDrop, 0));
        }
        co_await engine::EndOfFrame();
        fCurrentStatusEffectTime -= ScaledDelta(GetWorld());
    }
    if (enemies::CBaseEnemyAI* ai = enemyAI.Get()) {
        ai->SetStun(false);
    }
    EndFromRoutine();
}

void CStunStatusEffect::DisableInit() {
    GiveBackMark(stunObject, kSpinEffect);
    CStatusEffect::DisableInit();
}

// ---------------------------------------------------------------------------------------------------------
// Bind

void CBindStatusEffect::Describe(engine::Schema<CBindStatusEffect>& schema) {
    schema.Base<CStatusEffect>();
}

void CBindStatusEffect::StatusEffectOn(float statusTime, int grade, enemies::CBaseEnemyAI& ai) {
    bool started = false;
    if (!Accept(statusTime, grade, ai, true, started)) {
        return;
    }
    if (started) {
        Begin(Bind());
    }
}

engine::Routine CBindStatusEffect::Bind() {
    if (enemies::CBaseEnemyAI* ai = enemyAI.Get()) {
        // Zero is also the sign by which a slow running alongside knows to leave the movement
        // alone.
        ai->SetSpeed(0, true);
    }
    TakeMark(holdObject, kHoldEffect);
    OnFrame();
    while (GetObject().ActiveInHierarchy() && fCurrentStatusEffectTime > 0) {
        // Waiting before subtracting holds the enemy for at least one frame. At 0.02 per frame a
        // time of 0.05 goes 0.03, 0.01, -0.01 and ends after three frames.
        co_await engine::EndOfFrame();
        fCurrentStatusEffectTime -= ScaledDelta(GetWorld());
    }
    if (enemies::CBaseEnemyAI* ai = enemyAI.Get()) {
        // If a slow is still running, its next pass finds a speed above 0 and applies its factor
        // again.
        ai->SetOriginSpeed();
    }
    EndFromRoutine();
}

void CBindStatusEffect::OnFrame() {
    if (engine::Object* hold = holdObject.Get()) {
        hold->SetPosition(GetObject().Position());
    }
}

// The brain is dropped here without touching its speed; the routine restores that before it gets
// here.
void CBindStatusEffect::DisableInit() {
    GiveBackMark(holdObject, kHoldEffect);
    enemyAI = {};
    CStatusEffect::DisableInit();
}

}  // namespace skills
