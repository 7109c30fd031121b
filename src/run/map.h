#pragma once
// A room: its template (MapData) and the one room object of the chapter scene (CMap) that shows one room
// at a time. Showing a room draws its tiles, puts its shrine or chest in place, hands its enemies to the
// spawner and starts the clear check.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/content/schema.h"
#include "engine/content/template.h"
#include "engine/scene/component.h"

namespace run {

/// One room template, read-only at run time.
struct MapData {
    enum class ERoomType { NORMAL = 0, BOSS = 1, BUFF = 2, CHEST = 3 };

    std::string name;
    int maxSizeX = 0;
    int maxSizeY = 0;
    /// Tile kinds (CMap::ETile), row by row from the bottom row: index = row x maxSizeX + column.
    std::vector<int> mapArray;
    std::vector<glm::vec2> enemyPos;
    std::vector<engine::TemplateRef> enemies;
    ERoomType roomType = ERoomType::NORMAL;
    glm::vec2 encounterPos{0, 0};
    glm::vec2 topLeft{0, 0};
    glm::vec2 bottomRight{0, 0};
    glm::vec2 startPos{0, 0};
    glm::vec2 padding{0, 0};
};

class CMap : public engine::Component {
public:
    enum class ETile { none = 0, wall = 1, plane = 2, water = 3, innerWall = 4, obstacle = 5 };

    static void Describe(engine::Schema<CMap>& schema);

    /// A random spot of open floor (a 3 x 2 block of plain floor); `defaultPoint` when none is found.
    glm::vec2 GetSummonablePos(glm::vec2 defaultPoint);
    /// No enemy is live.
    bool IsAllClear();
    glm::vec3 GetTLPoint();
    glm::vec3 GetBRPoint();

    /// The room shown, null before the first entry.
    const MapData* mapData = nullptr;
    MapData::ERoomType roomType = MapData::ERoomType::NORMAL;
    bool bIsClear = false;
};

}  // namespace run
