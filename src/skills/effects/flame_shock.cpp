/*
 * Launches the orb straight from Set, with no wind-up, and does the rest from OnTriggerEnter. The
 * first touch stops the orb, starts the end timer and runs Boom, which opens and closes the burst
 * trigger. Enemies are struck by contacts that arrive while that trigger is open. Whether the boom
 * particles are playing is what marks the orb as already burst.
 */
#include "skills/effects/flame_shock.h"

#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/enemy_ai.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/living_entity.h"
#include "run/movement.h"
#include "skills/skill_effect.h"

namespace skills {
namespace {

// The orb's art is drawn flying down.
constexpr float kArtTurn = 90.0f;
// The orb goes for the nearest enemy within a shorter start distance than most skills.
constexpr float kNear = 1000.0f;

}  // namespace

void CFlameShock::Describe(engine::Schema<CFlameShock>& schema) {
    schema.Base<core::CEffect>();
    schema.Field("fMoveSpeed", &CFlameShock::fMoveSpeed);
    schema.Field("orb", &CFlameShock::orb);
    schema.Field("boom", &CFlameShock::boom);
    schema.Field("hitCollider", &CFlameShock::hitCollider);
    schema.Field("detectWallCollider", &CFlameShock::detectWallCollider);
    schema.Field("boomCollider", &CFlameShock::boomCollider);
}

void CFlameShock::OnCreate() {
    core::CEffect::OnCreate();
    myRigidbody = GetObject().Get<engine::Body>();
    SwitchColliders(false, false, false);
}

void CFlameShock::OnEnable() {
    // No timer yet: the orb flies until it touches something.
    if (!playerMovement) {
        CEffect::Set(0);
    }
    if (run::CMovement* caster = CasterOf(*this)) {
        GetObject().SetPosition(caster->GetObject().Position());
    }
    // A Boom left from an earlier showing would open the burst trigger around the new orb.
    StopRoutine(boomRoutine);
    boomRoutine = {};
}

void CFlameShock::Set(int skillcode) {
    if (!ArmSkill(skillcode)) {
        return;
    }
    FindTarget();
    SetRotation();
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_FIRE_SHOT02, 1.0f);
    run::CMovement* caster = CasterOf(*this);
    caster->SetDirection(direction);
    caster->UsingSkillAnimation(fMotionTime, 0);
    if (fMoveSpeed <= 0.0f) {
        fMoveSpeed = kDefaultSpeed;
    }
    // The orb and its hit and wall triggers come on at once; the burst trigger stays shut until
    // Boom opens it.
    ShowOrb(true);
    SwitchColliders(true, true, false);
    if (engine::Body* body = myRigidbody.Get()) {
        body->SetVelocity(glm::vec2(direction) * fMoveSpeed);
    }
}

bool CFlameShock::FindTarget() {
    const AimResult aim = AimFromHero(*this, false, kNear);
    // Used even when no enemy is within kNear, so the orb is thrown either way.
    direction = aim.direction;
    return aim.found;
}

void CFlameShock::SetRotation() {
    // An aim of -90 degrees gives a rotation of 0, the art as drawn; an aim of 0 gives 90.
    GetObject().SetRotation(AimDegrees(direction) + kArtTurn);
}

void CFlameShock::OnTriggerEnter(engine::Collider& other) {
    engine::ParticleSystem* burst = boom.Get();
    // Holds for the first touch only: Play below makes IsPlaying true, so later contacts skip to
    // the strike.
    if (burst != nullptr && !burst->IsPlaying()) {
        // The first touch of anything: the orb stops and bursts where it is.
        if (engine::Body* body = myRigidbody.Get()) {
            body->SetVelocity({0.0f, 0.0f});
        }
        burst->Play();
        ShowOrb(false);
        SwitchColliders(false, false, TriggerOn(boomCollider));
        // Set before the timer routine is started, so that the end counts from the touch and not
        // from the throw.
        fEffectEndTime = kAfterTouch;
        autoEndCoroutine = StartRoutine(AutoEndEffect());
        boomRoutine = StartRoutine(Boom());
    }
    const SkillContact contact = ContactOf(other);
    // The touch that stopped the orb also comes through here, but the burst trigger is normally
    // still shut, so the enemy it hit waits for Boom like the others.
    if (contact.living == nullptr || !contact.ActiveEnemy() || !boomCollider || !boomCollider->Enabled()) {
        return;
    }
    StrikeWithFury(*this, *contact.living, true);
    PutStun(*contact.enemy, kStunTime);
    if (hitFX) {
        // The hit effect goes to the enemy's hit point, or to the enemy itself when it has none.
        engine::Object* point = contact.living->hitPoint.Get();
        CreateHitEffect(point != nullptr ? *point : contact.living->GetObject());
    }
    PushAway(*this, *contact.enemy, GetObject().Position());
}

// Counted from the first touch, the trigger opens at 0.15 seconds and shuts at 0.25, well before
// the effect ends at 0.5. Raising the delay or the window past that end would cut the burst short.
engine::Routine CFlameShock::Boom() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_FIRE_HIT, 1.0f);
    co_await engine::Seconds(kBoomDelay);
    SwitchTrigger(boomCollider, true);
    co_await engine::Seconds(kBoomWindow);
    SwitchTrigger(boomCollider, false);
    boomRoutine = {};
}

void CFlameShock::PushEffect() {
    // Shut before the base puts the effect away, whatever phase the orb was in.
    SwitchColliders(false, false, false);
    core::CEffect::PushEffect();
}

void CFlameShock::ShowOrb(bool flying) {
    engine::ParticleSystem* flames = orb.Get();
    if (flames == nullptr) {
        return;
    }
    // The orb's picture goes with its flames; the flames already in the air burn out.
    if (auto* picture = flames->GetObject().Get<engine::SpriteRenderer>()) {
        picture->SetEnabled(flying);
    }
    if (flying) {
        flames->Play();
    } else {
        flames->Stop();
    }
}

// The order is hit, wall, burst, while CFireBall's method of the same name takes hit, burst, wall.
void CFlameShock::SwitchColliders(bool hit, bool wall, bool burst) {
    SwitchTrigger(hitCollider, hit);
    SwitchTrigger(detectWallCollider, wall);
    SwitchTrigger(boomCollider, burst);
}

}  // namespace skills
