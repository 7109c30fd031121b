#pragma once
// A room's spawner and its spawn boxes. When a room is shown each box is given the enemies it may bring out
// and its place; half a second later the spawner brings out one box's enemy a frame and then scales them
// all to the chapter and floor. A visit spawns once; the room's Init lets the next visit spawn again.

#include <vector>

#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class SpriteRenderer;
}

namespace run {
class CLivingEntity;
}

namespace enemies {

class CSpawnBox : public engine::Component {
public:
    static void Describe(engine::Schema<CSpawnBox>& schema);

    /// Forgets the spawned enemy and hides the marker.
    void Init();
    /// Brings out one of the candidates, drawn at random, at the box's place.
    void Spawn();
    int GetRandomCount() const { return static_cast<int>(enemies.size()); }
    void AddEnemy(engine::TemplateRef enemy) { enemies.push_back(std::move(enemy)); }
    void ClearEnemy() { enemies.clear(); }

    /// The enemy templates the box may bring out; the room fills it.
    std::vector<engine::TemplateRef> enemies;
    engine::Handle<run::CLivingEntity> enemyAI;
    /// The marker that shows the box while a room is edited; hidden in play.
    engine::Handle<engine::SpriteRenderer> mySprite;
};

class CEnemySpawner : public engine::Component {
public:
    static void Describe(engine::Schema<CEnemySpawner>& schema);

    /// The boxes below the spawner, collected once.
    const std::vector<engine::Handle<CSpawnBox>>& MySpawnBoxes();
    /// Brings the boxes' enemies out, unless this visit has already done so or is doing it.
    void AllSpawn();
    /// Lets the next visit spawn again.
    void Init();
    /// No box's enemy is still alive.
    bool ClearEnemy();

    bool bIsSpawn = false;

private:
    void OnDisable() override;
    engine::Routine SpawnRoutine();

    std::vector<engine::Handle<CSpawnBox>> mySpawnBox;
    bool bCollected_ = false;
    engine::RoutineId spawnRoutine_;
};

}  // namespace enemies
