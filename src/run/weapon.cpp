/*
 * Starts a swing as a pooled effect at the holder's middle and turns its contacts into damage,
 * fury, camera shake and knockback. CWeapon finds the effect by its template's name, keeps a
 * handle to it, and can move it or end it early. CWeaponAttack needs its swing number before its
 * hit box touches anything, because that number picks the entry in each per-swing list. Disabling
 * a swing switches off its animator, hit box and picture, so that the next use starts blank.
 */
#include "run/weapon.h"

#include <cmath>

#include "core/camera_shake.h"
#include "core/effect_manager.h"
#include "core/sound_manager.h"
#include "enemies/enemy_ai.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/content/field_codecs.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/living_entity.h"
#include "run/movement.h"
#include "run/player_health.h"
#include "run/player_manager.h"

namespace run {
namespace {

constexpr float kRadToDeg = 57.29578f;
// The weight of a landed swing on the camera.
constexpr float kSwingShakeDuration = 0.1f;
constexpr float kSwingShakeAmplitude = 1.5f;
constexpr float kSwingShakeFrequency = 2.0f;

/// The player character holding the weapon: the nearest object up the hierarchy with the controller.
engine::Object* HolderOf(engine::Object& object) {
    // The search starts at the parent, so the weapon's own object is never taken for the holder. A
    // weapon nobody carries gives null, which Attack and OnPlayer both handle.
    for (engine::Object* at = object.Parent(); at != nullptr; at = at->Parent()) {
        if (at->Get<CMovement>() != nullptr) {
            return at;
        }
    }
    return nullptr;
}

/// Where a swing turns about: the middle of the holder's body (his hit point), so that a swing reaches as
/// far in every direction; his feet when he has no health.
glm::vec3 SwingCentre(engine::Object& holder) {
    const CPlayerHealth* health = holder.Get<CPlayerHealth>();
    return health != nullptr ? health->HitPoint().Position() : holder.Position();
}

}  // namespace

void CWeapon::Describe(engine::Schema<CWeapon>& schema) {
    schema.Field("effect", &CWeapon::effect);
    schema.Field("range", &CWeapon::range);
    schema.Field("weaponState", &CWeapon::weaponState);
}

engine::SpriteRenderer* CWeapon::Sprite() {
    // Looked up on first use and kept; while the handle is empty, each call searches again.
    if (!mySprite) {
        mySprite = GetObject().GetInChildren<engine::SpriteRenderer>(true);
    }
    return mySprite.Get();
}

// The swing number is ignored: all swings share one effect, and its animator tells them apart.
// "Slash Big" gives "Slash"; a name without a blank is kept whole, because find then returns npos.
std::string CWeapon::GetEffectName(int /*idx*/) const {
    const std::string& name = effect.Name();
    return name.substr(0, name.find(' '));
}

void CWeapon::Attack(glm::vec3 direction, int atkIdx) {
    engine::SpriteRenderer* sprite = Sprite();
    const float angle = std::atan2(direction.y, direction.x);
    pivot = GetObject().Parent();
    if (engine::Object* hand = pivot.Get()) {
        // The weapon sits under this object, so the held model disappears while the swing shows
        // its picture instead.
        hand->SetActive(false);
    }
    engine::Object* holder = HolderOf(GetObject());
    const glm::vec3 at = holder != nullptr ? SwingCentre(*holder) : GetObject().Position();
    engine::Object* swing = core::CEffectManager::Instance(GetWorld()).GetEffect(GetEffectName(atkIdx), at);
    CWeaponAttack* attack = swing != nullptr ? swing->Get<CWeaponAttack>() : nullptr;
    // Stored even when null, so that a failed swing does not leave the handle on the one before
    // it.
    currentEffect = attack;
    if (attack == nullptr) {
        engine::log::Error("the swing \"{}\" has no CWeaponAttack", GetEffectName(atkIdx));
        return;
    }
    attack->SetAtkIdx(atkIdx);
    attack->SetWeaponSprite(sprite != nullptr ? sprite->GetSprite() : nullptr);
    // The quarter turn means an unrotated swing points down: direction (0, -1) has angle -90 and
    // gives 0 degrees, while (1, 0) gives 90.
    swing->SetRotation(angle * kRadToDeg + 90.0f);
}

void CWeapon::StopAttack() {
    // The handle may be empty, when no swing was made or it was already stopped; then there is
    // nothing to hand back.
    if (CWeaponAttack* attack = currentEffect.Get()) {
        attack->SetWeaponSprite(nullptr);
        attack->PushEffect();
    }
    currentEffect = nullptr;
}

bool CWeapon::IsAttacking() const {
    const CWeaponAttack* attack = currentEffect.Get();
    // The handle can still lead to a swing that has ended, so being active in the scene is what
    // counts.
    return attack != nullptr && attack->GetObject().ActiveInHierarchy();
}

// Attack places the swing only once, so this has to be called again whenever the swing should keep
// up with a moving holder.
void CWeapon::OnPlayer() {
    CWeaponAttack* attack = currentEffect.Get();
    engine::Object* holder = HolderOf(GetObject());
    if (attack != nullptr && holder != nullptr) {
        attack->GetObject().SetPosition(SwingCentre(*holder));
    }
}

void CWeaponAttack::Describe(engine::Schema<CWeaponAttack>& schema) {
    schema.Base<core::CEffect>();
    schema.Field("fDamageScales", &CWeaponAttack::fDamageScales);
    schema.Field("fKnockbackPowers", &CWeaponAttack::fKnockbackPowers);
    schema.Field("fKnockbackTimes", &CWeaponAttack::fKnockbackTimes);
    schema.Field("fAddFuryAmount", &CWeaponAttack::fAddFuryAmount);
    schema.Field("fxSprite", &CWeaponAttack::fxSprite);
    schema.Field("attackSound", &CWeaponAttack::attackSoundPath);
    schema.Operation("PlayAttackSound", &CWeaponAttack::PlayAttackSound);
}

void CWeaponAttack::OnCreate() {
    // A swing is ended by its own animation, never by the base's timer.
    myType = Type::nonParticle;
    CEffect::OnCreate();
    myAnimator = GetObject().Get<engine::Animator>();
    myCollider = GetObject().GetInChildren<engine::BoxCollider>(true);
}

void CWeaponAttack::OnEnable() {
    CEffect::OnEnable();
}

void CWeaponAttack::SetAtkIdx(int newAtkIdx) {
    // Set before the animator check, so that hits find their list entry even on a swing without an
    // animator.
    nSwing = newAtkIdx;
    engine::Animator* animator = myAnimator.Get();
    if (animator == nullptr) {
        return;
    }
    // OnDisable switched the animator off, and it must run again before it is given its parameters
    // and clip.
    animator->SetEnabled(true);
    // The weapon's picture rides the swing; hiding the swing hid it.
    if (engine::Object* point = weaponPos.Get()) {
        point->SetActive(true);
    }
    animator->SetFloat("FSpeed", CPlayerManager::Instance(GetWorld()).playerStat.fAtkSpeed);
    animator->SetInt("AtkIdx", newAtkIdx);
    // A swing taken from the pool starts its clip again, chosen by the swing number just set.
    animator->Play("Swing");
}

void CWeaponAttack::PlayAttackSound() {
    if (!attackSoundPath.empty()) {
        core::CSoundManager::Instance(GetWorld()).PlayEffectSound("Sound/" + attackSoundPath, 1.0f);
    }
}

// Uses the index of the latest hit, counted from 0; anything outside 0 to 2 falls back to the
// first swing. With a base amount of 2 and additions {0, 1, 3}, index 2 gives 5.
float CWeaponAttack::GetFuryAmount() {
    const auto i = static_cast<std::size_t>(atkIdx >= 0 && atkIdx < 3 ? atkIdx : 0);
    return fFuryAmount + (i < fAddFuryAmount.size() ? fAddFuryAmount[i] : 0.0f);
}

void CWeaponAttack::OnTriggerEnter(engine::Collider& other) {
    // The swing number the swing's animator was given ("AtkIdx").
    const int i = nSwing - 1;
    if (i < 0 || i > 2) {
        engine::log::Warning("a swing touched something at swing index {}", i);
        return;
    }
    // GetFuryAmount reads this further down, so it must be set before the fury is added.
    atkIdx = i;
    const auto index = static_cast<std::size_t>(i);
    const auto at = [index](const std::vector<float>& values) { return index < values.size() ? values[index] : 0.0f; };
    // A scale of zero, or one missing from a short list, makes the swing harmless: it returns
    // before the knockback too. With scales {1, 1.5}, swing 3 reads index 2 and gets 0.
    if (at(fDamageScales) <= 0) {
        return;
    }
    engine::Object& hit = other.GetObject();
    auto& player = CPlayerManager::Instance(GetWorld());
    // Only a living target takes damage and yields fury, the hit effect and the shake. The
    // knockback below is a separate check and does not ask whether the target is alive.
    if (CLivingEntity* entity = hit.Get<CLivingEntity>(); entity != nullptr && entity->IsAlive()) {
        player.Attack(at(fDamageScales), *entity, false, 0);
        player.AddFury(GetFuryAmount());
        CreateHitEffect(entity->HitPoint());
        if (core::CCameraShake* shake = Shaker()) {
            shake->StartingShake(kSwingShakeDuration, kSwingShakeAmplitude, kSwingShakeFrequency);
        }
    }
    if (auto* brain = hit.Get<enemies::CBaseEnemyAI>()) {
        const glm::vec3 from = GetObject().Position();
        const glm::vec3 to = hit.Position();
        glm::vec2 away{to.x - from.x, to.y - from.y};
        const float length = std::sqrt(away.x * away.x + away.y * away.y);
        // Scaled to length 1, so that distance does not change the push: an offset of (3, 4)
        // becomes (0.6, 0.8). An enemy exactly on the swing's position gets a zero direction
        // instead of a division by zero.
        away = length > 0 ? away / length : glm::vec2(0.0f);
        brain->Knockback(at(fKnockbackPowers), away, at(fKnockbackTimes));
    }
}

void CWeaponAttack::OnDisable() {
    if (engine::SpriteRenderer* sprite = fxSprite.Get()) {
        sprite->SetSprite(nullptr);
    }
    // A swing can be stopped while its hit box is on; left on, the box would already be live when
    // the pooled swing is next enabled.
    if (engine::BoxCollider* box = myCollider.Get()) {
        box->SetEnabled(false);
    }
    if (engine::Animator* animator = myAnimator.Get()) {
        animator->SetEnabled(false);
    }
    if (engine::Object* point = weaponPos.Get()) {
        point->SetActive(false);
    }
    CEffect::OnDisable();
}

}  // namespace run
