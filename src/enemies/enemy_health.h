#pragma once
// The hit points of an enemy: the player's hits and skills reach it here, it drives the enemy's HP bar,
// and its death rolls the chapter's drops and gives the enemy back to its pool.

#include "engine/content/schema.h"
#include "run/living_entity.h"

namespace enemies {

class CEnemyHealth : public run::CLivingEntity {
public:
    static void Describe(engine::Schema<CEnemyHealth>& schema);

    /// The scaled maximum and the enemy's element, after the stat scaling.
    virtual void SetHP(int nMHp, int newElement);

    int nMaxHp = 0;
    bool bIsUseHpBar = true;
    bool bIsSummonEnenmy = false;
    /// The enemy's element (run::Element), which the player's elemental hits are matched against.
    int element = 0;
};

}  // namespace enemies
