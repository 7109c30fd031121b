#include "enemies/enemy_spawner.h"

#include "engine/scene/object.h"
#include "run/living_entity.h"

// Bringing enemies out of the pools is still to come; a spawn only marks the visit spawned.

namespace enemies {

void CSpawnBox::Describe(engine::Schema<CSpawnBox>& /*schema*/) {}

void CSpawnBox::Init() {
    enemyAI = nullptr;
}

void CSpawnBox::Spawn() {}

void CEnemySpawner::Describe(engine::Schema<CEnemySpawner>& /*schema*/) {}

const std::vector<engine::Handle<CSpawnBox>>& CEnemySpawner::MySpawnBoxes() {
    if (!bCollected_) {
        std::vector<CSpawnBox*> boxes;
        GetObject().GetAllInChildren(boxes, true);
        for (CSpawnBox* box : boxes) {
            mySpawnBox.emplace_back(box);
        }
        bCollected_ = true;
    }
    return mySpawnBox;
}

void CEnemySpawner::AllSpawn() {
    bIsSpawn = true;
}

void CEnemySpawner::Init() {
    bIsSpawn = false;
    for (auto& handle : MySpawnBoxes()) {
        if (CSpawnBox* box = handle.Get()) {
            box->Init();
        }
    }
}

}  // namespace enemies
