#pragma once
// The base of every enemy's brain. It holds the state flags that attacks, skills and status effects read
// and write, the scaled attack and hit points, the move speed with its slow and bind rules, and the entry
// point of the stat scaling.

#include <string>

#include <glm/vec2.hpp>

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace enemies {

class CBaseEnemyAI : public engine::Component {
public:
    static void Describe(engine::Schema<CBaseEnemyAI>& schema);

    /// A push away from the attacker: power along knockDir, then a stagger of `timer` seconds.
    virtual void Knockback(float power, glm::vec2 knockDir, float timer);
    /// Scales the hit points, attack and speed to the chapter and floor.
    virtual void SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                         int powerUpCount);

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
    int nAtk = 0;
    int nHealth = 0;
};

}  // namespace enemies
