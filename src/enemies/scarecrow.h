#pragma once
// The brain of the guided run's training dummy: it stands still, keeps the hit points its template gives
// it whatever the chapter, and only notes when it was last knocked.

#include "enemies/enemy_ai.h"

namespace enemies {

class CEnemyHealth;

class CEnemyScareCrowAI : public CBaseEnemyAI {
public:
    static void Describe(engine::Schema<CEnemyScareCrowAI>& schema);
    /// The return delay of a template that gives none.
    static constexpr float kDefaultReturnDelay = 0.5f;

    void Knockback(float power, glm::vec2 knockDir, float timer) override;
    /// The dummy is not scaled: it keeps its template hit points.
    void SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                 int powerUpCount) override;

    float fHPReturnDelay = 0;
    float fCurrentHPReturnDelay = 0;
    engine::Handle<CEnemyHealth> health;

private:
    void OnEnable() override;
};

}  // namespace enemies
