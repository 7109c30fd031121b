/*
 * Carries one pooled effect from creation to its return to the pool. OnCreate looks up components,
 * works out the end time and settles the pool name; OnEnable starts the end timer of particle
 * effects. PushEffect only hides the object, so an ending passes through OnDisable, which stops
 * what the use started and hands the object to CEffectManager. Between those, Set or ArmSkill
 * loads the skill's numbers, and Attack and CreateHitEffect use them or the template's settings on
 * a target.
 */
#include "core/effect.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "core/camera_shake.h"
#include "core/effect_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/content/field_codecs.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "skills/skill_manager.h"

namespace core {
namespace {

// A skill hit's shake: short and light, so that many hits in a row read as impact rather than noise.
constexpr float kHitShakeDuration = 0.08f;
constexpr float kHitShakeAmplitude = 1.2f;
constexpr float kHitShakeFrequency = 2.0f;
// How far either way a spark's particles stray from the hit direction, in degrees.
constexpr float kSparkSpread = 20.0f;
// 180 divided by pi: atan2 answers in radians, while particle rotation is set in degrees.
constexpr float kRadToDeg = 57.29577951308232f;
// The player character's control component, found by name so that the base needs nothing of the run.
constexpr const char* kMovementType = "CMovement";
constexpr const char* kPlayerName = "Player";

// The text before the first space: sparks are variants "FX_Hit_Fire 2" of one pooled spark.
std::string_view BeforeSpace(std::string_view name) {
    // "FX_Hit_Fire 2" gives "FX_Hit_Fire". Without a space find answers npos, and substr then
    // keeps the whole name.
    return name.substr(0, name.find(' '));
}

}  // namespace

std::string PoolName(const std::string& objectName) {
    // "Slash(Clone)" gives "Slash"; a name without "(" comes back whole, so applying this twice
    // changes nothing.
    return objectName.substr(0, objectName.find('('));
}

void CEffect::Describe(engine::Schema<CEffect>& schema) {
    schema.Field("myType", &CEffect::myType);
    schema.Field("hitFX", &CEffect::hitFX);
    schema.Field("hitSound", &CEffect::hitSound);
    schema.Field("rotatingParticles", &CEffect::rotatingParticles);
    schema.Field("weaponPos", &CEffect::weaponPos);
    schema.Field("fMotionTime", &CEffect::fMotionTime);
    schema.Field("bNoTargetNoAct", &CEffect::bNoTargetNoAct);
    schema.Field("bNoOverlap", &CEffect::bNoOverlap);
    schema.Field("fAddTime", &CEffect::fAddTime);
    schema.Field("fRange", &CEffect::fRange);
    schema.Field("fDamageScale", &CEffect::fDamageScale);
    schema.Field("fKnockbackPower", &CEffect::fKnockbackPower);
    schema.Field("fKnockbackTime", &CEffect::fKnockbackTime);
    schema.Field("fFuryAmount", &CEffect::fFuryAmount);
    schema.Field("fDuration", &CEffect::fDuration);
    schema.Operation("PushEffect", &CEffect::PushEffect);
}

void CEffect::OnCreate() {
    engine::Object& self = GetObject();
    if (engine::Object* weapon = weaponPos.Get()) {
        weaponSprite = weapon->Get<engine::SpriteRenderer>();
    }
    if (myType == Type::particle) {
        particle = self.Get<engine::ParticleSystem>();
        if (particle) {
            // A particle duration of 0.5 with the default fAddTime of 0.05 ends the effect 0.55
            // seconds after it is shown.
            fEffectEndTime = particle->duration + fAddTime;
        } else {
            engine::log::Error("the particle effect \"{}\" has no particle system to time its end by", self.Name());
            // The effect still ends, after fAddTime alone, instead of staying on screen for good.
            fEffectEndTime = fAddTime;
        }
    }
    // Named after its template, as its pool is.
    oName = PoolName(self.Name());
    self.SetName(oName);
}

void CEffect::OnEnable() {
    if (myType == Type::particle) {
        // Relies on fEffectEndTime from OnCreate. The id is kept so that OnDisable can stop the
        // timer when the effect is hidden early.
        autoEndCoroutine = StartRoutine(AutoEndEffect());
    }
}

void CEffect::OnDisable() {
    // A timer, a delayed call or a tween of this use must never act in a later one.
    StopRoutine(autoEndCoroutine);
    autoEndCoroutine = {};
    CancelAllInvokes();
    // The routines and delayed calls are stopped even at shutdown; the work below reaches the
    // popup manager, the clock and the pool, which are left alone while the world is closing.
    if (GetWorld().IsShuttingDown()) {
        return;
    }
    engine::Tween::KillAll(GetObject());
    engine::Tween::KillAll(*this);
    engine::Tween::KillOwnedBy(*this);
    // Only an effect that changed the scale gives it back, so hiding an ordinary hit spark does
    // not end another effect's slow motion.
    if (bChangedTimeScale) {
        bChangedTimeScale = false;
        // The scale from before the effect is not remembered: it becomes 0 while stopQueue holds
        // anything and 1 otherwise.
        const bool paused = !CPopupManager::Instance(GetWorld()).stopQueue.empty();
        GetWorld().GetTime().SetScale(paused ? 0.0f : 1.0f);
    }
    // Comes last, once nothing of this use is left running, because from here the object can be
    // taken again. It uses the stored oName, so a later renaming of the object does not send it to
    // another pool.
    CEffectManager::Instance(GetWorld()).PushEffect(GetObject(), oName);
}

void CEffect::PushEffect() {
    GetObject().SetActive(false);
}

engine::Routine CEffect::AutoEndEffect() {
    co_await engine::Seconds(fEffectEndTime);
    // The id is cleared first because PushEffect leads to OnDisable, which would otherwise be
    // asked to stop the very routine that is running.
    autoEndCoroutine = {};
    PushEffect();
}

void CEffect::Set(int skillcode) {
    if (skillcode != 0) {
        const auto& skills = skills::CSkillManager::Instance(GetWorld());
        fRange = skills.GetDataByLevel(skillcode, KDefine::SKILLSTAT_RANGE);
        fDamageScale = skills.GetDataByLevel(skillcode, KDefine::SKILLSTAT_DAMAGE_SCALE);
        fKnockbackPower = skills.GetDataByLevel(skillcode, KDefine::SKILLSTAT_KNOCKBACK_POWER);
        fKnockbackTime = skills.GetDataByLevel(skillcode, KDefine::SKILLSTAT_KNOCKBACK_TIME);
        fFuryAmount = skills.GetDataByLevel(skillcode, KDefine::SKILLSTAT_ADD_FURY);
        fDuration = skills.GetDataByLevel(skillcode, KDefine::SKILLSTAT_DURATION);
        fMotionTime = skills.GetDataByLevel(skillcode, KDefine::SKILLSTAT_MOTION_TIME);
        // The element is worked out from the skill code itself, not read from the level data like
        // the numbers above.
        element = skills::CSkillManager::GetElement(skillcode);
    }
    // The handle is kept from one use to the next, so the search by name runs again only when it
    // no longer leads to a component.
    if (!playerMovement) {
        if (engine::Object* player = GetWorld().FindActive(kPlayerName)) {
            for (const auto& component : player->Components()) {
                if (component->IsAlive() && component->TypeName() == kMovementType) {
                    playerMovement = component.get();
                    break;
                }
            }
        }
    }
}

bool CEffect::HasPlayer() const {
    const engine::Component* movement = playerMovement.Get();
    // A hidden player still has a live control component, so the handle alone does not prove that
    // he is in play.
    return movement != nullptr && movement->GetObject().ActiveInHierarchy();
}

bool CEffect::ArmSkill(int skillcode) {
    // The qualified name skips any override, so a derived Set may call ArmSkill without calling
    // itself again.
    CEffect::Set(skillcode);
    if (!HasPlayer()) {
        // Nobody to cast from: a late sub-effect after the hero's last fall ends here rather than
        // flying from where he once stood.
        PushEffect();
        // The effect is already hidden here, so a caller that went on to start a routine or tween
        // would do so after the cleanup in OnDisable.
        return false;
    }
    return true;
}

void CEffect::SetTimeScale(float scale) {
    bChangedTimeScale = true;
    GetWorld().GetTime().SetScale(scale);
}

void CEffect::CreateHitEffect(engine::Object& target) {
    if (!hitFX) {
        return;
    }
    const glm::vec3 offset = target.Position() - GetObject().Position();
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // Measured in the x-y plane from this effect to the target: an offset of (3, 3) gives 45
    // degrees and (0, 2) gives 90. With no offset there is no direction, and 0 is used.
    const float angle = length > 0.0f ? std::atan2(offset.y, offset.x) * kRadToDeg : 0.0f;

    engine::World& world = GetWorld();
    engine::Object* spark = CEffectManager::Instance(world).GetEffect(BeforeSpace(hitFX.Name()), target.Position());
    CEffect* effect = spark == nullptr ? nullptr : spark->Get<CEffect>();
    if (effect == nullptr) {
        return;
    }
    for (const auto& handle : effect->rotatingParticles) {
        if (engine::ParticleSystem* system = handle.Get()) {
            // An angle of 45 gives a value from 25 to 65, drawn separately for each system. Both
            // ends of startRotation get the same value, and writing it at every hit replaces the
            // angle a reused spark kept from its last one.
            const float rotation = angle + world.CosmeticRandom().Range(-kSparkSpread, kSparkSpread);
            system->startRotation = {rotation, rotation};
        }
    }
}

void CEffect::Attack(engine::Component& target, bool shaking) {
    engine::World& world = GetWorld();
    if (hitSound) {
        CSoundManager::Instance(world).PlayEffectSound("Sound/" + hitSound->Name(), 1.0f, false, false);
    }
    // The function is empty until the run sets it, and calling an empty std::function throws, so
    // the hit then goes without damage.
    if (const auto& damage = CEffectManager::Instance(world).skillDamage) {
        damage(target, fDamageScale, true, element);
    }
    if (shaking) {
        if (CCameraShake* shake = Shaker()) {
            shake->StartingShake(kHitShakeDuration, kHitShakeAmplitude, kHitShakeFrequency);
        }
    }
}

CCameraShake* CEffect::Shaker() {
    if (!shaker) {
        if (engine::Object* root = GetWorld().FindActive(KDefine::NAME_SCENE_MANAGER)) {
            shaker = root->Get<CCameraShake>();
        }
    }
    return shaker.Get();
}

void CEffect::SetWeaponSprite(std::shared_ptr<const engine::Sprite> sprite) {
    // Empty when the template names no weaponPos or that object has no sprite renderer; the call
    // then does nothing.
    if (engine::SpriteRenderer* renderer = weaponSprite.Get()) {
        renderer->SetSprite(std::move(sprite));
    }
}

}  // namespace core
