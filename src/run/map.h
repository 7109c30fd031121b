#pragma once
// A room: its template (MapData) and the one room object of the chapter scene (CMap) that shows one room
// at a time. Showing a room draws its tiles, puts its shrine or chest in place, hands its enemies to the
// spawner and starts the clear check. The scene root owns the templates; the room object only points at
// the one it shows.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"

namespace engine {
class Tilemap;
struct Sprite;
}  // namespace engine

namespace enemies {
class CEnemySpawner;
}

namespace run {

class CEncounterTrigger;

/// One room template, read-only at run time.
struct MapData {
    enum class ERoomType { NORMAL = 0, BOSS = 1, BUFF = 2, CHEST = 3 };

    std::string name;
    int maxSizeX = 0;
    int maxSizeY = 0;
    /// Tile kinds (CMap::ETile), row by row from the bottom row: index = row x maxSizeX + column.
    std::vector<int> mapArray;
    /// The obstacle layer's tile number of every cell, 0 for none; same indexing as `mapArray`.
    std::vector<int> obstacleMap;
    std::vector<glm::vec2> enemyPos;
    /// The enemy template name of each spawn point ("Slime": "Prefabs/Enemy/Slime").
    std::vector<std::string> enemyNames;
    /// The templates of `enemyNames`, once the room object has looked them up.
    std::vector<engine::TemplateRef> enemies;
    ERoomType roomType = ERoomType::NORMAL;
    glm::vec2 encounterPos{0, 0};
    bool bHasEncounterPos = false;
    glm::vec2 topLeft{0, 0};
    glm::vec2 bottomRight{0, 0};
    glm::vec2 startPos{0, 0};
    bool bHasStartPos = false;
    glm::vec2 padding{0, 0};

    int TileAt(int column, int row) const { return mapArray[static_cast<std::size_t>(row * maxSizeX + column)]; }
};

class CMap : public engine::Component {
public:
    enum class ETile { none = 0, wall = 1, plane = 2, water = 3, innerWall = 4, obstacle = 5 };

    static void Describe(engine::Schema<CMap>& schema);

    /// A random spot of open floor (a 3 x 2 block of plain floor), in room coordinates; `defaultPoint` when none
    /// is found.
    glm::vec2 GetSummonablePos(glm::vec2 defaultPoint);
    /// The same search on a template, with the draws given (low to high, both included): the plain rule.
    static bool FindSummonablePos(const MapData& room, const std::function<int(int, int)>& roll, glm::vec2& out);
    /// The cell and its neighbours one column to each side, in its row and the row below, are plain floor.
    static bool IsSummonableCell(const MapData& room, int column, int row);
    /// No enemy is live.
    bool IsAllClear();
    glm::vec3 GetTLPoint();
    glm::vec3 GetBRPoint();
    /// The skill-book monster comes out on a random open spot of the room.
    void SummonSkillMonster();

    /// Starts the clear check; the room flow starts it itself after the spawn.
    void ChkClear();
    /// Builds the navigation mesh of the drawn room after half a second.
    void Bake();
    /// Stops the clear check and the pending spawn, and lets the spawners spawn again.
    void MapEnd();

    /// The room shown, null before the first entry. Points into the scene root's template lists.
    const MapData* mapData = nullptr;
    MapData::ERoomType roomType = MapData::ERoomType::NORMAL;
    bool bIsClear = false;
    /// A scene setting: rooms are drawn but bring out no enemies and never clear.
    bool bNoSpawn = false;
    /// The shrine or chest of the room being shown, null in other rooms or when its slot holds none yet.
    engine::Handle<CEncounterTrigger> trigger;

    engine::Handle<engine::Tilemap> wallTilemap;
    engine::Handle<engine::Tilemap> waterTilemap;
    engine::Handle<engine::Tilemap> planeTilemap;
    engine::Handle<engine::Tilemap> obstacleTilemap;
    engine::Handle<engine::Object> buffObj;
    engine::Handle<engine::Object> chestObj;
    engine::Handle<engine::Object> startPoint;
    engine::Handle<engine::Object> topLeft;
    engine::Handle<engine::Object> bottomRight;
    engine::Handle<engine::Object> surface;
    std::vector<engine::Handle<enemies::CEnemySpawner>> spawners;
    /// Floor tiles of the plane layer to scatter over a room (tile numbers 1 to this); the first two are plain.
    int nPlaneVariants = 5;
    /// Wall tiles to mix along the walls (tile numbers 1 to this).
    int nWallVariants = 1;

    /// The drawing that stands for a room drawing in a chapter: "Sprites/Room/floor-1" becomes
    /// "Sprites/Room/Ch02/floor-1" in chapter 2 when that chapter draws its own, else it stays.
    static std::string PalettePath(const std::string& path, int chapter);
    /// Shows the rooms in the chapter's own drawings, name by name where it has them.
    void UsePalette(int chapter);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void LookUp();
    void Draw();
    /// The layers' drawings as the scene gave them, chapter 1's, kept for switching back.
    std::vector<std::vector<std::shared_ptr<const engine::Sprite>>> baseSprites_;
    int paletteChapter_ = 1;
    void PlaceEncounter();
    void HandOutEnemies();
    void BakeAndSpawn();
    void BuildMesh();
    void ClearSpawnLists();
    enemies::CEnemySpawner* FirstSpawner();
    engine::Routine ClearCheck();

    engine::RoutineId clearCheck_;
    engine::CallId bakeCall_;
    bool bLookedUp_ = false;
};

}  // namespace run
