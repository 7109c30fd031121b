#pragma once
// The base of every enemy's brain. It holds the state flags that attacks, skills and status effects read
// and write, the scaled attack and hit points, the move speed with its slow and bind rules, the entry
// point of the stat scaling, what runs when an enemy leaves its pool and goes back, and summoning.
//
// Every enemy is a pooled object with one brain on its root. The two branches are CMeleeAI (walks to the
// target with its navigation agent and strikes when close) and CMarksEnemyAI (moves, if at all, by its own
// body); each enemy's brain derives from one of them.

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Animator;
class Body;
}  // namespace engine

namespace run {
class CLivingEntity;
}

namespace enemies {

/// How long a knockback pushes before the body stops; the stagger itself lasts the hit's own time.
inline constexpr double kKnockbackPushSeconds = 0.12;

class CBaseEnemyAI : public engine::Component {
public:
    static void Describe(engine::Schema<CBaseEnemyAI>& schema);

    /// A push away from the attacker: power along knockDir, then a stagger of `timer` seconds. Nothing in
    /// the base.
    virtual void Knockback(float power, glm::vec2 knockDir, float timer);
    /// Clears the knockback state; runs each time the enemy leaves its pool.
    virtual void Init();
    /// Scales the hit points, attack and speed to the chapter and floor from the enemy stat table, and
    /// hands the hit points and element to the health.
    virtual void SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                         int powerUpCount);
    /// True while an attack delay still runs; brains without one always answer true.
    virtual bool GetIsAttackDelay();
    /// The speed to move at; a slowed enemy asked without bind moves at its slowed speed instead.
    virtual void SetSpeed(float speed, bool bIsBind);
    /// Back to the unslowed speed.
    virtual void SetOriginSpeed();
    /// Stuns or frees the enemy; a stun-immune enemy never stuns.
    virtual void SetStun(bool isStun);
    /// The skill-book monster opens the skill offer when it dies; no other enemy does.
    virtual bool OpensSkillOfferOnDeath() const { return false; }

    /// Stores the slow state; the slow effect then asks for its speed every frame.
    void SetSlow(bool slow, float slowAmount);
    /// Sets an animator bool when there is an animator.
    void SetAnimatorBool(const char* name, bool value);

    engine::Handle<engine::Animator> animator;
    bool bIsMoving = false;
    bool bIsAttack = false;
    bool bIsKnockBack = false;
    bool bIsSuperArmor = false;
    bool bIsStun = false;
    bool bIsSlow = false;
    bool bIsStunImmune = false;
    bool bIsStatusEffectImmune = false;
    float fMoveSpeed = 0;
    /// The template name; the enemy goes back to the pool of this name.
    std::string oName;
    float fOriginMoveSpeed = 0;
    /// The melee distance poll waits for the attack delay before it reports the target close.
    bool IsUseAttackDelay = false;
    int nAtk = 0;
    int nHealth = 0;
    /// The template's values, used only when the stat table has no row for the enemy.
    int nBaseHealth = 0;
    int nBaseAtk = 0;
    float fSlowAmount = 1;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Clears the flags and the slow, and restores the speed; runs whenever the enemy is hidden.
    virtual void DisableInit();

    /// The enemy's colliders pass through the obstacles of the room now shown (bosses float and stamp over
    /// them); run at every enable, since a pooled enemy may come back in another room.
    void IgnoreRoomObstacles();
    /// Brings out an enemy of that template beside the target, scaled to the chapter and floor; it drops
    /// nothing. Null when the template cannot be pooled.
    virtual run::CLivingEntity* SummonEnemy(const std::string& enemyName);
    /// The same at a given point.
    virtual run::CLivingEntity* SummonEnemy(const std::string& enemyName, glm::vec3 point);

    /// The push and stagger that CMeleeAI and CMarksEnemyAI share; KnockbackForceEnd follows 0.12 s later.
    /// False when nothing happened: no power, super armour, or an enemy that is not out.
    bool ApplyKnockback(float power, glm::vec2 knockDir, float timer, engine::Handle<engine::Body>& body,
                        float& currentTimer);
    /// The end of a knockback's push; the branches stop their body.
    virtual void KnockbackForceEnd() {}
    /// Takes the template name from the object's name, cutting a copy's bracketed suffix, and renames the
    /// object to it.
    void TakeTemplateName();
    /// Faces left (negative x scale) or right (positive), without changing the size.
    void FaceLeft(bool left);
    /// The velocity of the body, when there is one.
    void SetBodyVelocity(engine::Handle<engine::Body>& body, glm::vec2 velocity);

private:
    /// Marks a fresh summon, scales it and hands back its health.
    run::CLivingEntity* ScaleSummon(engine::Object& enemy, bool placeBesideTarget);
};

/// The part of an object's name before its first "(": a copy of "Slime" is named "Slime(Clone)".
std::string TemplateNameOf(const std::string& objectName);

}  // namespace enemies
