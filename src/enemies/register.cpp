#include "enemies/register.h"

#include "enemies/enemy_health.h"
#include "enemies/enemy_spawner.h"
#include "engine/content/schema.h"

namespace enemies {

void RegisterEnemyComponents(engine::ComponentRegistry& registry) {
    registry.Register<CEnemyHealth>("CEnemyHealth");
    registry.Register<CSpawnBox>("CSpawnBox");
    registry.Register<CEnemySpawner>("CEnemySpawner");
}

}  // namespace enemies
