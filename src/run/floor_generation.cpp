/*
 * Grows a floor as a random chain over the grid and then branches side rooms off it. GenerateFloor
 * repeats CreateFloor until an attempt succeeds; each growth step picks a free direction, opens
 * the doors and lets FillNewRoom choose the room's kind from its ordinal. FloorRun is carried from
 * floor to floor and changed in place, so a failed attempt has to go through Abandon before the
 * next one starts. The order of the calls to chance matters: moving one changes the floor that a
 * given series of rolls produces.
 */
#include "run/floor_generation.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "run/chance.h"

namespace run {

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void Refuse(const std::string& why) {
    throw std::invalid_argument("floor settings: " + why);
}

/// A normal template for a new room: a random entry of the unused ones, taken out of the list. When a run
/// has used them all, the whole list is dealt again, so that a chapter with few rooms repeats rather than
/// leaving a room without one.
int TakeNormalTemplate(const FloorSettings& settings, FloorRun& run, Chance& chance) {
    // Only the list is taken from the fresh run, so the floor number stays. After a new deal a
    // template already on this floor can come up again.
    if (run.copyMap.empty()) {
        run.copyMap = FloorRun::Start(settings).copyMap;
    }
    const int r = chance.Roll(0, static_cast<int>(run.copyMap.size()) - 1);
    const int index = run.copyMap[r];
    run.copyMap.erase(run.copyMap.begin() + r);
    return index;
}

void Place(Floor& floor, int cell, int code, int templateIndex) {
    floor.mapIndex[cell] = code;
    floor.roomMap[cell].nTemplate = templateIndex;
}

void PlaceNormal(const FloorSettings& settings, FloorRun& run, Chance& chance, Floor& floor, int cell) {
    const int index = TakeNormalTemplate(settings, run, chance);
    // The code alone identifies a normal template (index 4 is stored as code 5), and Abandon
    // relies on that to give it back. The special kinds share one code each and differ only in
    // nTemplate.
    Place(floor, cell, index + 1, index);
}

void PlaceRandom(Chance& chance, Floor& floor, int cell, int code, int templates) {
    Place(floor, cell, code, chance.Roll(0, templates - 1));
}

// Both sides are set together, which keeps the doors paired. With 3 columns, step 3 from cell 4
// opens the up door of 4 and the down door of 7.
void OpenDoors(const FloorSettings& settings, Floor& floor, int from, int step) {
    const int to = from + step;
    stRoom& a = floor.roomMap[from];
    stRoom& b = floor.roomMap[to];
    if (step == -1) {
        a.left = b.right = true;
    } else if (step == 1) {
        a.right = b.left = true;
    } else if (step == -settings.mapArrayXSize) {
        a.down = b.up = true;
    } else {
        a.up = b.down = true;
    }
}

/// The directions from `cell` to a neighbour that holds no room yet, in the order left, right, down, up.
std::vector<int> FreeDirections(const FloorSettings& settings, const Floor& floor, int cell) {
    std::vector<int> free;
    const int x = settings.mapArrayXSize;
    for (int step : {-1, 1, -x, x}) {
        const int next = Neighbour(settings, cell, step);
        // Occupied cells are looked up in rooms, since the stairs cell keeps code 0 in mapIndex
        // and would pass for empty there.
        if (next >= 0 && !Contains(floor.rooms, next)) {
            free.push_back(step);
        }
    }
    return free;
}

/// The room that a growth adds, by its ordinal on the floor.
void FillNewRoom(const FloorSettings& settings, FloorRun& run, Chance& chance, Floor& floor, int cell) {
    // The cell is already in rooms, so n counts it. With a main route of 6, room 5 is the chest or
    // final boss and room 6 the stairs; both are tested before the buff list, so a 5 or 6 listed
    // there has no effect.
    const int n = static_cast<int>(floor.rooms.size());
    if (n == settings.mainRouteLength - 1) {
        if (run.nCurrentFloorNum == settings.nMaxFloorNum) {
            PlaceRandom(chance, floor, cell, kCellFinalBoss, settings.finalBossTemplates);
        } else {
            PlaceRandom(chance, floor, cell, kCellChest, settings.chestTemplates);
        }
        floor.bossRoomIdx = cell;
    } else if (n == settings.mainRouteLength) {
        floor.stairIdx = cell;
    } else if (Contains(settings.nBuffMapIndexList, n)) {
        PlaceRandom(chance, floor, cell, kCellBuff, settings.buffTemplates);
    } else {
        PlaceNormal(settings, run, chance, floor, cell);
    }
}

/// Gives up the floor: its normal templates go back to the unused ones, the floor number back down.
void Abandon(const Floor& floor, FloorRun& run) {
    --run.nCurrentFloorNum;
    for (int code : floor.mapIndex) {
        // Only a template dealt again after the list ran dry can already be back in it.
        if (code > 0 && !Contains(run.copyMap, code - 1)) {
            run.copyMap.push_back(code - 1);
        }
    }
}

}  // namespace

int FloorSettings::RoomsPerFloor() const {
    return std::max(roomPerFloor, mainRouteLength);
}

void CheckFloorSettings(const FloorSettings& settings) {
    // Tested first because two negative sizes would multiply to a positive cell count.
    if (settings.mapArrayXSize < 1 || settings.mapArrayYSize < 1) {
        Refuse(fmt::format("the grid of {} x {} cells is empty", settings.mapArrayXSize, settings.mapArrayYSize));
    }
    if (settings.mainRouteLength < 3) {
        Refuse(fmt::format("a main chain of {} rooms has no room for the start, the chest or boss and the stairs",
                           settings.mainRouteLength));
    }
    if (settings.RoomsPerFloor() > settings.CellCount()) {
        Refuse(fmt::format("{} rooms do not fit on {} cells", settings.RoomsPerFloor(), settings.CellCount()));
    }
    if (settings.nMaxFloorNum < 1) {
        Refuse(fmt::format("a run of {} floors", settings.nMaxFloorNum));
    }
    if (settings.normalTemplates < 1) {
        Refuse("there is no normal room template");
    }
    if (settings.finalBossTemplates < 1) {
        Refuse("there is no final boss room template");
    }
    if (settings.nMaxFloorNum > 1 && settings.chestTemplates < 1) {
        Refuse("there is no chest room template");
    }
    if (!settings.nBuffMapIndexList.empty() && settings.buffTemplates < 1) {
        Refuse("there is no buff shrine room template");
    }
}

// The column tests keep a step from wrapping into another row: with 3 columns, cell 5 is in column
// 2, so +1 gives −1 instead of cell 6. A step that is none of the four directions also gives −1.
int Neighbour(const FloorSettings& settings, int cell, int step) {
    const int x = settings.mapArrayXSize;
    const int column = cell % x;
    if (step == -1) {
        return column != 0 ? cell - 1 : -1;
    }
    if (step == 1) {
        return column != x - 1 ? cell + 1 : -1;
    }
    if (step == -x) {
        return cell >= x ? cell - x : -1;
    }
    if (step == x) {
        return cell < x * (settings.mapArrayYSize - 1) ? cell + x : -1;
    }
    return -1;
}

FloorRun FloorRun::Start(const FloorSettings& settings) {
    FloorRun run;
    for (int i = 0; i < settings.normalTemplates; ++i) {
        run.copyMap.push_back(i);
    }
    return run;
}

std::optional<Floor> CreateFloor(const FloorSettings& settings, FloorRun& run, Chance& chance) {
    CheckFloorSettings(settings);
    const auto cells = static_cast<std::size_t>(settings.CellCount());
    const auto mainRoute = static_cast<std::size_t>(settings.mainRouteLength);
    const auto roomCount = static_cast<std::size_t>(settings.RoomsPerFloor());
    Floor floor;
    floor.roomMap.assign(cells, stRoom{});
    floor.mapIndex.assign(cells, kCellEmpty);

    const int start = chance.Roll(0, settings.CellCount() - 1);
    floor.nStartRoomIndex = start;
    floor.rooms.push_back(start);
    if (Contains(settings.nBuffMapIndexList, 1)) {
        PlaceRandom(chance, floor, start, kCellBuff, settings.buffTemplates);
    } else {
        PlaceNormal(settings, run, chance, floor, start);
    }
    // Raised before the chain grows, as FillNewRoom compares it with the last floor's number.
    ++run.nCurrentFloorNum;

    std::size_t cursor = 0;
    // Rooms looked at in a row that had nowhere to grow: once that is all of them, none ever will.
    std::size_t barren = 0;
    while (floor.rooms.size() < roomCount) {
        if (cursor >= floor.rooms.size()) {
            cursor = 0;
        }
        const int cell = floor.rooms[cursor];
        const bool chainDone = floor.rooms.size() >= mainRoute;
        // While the chain grows, the chest or boss room must still lead on to the stairs; once it
        // is done, neither of the two takes side rooms.
        if ((cell == floor.bossRoomIdx && chainDone) || cell == floor.stairIdx) {
            ++cursor;
            if (++barren >= floor.rooms.size()) {
                Abandon(floor, run);
                return std::nullopt;
            }
            continue;
        }
        std::vector<int> free = FreeDirections(settings, floor, cell);
        if (free.empty()) {
            // The chain grows only from its newest room, so a dead end there ends the attempt at
            // once. In the side-room phase a closed room is merely skipped until the whole list
            // has proved closed.
            if (!chainDone || ++barren >= floor.rooms.size()) {
                Abandon(floor, run);
                return std::nullopt;
            }
            ++cursor;
            continue;
        }
        // A room with a free side resets the count even if it then rolls 0 new rooms, because it
        // may still grow on a later pass.
        barren = 0;
        // A chain room adds exactly one room. A side pass rolls from 0 to the number of free
        // directions, so with 2 free it adds 0, 1 or 2.
        const int grow = chainDone ? chance.Roll(0, static_cast<int>(free.size())) : 1;
        for (int i = 0; i < grow && floor.rooms.size() < roomCount; ++i) {
            const int pick = chance.Roll(0, static_cast<int>(free.size()) - 1);
            const int step = free[pick];
            free.erase(free.begin() + pick);
            OpenDoors(settings, floor, cell, step);
            floor.rooms.push_back(cell + step);
            FillNewRoom(settings, run, chance, floor, cell + step);
            if (floor.rooms.size() == mainRoute) {
                // The stairs close the chain; the side rooms grow from the start room on.
                cursor = static_cast<std::size_t>(-1);
            }
        }
        // In the chain this moves on to the room just added. After the stairs the cursor holds the
        // largest size_t, and the step wraps it to 0, the start room.
        ++cursor;
    }
    return floor;
}

Floor GenerateFloor(const FloorSettings& settings, FloorRun& run, Chance& chance, int maxAttempts) {
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        if (auto floor = CreateFloor(settings, run, chance)) {
            return *std::move(floor);
        }
    }
    // Abandon has put the number back, so the floor being tried is one higher.
    throw std::runtime_error(
        fmt::format("no floor {} could be grown in {} attempts", run.nCurrentFloorNum + 1, maxAttempts));
}

}  // namespace run
