#pragma once
// The brains of enemies that move, if at all, by their own body rather than the navigation agent: the
// ranged enemies. CMarksEnemyAI adds only the knockback. CMarksMoveAI is the ranged wanderer: once it has
// seen the target it wanders in a random free direction and attacks each time its attack delay runs out;
// after an attack it chases with the agent while the target is outside its sight radius, then wanders again.

#include <vector>

#include <glm/vec3.hpp>

#include "enemies/enemy_ai.h"

namespace engine {
class Body;
}

namespace enemies {

class AgentScript;
class CEnemySight;

class CMarksEnemyAI : public CBaseEnemyAI {
public:
    static void Describe(engine::Schema<CMarksEnemyAI>& schema);

    void Knockback(float power, glm::vec2 knockDir, float timer) override;
    CEnemySight* GetEnemySight() const;

    /// Seconds between attacks.
    float fOriginAttackDelay = 0;
    /// Seconds of stagger after a knockback.
    float fOriginKnockbackTimer = 0;
    engine::Handle<engine::Object> tr;
    bool bIsFlip = false;
    engine::Handle<CEnemySight> enemySight;
    engine::Handle<engine::Object> trRange;
    engine::Handle<engine::Body> rb;
    float fCurrentKnockbackTimer = 0;
    float fCurrentDelay = 0;
    engine::Handle<engine::Object> sprite;

protected:
    void KnockbackForceEnd() override;
    /// Fills the references still unset: own object, "RangeCollider" and its sight, animator and body.
    void FindParts();
    /// Counts a knockback's stagger down by `seconds`; true while it still holds the enemy. Without one, the
    /// stagger's length is made ready for the next.
    bool CountStagger(float seconds);
};

class CMarksMoveAI : public CMarksEnemyAI {
public:
    static void Describe(engine::Schema<CMarksMoveAI>& schema);
    /// A wander direction whose x is at or below this has not been chosen yet.
    static constexpr float kUnchosen = -11110.0f;

    void Init() override;
    void SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                 int powerUpCount) override;
    void SetSpeed(float speed, bool bIsBind) override;
    void SetOriginSpeed() override;
    /// Called by the attack animation at its end: back to moving.
    virtual void AttackEnd();
    /// Faces the way the agent walks during a chase.
    virtual void ChkFlipAI();
    /// Faces the way it wanders.
    virtual void ChkFlip();

    /// The eight probe directions, made on first use.
    std::vector<glm::vec3> rayDirList;
    glm::vec3 randomDirection{-11111.0f, 0.0f, 0.0f};
    /// How far a wander direction must be free of walls and obstacles.
    float fMoveRayDistance = 0;
    engine::Handle<engine::Object> attackPivot;
    /// Where the current attack aims; zero when idle.
    glm::vec3 currentAttackLine{0.0f};
    /// In the wander phase.
    bool bIsRandomMove = true;
    /// The art is drawn facing left, so that a chase to the left shows it as drawn.
    bool bArtFacesLeft = false;
    engine::Handle<AgentScript> moveAI;

protected:
    void DisableInit() override;
    void OnFrame() override;
    /// One frame of the ranged wanderer; subclasses add their own work around it.
    virtual void Step();
    virtual void SetRayList();
    /// Picks a random direction whose probe ray is free; straight up when all eight are blocked.
    virtual void SetMoveDirection();
    /// One frame of wandering, and the start of an attack when the delay runs out.
    virtual void RandomMove();
    /// Each frame before the target is seen; nothing in the base.
    virtual void Idle() {}

    bool AgentEnabled();
    void SetAgentSpeed(float speed);
    void StopMove();
    bool HasSeenTarget() const;
};

}  // namespace enemies
