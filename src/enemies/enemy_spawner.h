#pragma once
// A room's spawner and its spawn boxes. When a room is shown each box is given the enemy it may bring out
// and its place; half a second later the spawner brings out one box's enemy a frame and then scales them
// all to the chapter and floor.

#include <vector>

#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace run {
class CLivingEntity;
}

namespace enemies {

class CSpawnBox : public engine::Component {
public:
    static void Describe(engine::Schema<CSpawnBox>& schema);

    /// Forgets the spawned enemy.
    void Init();
    /// Brings out one of the candidates at the box's place.
    void Spawn();

    /// The enemy templates the box may bring out; the room fills it.
    std::vector<engine::TemplateRef> enemies;
    engine::Handle<run::CLivingEntity> enemyAI;
};

class CEnemySpawner : public engine::Component {
public:
    static void Describe(engine::Schema<CEnemySpawner>& schema);

    /// The boxes below the spawner, collected once.
    const std::vector<engine::Handle<CSpawnBox>>& MySpawnBoxes();
    /// Brings the boxes' enemies out, unless this visit has already done so.
    void AllSpawn();
    /// Lets the next visit spawn again.
    void Init();

    bool bIsSpawn = false;

private:
    std::vector<engine::Handle<CSpawnBox>> mySpawnBox;
    bool bCollected_ = false;
};

}  // namespace enemies
