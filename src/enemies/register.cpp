#include "enemies/register.h"

#include "enemies/area_attack_effect.h"
#include "enemies/base_enemy_effect.h"
#include "enemies/danger_area.h"
#include "enemies/danger_effect.h"
#include "enemies/danger_line.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_attack_object.h"
#include "enemies/enemy_bullets.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_rush.h"
#include "enemies/enemy_spawner.h"
#include "enemies/screen_ink.h"
#include "enemies/telegraph_showcase.h"
#include "engine/content/schema.h"

namespace enemies {

void RegisterEnemyComponents(engine::ComponentRegistry& registry) {
    registry.Register<CEnemyHealth>("CEnemyHealth");
    registry.Register<CSpawnBox>("CSpawnBox");
    registry.Register<CEnemySpawner>("CEnemySpawner");
    registry.Register<CEnemyAttackCollider>("CEnemyAttackCollider");
    registry.Register<CEnemyBodyAttackCollider>("CEnemyBodyAttackCollider");
    registry.Register<CEnemyAttackObject>("CEnemyAttackObject");
    registry.Register<CSpinBullet>("CSpinBullet");
    registry.Register<CSpiralBullet>("CSpiralBullet");
    registry.Register<CBaseEnemyEffect>("CBaseEnemyEffect");
    registry.Register<CAreaAttackEffect>("CAreaAttackEffect");
    registry.Register<CEnemyRush>("CEnemyRush");
    registry.Register<CDangerArea>("CDangerArea");
    registry.Register<CDangerLine>("CDangerLine");
    registry.Register<CDangerEffect>("CDangerEffect");
    registry.Register<CScreenInk>("CScreenInk");
    registry.Register<CTelegraphShowcase>("CTelegraphShowcase");
}

}  // namespace enemies
