#include "enemies/register.h"

#include "enemies/agent_script.h"
#include "enemies/attack_range.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_indicator.h"
#include "enemies/enemy_sight.h"
#include "enemies/enemy_spawner.h"
#include "enemies/marks_ai.h"
#include "enemies/melee_ai.h"
#include "enemies/scarecrow.h"
#include "engine/content/schema.h"

namespace enemies {

void RegisterEnemyComponents(engine::ComponentRegistry& registry) {
    registry.Register<CEnemyHealth>("CEnemyHealth");
    registry.Register<CBossEnemyHealth>("CBossEnemyHealth");
    registry.Register<AgentScript>("AgentScript");
    registry.Register<CEnemySight>("CEnemySight");
    registry.Register<CEnemyAttackRange>("CEnemyAttackRange");
    registry.Register<CMarksEnemyAttackRange>("CMarksEnemyAttackRange");
    registry.Register<CMarksMoveAI>("CMarksMoveAI");
    registry.Register<CEnemyScareCrowAI>("CEnemyScareCrowAI");
    registry.Register<CSpawnBox>("CSpawnBox");
    registry.Register<CEnemySpawner>("CEnemySpawner");
    registry.Register<CEnemyIndicator>("CEnemyIndicator");
}

}  // namespace enemies
