#pragma once
// The weapon the player character holds and the swing it makes. The model sits under the hand; each swing
// takes a pooled swing effect whose hit box deals the damage through the player manager, adds fury and
// pushes enemies back. The swing's animation switches its hit box on, plays its sound and ends it.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/effect.h"
#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Animator;
class BoxCollider;
class SpriteRenderer;
struct AudioClip;
}  // namespace engine

namespace run {

class CWeaponAttack;

class CWeapon : public engine::Component {
public:
    static void Describe(engine::Schema<CWeapon>& schema);

    /// One swing toward `direction`, swing number 1 to 3.
    void Attack(glm::vec3 direction, int atkIdx);
    void StopAttack();
    bool IsAttacking() const;
    /// Puts the swing being played on the player character.
    void OnPlayer();
    /// The swing template's pool name: its name up to the first blank.
    std::string GetEffectName(int idx) const;
    engine::SpriteRenderer* Sprite();

    // Template settings.
    engine::TemplateRef effect;
    float range = 2.5f;
    /// The body animator's weapon kind: 0 great sword, 1 lance.
    int weaponState = 0;

    engine::Handle<engine::Object> pivot;
    engine::Handle<CWeaponAttack> currentEffect;
    engine::Handle<engine::SpriteRenderer> mySprite;
};

class CWeaponAttack : public core::CEffect {
public:
    static void Describe(engine::Schema<CWeaponAttack>& schema);

    void SetAtkIdx(int newAtkIdx);
    void PlayAttackSound();
    float GetFuryAmount() override;

    // Template settings, one value per swing 1 to 3 (a shorter list counts the rest as 0).
    std::vector<float> fDamageScales = std::vector<float>(3, 0.0f);
    std::vector<float> fKnockbackPowers = std::vector<float>(3, 0.0f);
    std::vector<float> fKnockbackTimes = std::vector<float>(3, 0.0f);
    std::vector<float> fAddFuryAmount = std::vector<float>(3, 0.0f);
    engine::Handle<engine::SpriteRenderer> fxSprite;
    std::shared_ptr<const engine::AudioClip> attackSound;
    std::string attackSoundPath;

    engine::Handle<engine::Animator> myAnimator;
    int atkIdx = 0;
    engine::Handle<engine::BoxCollider> myCollider;
    /// The swing number 1 to 3 of this use, as its animator has it.
    int nSwing = 0;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace run
