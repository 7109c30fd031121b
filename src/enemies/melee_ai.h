#pragma once
// The brain of an enemy that walks to the target with its navigation agent and strikes when the distance
// poll says the target is close. Most walking enemies and the melee bosses derive from it. It has no
// per-frame step of its own: each melee brain runs MeleeStep, the shared chase-and-strike recipe, or its
// own variant of it, and its animation calls Attack's helpers and AttackEnd at set frames.

#include <glm/vec3.hpp>

#include "enemies/enemy_ai.h"

namespace engine {
class Body;
}

namespace enemies {

class AgentScript;
class CEnemyAttackCollider;
class CEnemyAttackRange;
class CEnemySight;

class CMeleeAI : public CBaseEnemyAI {
public:
    static void Describe(engine::Schema<CMeleeAI>& schema);

    void Knockback(float power, glm::vec2 knockDir, float timer) override;
    void Init() override;
    void SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                 int powerUpCount) override;
    void SetSpeed(float speed, bool bIsBind) override;
    void SetOriginSpeed() override;
    void SetStun(bool isStun) override;
    /// Faces the way the agent walks.
    virtual void ChkFlip();
    virtual void Attack();
    /// Called by the attack animation at its end.
    virtual void AttackEnd();
    /// Faces the target.
    virtual void RotateToPlayer();
    /// Turns the drawing to look left or right, whichever way it is drawn.
    void Face(bool left);

    CEnemySight* GetEnemySight() const;

    engine::Handle<CEnemySight> enemySight;
    engine::Handle<CEnemyAttackRange> enemyAttackRange;
    /// The distance poll found the target close.
    bool bIsAttackRange = false;
    engine::Handle<AgentScript> moveAI;
    /// Faces left.
    bool bIsFlip = false;
    /// The drawing looks left, so facing left is its natural x scale and facing right the mirrored one.
    bool bArtFacesLeft = false;
    engine::Handle<engine::Object> barPoint;
    engine::Handle<engine::Object> trRange;
    /// The weapon's or body's hit box, switched by the attack clip; none for enemies that hurt otherwise.
    engine::Handle<CEnemyAttackCollider> myAttackCollider;
    /// The art the clips move: the child "Figure" of a cut-out enemy, else the first sprite below the root.
    engine::Handle<engine::Object> sprite;
    engine::Handle<engine::Body> rb;
    engine::Handle<engine::Object> tr;
    float fCurrentKnockbackTimer = 0;
    /// Seconds left of the attack delay, in brains that have one.
    float fCurrentDelay = 0;
    /// Where the sprite sits at rest; animations move it, each frame puts it back.
    glm::vec3 spriteLocalPoint{0.0f};
    bool bSpriteAnchored = false;

protected:
    void DisableInit() override;
    void KnockbackForceEnd() override;
    /// The standard melee frame: sprite back in place and facing; the knockback stagger counted down (when
    /// `countsKnockback`); nothing while stunned; strike when the poll says close, else chase.
    void MeleeStep(bool countsKnockback);
    /// Opens the weapon's or body's hit window.
    void AttackColliderOn();
    /// Closes it: a stunned or hidden enemy must not hurt.
    void AttackColliderOff();
    /// When a strike starts the HP bar's point is put back on the right of the root (a negative local x
    /// is negated), so the bar never hangs over the side the enemy swings to.
    void KeepBarPointRight();
    /// The agent's speed, when there is an agent.
    void SetAgentSpeed(float speed);
    AgentScript* MoveAI();
};

}  // namespace enemies
