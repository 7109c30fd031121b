#pragma once
// A room for the navigation tests, drawn as rooms are: one character a cell, the top row first.
//   '.' floor    '#' wall    '~' water    'o' rock    ' ' nothing
// The bottom-left character is cell (0, 0) of the layers, which stand at `origin`.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec2.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/world.h"
#include "engine/tilemap/tilemap.h"
#include "engine/time/routine.h"

namespace navtest {

using namespace engine;

inline float Distance(glm::vec2 a, glm::vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

inline glm::vec2 Flat(glm::vec3 p) {
    return {p.x, p.y};
}

/// Twenty by thirty: a long wall across the middle with gaps at both ends, rocks and a pond.
inline std::vector<std::string> Arena() {
    std::vector<std::string> rows(30, std::string(20, '.'));
    auto put = [&rows](int x, int y, char c) {
        rows[static_cast<std::size_t>(29 - y)][static_cast<std::size_t>(x)] = c;
    };
    for (int x = 3; x < 17; ++x) {
        put(x, 15, '#');
        put(x, 16, '#');
    }
    const std::pair<int, int> rocks[] = {{5, 6}, {6, 6}, {12, 9}, {15, 22}, {4, 24}, {9, 4}, {10, 25}};
    for (const auto& [x, y] : rocks) {
        put(x, y, 'o');
    }
    for (int x = 8; x < 12; ++x) {
        put(x, 20, '~');
        put(x, 21, '~');
    }
    return rows;
}

struct Room {
    Tilemap* floor = nullptr;
    Tilemap* walls = nullptr;
    Tilemap* water = nullptr;
    Tilemap* rocks = nullptr;
    glm::vec2 origin{0.0f};

    RoomLayers Layers() const { return {floor, {walls, water, rocks}}; }

    /// Redraws the layers.
    void Draw(const std::vector<std::string>& rows) {
        for (Tilemap* layer : {floor, walls, water, rocks}) {
            layer->ClearAll();
        }
        const int height = static_cast<int>(rows.size());
        for (int row = 0; row < height; ++row) {
            const std::string& line = rows[static_cast<std::size_t>(row)];
            for (int x = 0; x < static_cast<int>(line.size()); ++x) {
                const Cell cell{x, height - 1 - row};
                const char c = line[static_cast<std::size_t>(x)];
                if (c != ' ') {
                    floor->Set(cell, 1);
                }
                Tilemap* obstacle = c == '#' ? walls : c == '~' ? water : c == 'o' ? rocks : nullptr;
                if (obstacle != nullptr) {
                    obstacle->Set(cell, 1);
                }
            }
        }
    }

    /// Not on the floor, or on an obstacle cell: somewhere a walker must never stand.
    bool Forbidden(glm::vec2 world) const {
        const Cell cell = Tilemap::CellAt(world.x - origin.x, world.y - origin.y);
        return !floor->Has(cell) || walls->Has(cell) || water->Has(cell) || rocks->Has(cell);
    }

    /// The distance from a point to the nearest forbidden cell, searched a few cells around.
    float Clearance(glm::vec2 world) const {
        const glm::vec2 local = world - origin;
        const Cell at = Tilemap::CellAt(local.x, local.y);
        float best = INFINITY;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const Cell cell{at.x + dx, at.y + dy};
                const glm::vec2 centre = origin + glm::vec2(cell.x + 0.5f, cell.y + 0.5f);
                if (!Forbidden(centre)) {
                    continue;
                }
                const float nx = std::clamp(local.x, float(cell.x), float(cell.x + 1));
                const float ny = std::clamp(local.y, float(cell.y), float(cell.y + 1));
                best = std::min(best, std::hypot(local.x - nx, local.y - ny));
            }
        }
        return best;
    }
};

/// Chases whatever `target` is, as enemies do: a new destination every 0.1 s of game time.
class Chaser : public Component {
public:
    Handle<Object> target;
    int repaths = 0;

private:
    void OnEnable() override { StartRoutine(Repath()); }
    Routine Repath() {
        for (;;) {
            NavAgent* agent = GetObject().Get<NavAgent>();
            if (target && agent != nullptr && agent->Enabled()) {
                agent->SetDestination(target->Position());
                repaths++;
            }
            co_await Seconds(0.1);
        }
    }
};

class NavigationTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    World world;
    Navigation& navigation = world.Install<Navigation>(world);
    Room room;

    void SetUp() override { MakeRoom({0.0f, 0.0f}); }

    void MakeRoom(glm::vec2 origin) {
        room.origin = origin;
        Object& holder = world.CreateObject("Room");
        holder.SetPosition({origin.x, origin.y, 0.0f});
        room.floor = &world.CreateObject("Floor", &holder).Add<Tilemap>();
        room.walls = &world.CreateObject("Walls", &holder).Add<Tilemap>();
        room.water = &world.CreateObject("Water", &holder).Add<Tilemap>();
        room.rocks = &world.CreateObject("Rocks", &holder).Add<Tilemap>();
    }

    bool Build(const std::vector<std::string>& rows) {
        room.Draw(rows);
        return navigation.Build(room.Layers());
    }

    NavAgent& Spawn(glm::vec2 at, const std::string& name = "Walker") {
        Object& object = world.CreateInactive(name);
        object.SetPosition({at.x, at.y, 0.5f});
        NavAgent& agent = object.Add<NavAgent>();
        object.SetActive(true);
        return agent;
    }

    static glm::vec2 Where(const NavAgent& agent) { return Flat(agent.GetObject().Position()); }

    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Tick(kFrame);
        }
    }

    /// Ticks until every agent has arrived or the time is up; true when all arrived.
    bool RunUntilArrived(const std::vector<NavAgent*>& agents, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            world.Tick(kFrame);
            bool all = true;
            for (const NavAgent* agent : agents) {
                all = all && agent->HasArrived();
            }
            if (all) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace navtest
