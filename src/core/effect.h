#pragma once
// The base of every pooled attack, skill and hazard effect: the weapon swing, the revive burst, the enemies'
// danger areas and the skill effects all derive from it. It holds the numbers a skill's level gives an
// effect (range, damage scale, knockback, fury, duration, motion time and the element), ends a particle
// effect by itself once its particles' time is up, spawns the hit spark turned toward the hit, and deals a
// skill hit: sound, damage and an optional camera shake.
//
// An effect object is made from a template under "Prefabs/Effects/" and belongs to the effect manager's
// pool of its name: it is taken, armed with Set, and whatever ends it (its own timer or code, AllPush, its
// parent being hidden) hides it, and hiding gives it back. It keeps no target list.
//
// Derived effects run the base creation hook first, end their disable hook with the base one, and run the
// base Set first. Hiding an effect (its end, a room entry returning every effect) stops everything it set
// going: its routines, its delayed calls, its tweens (those of its own object and component, and every tween
// it made with `.Owner(*this)`), and gives back a time scale it changed through SetTimeScale. So an effect
// cut short in one room never acts in the next room or in its next cast.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
struct AudioClip;
struct Sprite;
}  // namespace engine

namespace core {

class CCameraShake;

class CEffect : public engine::Component {
public:
    /// How an effect ends: `particle` by itself after its particle system's duration, `nonParticle` by its
    /// own code.
    enum class Type { particle = 0, nonParticle = 1 };

    static void Describe(engine::Schema<CEffect>& schema);

    /// Looks for a target and aims the effect; the base has none to look for.
    virtual bool FindTarget() { return false; }
    /// Arms the effect for a skill code (id x 10 + level): the seven numbers at the skill's level and its
    /// element. Code 0 keeps the template's numbers. Either way the player character's control is found.
    virtual void Set(int skillcode);
    /// Ends the effect: hiding it gives it back to its pool. Derived effects stop their own sounds or
    /// children first, then call this.
    virtual void PushEffect();
    /// Takes the hit spark named by `hitFX` at the target, its rotating particles turned toward the hit.
    virtual void CreateHitEffect(engine::Object& target);
    virtual float GetFuryAmount() { return fFuryAmount; }

    /// One skill hit on a living entity: the hit sound, the damage (through the effect manager's
    /// SkillDamage, which the run fills in), then, when asked, a short camera shake.
    void Attack(engine::Component& target, bool shaking);
    /// A skill's arming: the base Set, then, when the player character is gone (after his final death, or
    /// out of the scene), the effect ends at once and this answers false; the caller stops there.
    bool ArmSkill(int skillcode);
    /// The player character is in play: his control is known and his object shown.
    bool HasPlayer() const;
    /// Changes the game's time scale for this effect's action; hiding the effect gives it back (1, or 0
    /// while a popup holds play paused).
    void SetTimeScale(float scale);

    /// Waits fEffectEndTime of game time, then ends the effect. A particle effect starts it when shown;
    /// others start it themselves after setting fEffectEndTime, keeping the id in autoEndCoroutine.
    engine::Routine AutoEndEffect();

    /// The scene root's camera shake, looked up on first use and again after a scene load.
    CCameraShake* Shaker();
    void SetWeaponSprite(std::shared_ptr<const engine::Sprite> sprite);
    const std::string& GetName() const { return oName; }

    // Template settings.
    Type myType = Type::particle;
    engine::TemplateRef hitFX;
    std::shared_ptr<const engine::AudioClip> hitSound;
    std::vector<engine::Handle<engine::ParticleSystem>> rotatingParticles;
    engine::Handle<engine::Object> weaponPos;
    float fMotionTime = 0.0f;
    bool bNoTargetNoAct = false;
    bool bNoOverlap = false;
    float fAddTime = 0.05f;

    // Filled by Set (a template may give them too, for effects armed with code 0).
    /// The player character's control component on "Player"; found by its type name, so that this base
    /// needs nothing of the run. Derived effects cast it.
    engine::Handle<engine::Component> playerMovement;
    float fRange = 0.0f;
    float fDamageScale = 0.0f;
    float fKnockbackPower = 0.0f;
    float fKnockbackTime = 0.0f;
    float fFuryAmount = 0.0f;
    float fDuration = 0.0f;

    // Kept by the base.
    /// The pool name: the object's name before its first "(", which is its template's name.
    std::string oName;
    engine::Handle<engine::ParticleSystem> particle;
    float fEffectEndTime = 0.0f;
    engine::Handle<engine::SpriteRenderer> weaponSprite;
    engine::Handle<CCameraShake> shaker;
    engine::RoutineId autoEndCoroutine;
    int element = 0;
    /// SetTimeScale was used and has not been given back.
    bool bChangedTimeScale = false;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// The part of an object's name before its first "(": a copy's template name.
std::string PoolName(const std::string& objectName);

}  // namespace core
