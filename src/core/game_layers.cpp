#include "core/game_layers.h"

#include "engine/scene/layers.h"

namespace core {

const std::vector<std::string>& GameLayerNames() {
    static const std::vector<std::string> names = {
        "Player", "Enemy", "EnemyAtkObject", "MarksEnemy", "Obstacle",     "Wall", "Effect",
        "UI",     "Water", "PlayerAttack",   "Sight",      "PlayerBullet", "Drop"};
    return names;
}

void DefineGameLayers(engine::LayerTable& layers) {
    for (const std::string& layer : GameLayerNames()) {
        layers.Define(layer);
    }
    // Which layers meet. Everything meets everything, except:
    const auto only = [&layers](std::string_view name, std::initializer_list<std::string_view> meets) {
        const int self = layers.Find(name);
        const engine::LayerMask keep = layers.Mask(meets);
        for (int other = 0; other < engine::LayerTable::kMaxLayers; ++other) {
            layers.SetMeet(self, other, (keep & engine::LayerTable::Bit(other)) != 0);
        }
    };
    // the hero's swings touch nothing but enemies;
    only("PlayerAttack", {"Enemy"});
    // an enemy's sight is a ring round it that only the hero can step into, so being seen never hurts;
    only("Sight", {"Player"});
    // drops lie on the floor and fly to the hero through everything but walls;
    only("Drop", {"Wall", "Obstacle"});
    // enemies' shots and blows hit the hero, walls, obstacles and guarding skills, never other enemies;
    only("EnemyAtkObject", {"Player", "Wall", "Obstacle", "Effect"});
    // the hero's own shots hit enemies and stop on walls and obstacles.
    only("PlayerBullet", {"Enemy", "Wall", "Obstacle"});
}

}  // namespace core
