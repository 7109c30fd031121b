/*
 * Throws a spear that flies on through the living things it strikes and shatters on the first
 * contact that is not living. Set starts the end timer and the IceSpear routine, which aims, lets
 * the spear grow in the hand and then opens the trigger and launches it. That trigger is the state
 * the methods share: while it is off, contacts are ignored. Shattering only stops and hides the
 * spear, so the next showing has to bring its picture back.
 */
#include "skills/effects/ice_spear.h"

#include "core/effect_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/enemy_ai.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "run/living_entity.h"
#include "run/movement.h"
#include "skills/skill_effect.h"

namespace skills {
namespace {

// The spear's art is drawn pointing up.
constexpr float kArtTurn = -90.0f;
// Showing the spear brings back its first five children; shattering hides the sixth too, which stays hidden.
constexpr int kShownChildren = 5;
constexpr int kPictureChildren = 6;
// The spear grows from this share of its size to its whole length in the hero's hand.
constexpr float kFormingScale = 0.4f;

}  // namespace

void CIceSpear::Describe(engine::Schema<CIceSpear>& schema) {
    schema.Base<core::CEffect>();
    schema.Field("fMoveSpeed", &CIceSpear::fMoveSpeed);
    schema.Field("fSlowTime", &CIceSpear::fSlowTime);
    schema.Field("slowEffect", &CIceSpear::slowEffect);
    schema.Field("myCollider", &CIceSpear::myCollider);
}

void CIceSpear::OnCreate() {
    core::CEffect::OnCreate();
    // A collider set in the template wins; the object's own is the fallback. Either is kept off
    // until the wind-up is over.
    if (!myCollider) {
        myCollider = GetObject().Get<engine::Collider>();
    }
    SwitchTrigger(myCollider, false);
    myRigidbody = GetObject().Get<engine::Body>();
}

void CIceSpear::OnEnable() {
    // The trail's timer is started by Set, not on showing.
    if (!playerMovement) {
        CEffect::Set(0);
    }
    // Undoes the hiding done by Extinct, without which a spear that had shattered would come back
    // invisible.
    ShowPicture(true, kShownChildren);
}

void CIceSpear::Set(int skillcode) {
    if (!ArmSkill(skillcode)) {
        return;
    }
    CasterOf(*this)->UsingSkillAnimation(fMotionTime, 0);
    // The timer runs from the cast, so the wind-up counts towards it.
    autoEndCoroutine = StartRoutine(AutoEndEffect());
    StartRoutine(IceSpear());
}

bool CIceSpear::FindTarget() {
    const AimResult aim = AimFromHero(*this, true, kFarAway);
    direction = aim.direction;
    target = aim.target;
    if (aim.found) {
        // Without a find the position from the last cast stays, while direction and target are
        // replaced each time.
        targetPos = aim.targetPos;
    }
    return static_cast<bool>(target);
}

void CIceSpear::SettingSpear() {
    // An aim of 90 degrees gives a rotation of 0, the art as drawn.
    GetObject().SetRotation(AimDegrees(direction) + kArtTurn);
    if (run::CMovement* caster = CasterOf(*this)) {
        GetObject().SetPosition(caster->GetObject().Position());
    }
}

engine::Routine CIceSpear::IceSpear() {
    FindTarget();
    SettingSpear();
    auto& sound = core::CSoundManager::Instance(GetWorld());
    sound.PlayEffectSound(core::KDefine::SFP_SE_ICE_CAST, 1.0f);
    // The growth lasts exactly as long as the wait below, so the spear leaves at full size. Change
    // both together.
    engine::Tween::Scale(GetObject(), 1.0f, static_cast<float>(kWindUp)).From(kFormingScale).Owner(*this);
    co_await engine::Seconds(kWindUp);
    sound.PlayEffectSound(core::KDefine::SFP_SE_ICE_SHOT, 1.0f);
    // Opened only now, so that the spear cannot strike while it is still forming at the hero.
    SwitchTrigger(myCollider, true);
    if (fMoveSpeed <= 0.0f) {
        fMoveSpeed = kDefaultSpeed;
    }
    if (engine::ParticleSystem* trail = particle.Get()) {
        trail->Play();
    }
    if (engine::Body* body = myRigidbody.Get()) {
        body->SetVelocity(glm::vec2(direction) * fMoveSpeed);
    }
}

void CIceSpear::OnTriggerEnter(engine::Collider& other) {
    // Contacts met in the step the spear shattered are still delivered: a broken spear hurts nothing.
    if (!myCollider || !myCollider->Enabled()) {
        return;
    }
    const SkillContact contact = ContactOf(other);
    // Nothing living was touched, so the spear breaks here. The living branch below leaves trigger
    // and velocity alone, which lets one spear strike several enemies in a row.
    if (contact.living == nullptr) {
        if (hitFX) {
            core::CEffectManager::Instance(GetWorld()).GetEffect(kShatterEffect, GetObject().Position());
        }
        Extinct();
        return;
    }
    // Push and slow need an active enemy; the strike below is dealt to whatever living thing was
    // touched.
    if (contact.ActiveEnemy()) {
        PushAway(*this, *contact.enemy, GetObject().Position());
        PutSlow(*contact.enemy, fSlowTime, slowEffect ? slowEffect.Name() : std::string());
    }
    StrikeWithFury(*this, *contact.living, true);
    if (hitFX) {
        CreateHitEffect(GetObject());
    }
}

// Does not put the effect away: the object stays, stopped and hidden, and the timer begun in Set
// is left running.
void CIceSpear::Extinct() {
    if (engine::Body* body = myRigidbody.Get()) {
        body->SetVelocity({0.0f, 0.0f});
    }
    ShowPicture(false, kPictureChildren);
    SwitchTrigger(myCollider, false);
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_ICE_BROKEN03, 1.0f);
}

void CIceSpear::OnDisable() {
    SwitchTrigger(myCollider, false);
    core::CEffect::OnDisable();
    // The next cast starts from an unturned object with its trail stopped.
    GetObject().SetRotation(0.0f);
    if (engine::ParticleSystem* trail = particle.Get()) {
        trail->Stop();
    }
}

// Switches the object's own sprite and its first `count` children. With a count of 5 the children
// at 0 to 4 are switched and the loop ends at index 5; fewer children than that is fine.
void CIceSpear::ShowPicture(bool shown, int count) {
    engine::Object& self = GetObject();
    if (auto* sprite = self.Get<engine::SpriteRenderer>()) {
        sprite->SetEnabled(shown);
    }
    int index = 0;
    for (engine::Object* child : self.Children()) {
        if (index++ >= count) {
            break;
        }
        child->SetActive(shown);
    }
}

}  // namespace skills
