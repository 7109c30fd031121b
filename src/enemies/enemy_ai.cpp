#include "enemies/enemy_ai.h"

// The brains' behaviour (movement, sight, stat scaling) is still to come.

namespace enemies {

void CBaseEnemyAI::Describe(engine::Schema<CBaseEnemyAI>& /*schema*/) {}

void CBaseEnemyAI::Knockback(float /*power*/, glm::vec2 /*knockDir*/, float /*timer*/) {}

void CBaseEnemyAI::SetStat(float /*fBasePercent*/, float /*fPercentAmount*/, float /*fAtkPercent*/,
                           float /*fBaseAtkPercent*/, int /*powerUpCount*/) {}

}  // namespace enemies
