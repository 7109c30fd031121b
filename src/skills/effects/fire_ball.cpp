/*
 * Flies the ball by switching three trigger colliders, whose on or off state tells OnTriggerEnter
 * which phase the ball is in. Set starts the end timer and the FireBall routine, which aims, waits
 * out the wind-up and then launches. The first wall or active enemy met in flight opens the burst;
 * contacts after that do the harm and start EndEffect, which puts the ball away through
 * PushEffect.
 */
#include "skills/effects/fire_ball.h"

#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/enemy_ai.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/living_entity.h"
#include "run/movement.h"
#include "skills/skill_effect.h"

namespace skills {
namespace {

// The ball's art is drawn flying down.
constexpr float kArtTurn = 90.0f;

}  // namespace

void CFireBall::Describe(engine::Schema<CFireBall>& schema) {
    schema.Base<core::CEffect>();
    schema.Field("fMoveSpeed", &CFireBall::fMoveSpeed);
    schema.Field("fBurnTime", &CFireBall::fBurnTime);
    schema.Field("hitCollider", &CFireBall::hitCollider);
    schema.Field("attackRangeCollider", &CFireBall::attackRangeCollider);
    schema.Field("detectWallCollider", &CFireBall::detectWallCollider);
}

void CFireBall::OnCreate() {
    core::CEffect::OnCreate();
    myRigidbody = GetObject().Get<engine::Body>();
    SwitchColliders(false, false, false);
}

void CFireBall::OnEnable() {
    // The flames' timer is started by Set, not on showing.
    if (!playerMovement) {
        CEffect::Set(0);
    }
}

// The end timer starts together with the wind-up, so the 0.15 seconds in the hand count towards
// it. When ArmSkill refuses, nothing is started.
void CFireBall::Set(int skillcode) {
    if (!ArmSkill(skillcode)) {
        return;
    }
    CasterOf(*this)->UsingSkillAnimation(fMotionTime, 0);
    autoEndCoroutine = StartRoutine(AutoEndEffect());
    StartRoutine(FireBall());
}

bool CFireBall::FindTarget() {
    const AimResult aim = AimFromHero(*this, true, kFarAway);
    // Taken even when no enemy was found, so the ball still has a way to fly.
    direction = aim.direction;
    if (aim.found) {
        targetPos = aim.targetPos;
    }
    return aim.found;
}

void CFireBall::SetDirection() {
    // An aim of -90 degrees gives a rotation of 0, the art as drawn.
    GetObject().SetRotation(AimDegrees(direction) + kArtTurn);
    if (run::CMovement* caster = CasterOf(*this)) {
        GetObject().SetPosition(caster->GetObject().Position());
    }
}

engine::Routine CFireBall::FireBall() {
    FindTarget();
    SetDirection();
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_FIRE_SHOT02, 1.0f);
    co_await engine::Seconds(kWindUp);
    // The burst trigger is handed its own present state and so stays as it is.
    SwitchColliders(true, TriggerOn(attackRangeCollider), true);
    if (fMoveSpeed <= 0.0f) {
        fMoveSpeed = kDefaultSpeed;
    }
    if (engine::ParticleSystem* flames = particle.Get()) {
        flames->Play();
    }
    if (engine::Body* body = myRigidbody.Get()) {
        body->SetVelocity(glm::vec2(direction) * fMoveSpeed);
    }
}

void CFireBall::OnTriggerEnter(engine::Collider& other) {
    const SkillContact contact = ContactOf(other);
    // Both states are read before OpenBurst can change them, so one contact cannot both open the
    // burst and count as a contact with it.
    const bool burstOpen = TriggerOn(attackRangeCollider);
    const bool flying = TriggerOn(hitCollider);
    // The next contact after the burst opened closes the ball, two frames on.
    if (burstOpen && !endRoutine) {
        endRoutine = StartRoutine(EndEffect());
    }
    if (contact.living == nullptr) {
        if (flying) {
            OpenBurst(*this, hitCollider, attackRangeCollider);
        }
        return;
    }
    if (!contact.ActiveEnemy()) {
        return;
    }
    // The enemy that sets off the burst is not hurt by this contact, only by a later one with the
    // open burst.
    if (flying) {
        OpenBurst(*this, hitCollider, attackRangeCollider);
        return;
    }
    PushAway(*this, *contact.enemy, GetObject().Position());
    PutBurn(*contact.enemy, fBurnTime);
    StrikeWithFury(*this, *contact.living, true);
}

engine::Routine CFireBall::EndEffect() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_FIRE_HIT, 1.0f);
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    // Cleared first because PushEffect stops whatever endRoutine names, which would be this very
    // routine.
    endRoutine = {};
    PushEffect();
}

// May also be called while EndEffect is still waiting; stopping that routine keeps it from putting
// the ball away a second time.
void CFireBall::PushEffect() {
    StopRoutine(endRoutine);
    endRoutine = {};
    SwitchColliders(false, false, false);
    core::CEffect::PushEffect();
}

void CFireBall::OnDisable() {
    StopRoutine(endRoutine);
    endRoutine = {};
    SwitchColliders(false, false, false);
    GetObject().SetRotation(0.0f);
    if (engine::ParticleSystem* flames = particle.Get()) {
        flames->Stop();
    }
    core::CEffect::OnDisable();
}

void CFireBall::SwitchColliders(bool hit, bool burst, bool wall) {
    SwitchTrigger(hitCollider, hit);
    SwitchTrigger(attackRangeCollider, burst);
    SwitchTrigger(detectWallCollider, wall);
}

}  // namespace skills
