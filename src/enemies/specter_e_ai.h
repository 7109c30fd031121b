#pragma once
// The undead stalker specter: it drifts about the room like the ranged enemies and, each time its delay
// runs out, dissolves into smoke where it hangs, untouchable, and comes out of it just behind the hero, on
// his far side, its claws raised; it strikes, and is touchable again just before. From the moment it
// dissolves until its strike is over no blow knocks it back. Its art faces left.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "enemies/enemy_pattern_manager.h"
#include "enemies/marks_ai.h"

namespace engine {
class Collider;
}

namespace enemies {

class CEnemyAttackCollider;

class CSpecterEAI : public CMarksMoveAI {
public:
    static void Describe(engine::Schema<CSpecterEAI>& schema);
    /// How far behind the target it lands.
    static constexpr float kBehind = 0.7f;
    /// How far behind him must be free of walls, obstacles and water.
    static constexpr float kClearance = 1.0f;
    /// The turn tried next when the way behind him is blocked, and how many more turns it tries.
    static constexpr float kTurnStep = 15.0f;
    static constexpr int kExtraTurns = 12;

    void Init() override;
    void SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                 int powerUpCount) override;
    void Knockback(float power, glm::vec2 knockDir, float timer) override;
    void SetStun(bool isStun) override;
    void AttackEnd() override;
    /// Chasing, it faces the way the agent walks; its art faces left.
    void ChkFlipAI() override;

    /// Called by the attack animation at its start: armoured and untouchable, facing the target, the
    /// strike's direction chosen.
    void RotateSetting();
    /// Called by the animation once it has dissolved: behind the target, facing him.
    void Attack();
    /// Lands just beyond the target, on the first free side.
    void Pounce();
    /// Called by the animation: its own hit box off, so the hero's blows pass through it.
    void OnImmortal();
    /// Called by the animation: touchable again.
    void OffImmortal();
    void AttackColliderOn();
    void AttackColliderOff();
    /// Called by the animation when the strike is over.
    void SuperArmorEnd();

    EAttackDir attackDir = EAttackDir::E_LEFT;
    engine::Handle<engine::Collider> myImmortalCollider;
    engine::Handle<CEnemyAttackCollider> myAttackCollider;
    glm::vec3 spriteLocalPoint{0.0f};

protected:
    void OnEnable() override;
    void DisableInit() override;
    void Step() override;

private:
    void FaceTarget();
    /// Every drawing of the figure back to its own colours, after a fade was cut short.
    void WhiteSprite();
};

}  // namespace enemies
