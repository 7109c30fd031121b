/*
 * Replaces the single strike with a timed spin that keeps chasing, followed by a dizzy spell.
 * Attack schedules AttackEnd after fSpinTime; SpinMoveEnd begins the dizziness by raising bIsStun,
 * which makes MeleeStep stand still, and bIsDizzy_, which marks the stun as self-inflicted.
 * SelfStunEnd lifts both, called by name or by WatchDizziness. The spin's contact damage goes
 * through bodyCollider, which this class opens, closes and gives its own attack value.
 */
#include "enemies/octopus_spin_ai.h"

#include "core/effect_manager.h"
#include "enemies/agent_script.h"
#include "enemies/attack_range.h"
#include "enemies/enemy_attack_collider.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"

namespace enemies {
namespace {

constexpr const char* kStunPoint = "SpinStunPoint";
constexpr const char* kStunEffect = "FX_StunSpinEffect";
// The animator state of the dizziness.
constexpr const char* kDizzyState = "SpinEnd";

}  // namespace

void COctopusSpinAI::Describe(engine::Schema<COctopusSpinAI>& schema) {
    schema.Base<CMeleeAI>();
    schema.Field("fSpinTime", &COctopusSpinAI::fSpinTime);
    schema.Operation("AttackColliderOn", &COctopusSpinAI::AttackColliderOn);
    schema.Operation("AttackColliderOff", &COctopusSpinAI::AttackColliderOff);
    schema.Operation("SpinMoveEnd", &COctopusSpinAI::SpinMoveEnd);
    schema.Operation("OnStunEffect", &COctopusSpinAI::OnStunEffect);
    schema.Operation("SelfStunEnd", &COctopusSpinAI::SelfStunEnd);
}

void COctopusSpinAI::OnEnable() {
    CMeleeAI::OnEnable();
    if (CEnemyAttackRange* range = enemyAttackRange.Get()) {
        range->StartChkDistance();
    }
    if (fSpinTime <= 0.0f) {
        fSpinTime = kDefaultSpinTime;
    }
}

void COctopusSpinAI::Init() {
    CMeleeAI::Init();
    if (!spinStunPoint) {
        spinStunPoint = GetObject().Find(kStunPoint);
    }
    if (!bodyCollider) {
        bodyCollider = GetObject().GetInChildren<CEnemyBodyAttackCollider>(true);
    }
}

void COctopusSpinAI::SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                             int powerUpCount) {
    CMeleeAI::SetStat(fBasePercent, fPercentAmount, fAtkPercent, fBaseAtkPercent, powerUpCount);
    if (CEnemyBodyAttackCollider* body = bodyCollider.Get()) {
        // Takes the share from nAtk after the base call has run; the cast drops any fraction.
        body->nAttackStat = static_cast<int>(static_cast<float>(nAtk) * kSpinDamageShare);
    }
}

void COctopusSpinAI::OnFrame() {
    // Runs before MeleeStep, so a dizziness that has just ended no longer holds the enemy back in
    // this frame.
    WatchDizziness();
    // With false the stagger block is skipped, so a knockback does not call AttackEnd and cut the
    // spin short.
    MeleeStep(false);
    // The spin chases the hero; a stun in the middle of it stopped the agent, so the chase picks up again.
    if (bIsAttack && !bIsStun) {
        if (AgentScript* agent = moveAI.Get()) {
            agent->SetTarget();
        }
    }
}

// Covers a dizzy state that was left without SelfStunEnd being called; bIsStun would otherwise
// stay up and keep the enemy standing.
void COctopusSpinAI::WatchDizziness() {
    const engine::Animator* anim = animator.Get();
    if (bIsDizzy_ && anim != nullptr && !anim->IsInState(kDizzyState)) {
        SelfStunEnd();
    }
}

void COctopusSpinAI::SetStun(bool isStun) {
    CMeleeAI::SetStun(isStun);
    // The base call closes only myAttackCollider, since its AttackColliderOff is not virtual; the
    // body collider has to be closed here.
    AttackColliderOff();
}

void COctopusSpinAI::Attack() {
    CMeleeAI::Attack();
    if (AgentScript* agent = moveAI.Get()) {
        agent->SetTarget();
    }
    // A timer left from an earlier spin would otherwise end this one too soon.
    CancelInvoke(spinEnd_);
    spinEnd_ = Invoke(fSpinTime, [this] {
        spinEnd_ = {};
        AttackEnd();
    });
}

void COctopusSpinAI::AttackColliderOn() {
    CEnemyBodyAttackCollider* body = bodyCollider.Get();
    if (body == nullptr) {
        return;
    }
    body->AttackOn();
    // Every spin catches the hero at its first touch, whatever the last spin's repeat delay left.
    body->bIsAttackTiming = true;
    body->StartChkDelay();
}

void COctopusSpinAI::AttackColliderOff() {
    if (CEnemyBodyAttackCollider* body = bodyCollider.Get()) {
        body->AttackOff();
        body->StopChkDelay();
    }
}

// Belongs to the time when the animator is already in "SpinEnd": in any other state the next
// frame's WatchDizziness ends the dizziness at once.
void COctopusSpinAI::SpinMoveEnd() {
    bIsStun = true;
    bIsDizzy_ = true;
    if (AgentScript* agent = moveAI.Get()) {
        agent->StopMove();
    }
}

void COctopusSpinAI::OnStunEffect() {
    // Returns an effect still held, so overwriting the handle does not lose it.
    GiveBackStunEffect();
    const engine::Object* point = spinStunPoint.Get();
    const glm::vec3 at = point != nullptr ? point->Position() : GetObject().Position();
    stunEffect = core::CEffectManager::Instance(GetWorld()).GetEffect(kStunEffect, at);
}

void COctopusSpinAI::SelfStunEnd() {
    // A stun from outside that came during the dizziness outlasts it.
    const engine::Animator* anim = animator.Get();
    // The animator's "Stun" flag decides whether the stun stays; without an animator it ends.
    bIsStun = anim != nullptr && anim->GetBool("Stun");
    bIsDizzy_ = false;
    if (GetObject().ActiveInHierarchy()) {
        GiveBackStunEffect();
    }
    stunEffect = {};
}

void COctopusSpinAI::GiveBackStunEffect() {
    // An effect that is already inactive is not pushed back again; only the handle is dropped.
    if (engine::Object* stars = stunEffect.Get(); stars != nullptr && stars->ActiveSelf()) {
        core::CEffectManager::Instance(GetWorld()).PushEffect(*stars, kStunEffect);
    }
    stunEffect = {};
}

void COctopusSpinAI::DisableInit() {
    CMeleeAI::DisableInit();
    bIsStun = false;
    bIsDizzy_ = false;
    GiveBackStunEffect();
    AttackColliderOff();
    // A spin cut short by death must not end the next life's spin early.
    CancelInvoke(spinEnd_);
}

}  // namespace enemies
