#pragma once
// The floors of a run. A floor is a small grid of cells on which a chain of rooms is grown from a random
// start cell: the start room, normal and buff-shrine rooms, the chest room (the final boss room on the
// last floor) and behind it the stairs to the next floor; then side rooms branch off the chain until the
// floor holds its number of rooms. The chapter scene builds one floor at a time from these values and
// keeps the templates; here a template is only its place in the list of its kind.

#include <optional>
#include <vector>

namespace run {

class Chance;

/// A cell's code, as the floor and the stored run keep it: k ≥ 1 is a normal room with normal template
/// k − 1; 0 is no room, or the stairs.
constexpr int kCellEmpty = 0;
constexpr int kCellBuff = -1;
constexpr int kCellChest = -2;
constexpr int kCellFinalBoss = -3;

/// What shapes the floors of a run: the chapter scene's settings and the sizes of its template lists.
struct FloorSettings {
    int mapArrayXSize = 3;  // columns
    int mapArrayYSize = 4;  // rows; row 0 is the bottom one
    int roomPerFloor = 7;   // rooms a floor holds, the stairs cell included; at least the main chain
    int nMaxFloorNum = 4;
    int mainRouteLength = 6;  // start room to stairs cell
    /// Room ordinals that become buff shrines (the n-th room added to a floor; the start room is 1).
    std::vector<int> nBuffMapIndexList;
    int normalTemplates = 0;
    int finalBossTemplates = 0;
    int buffTemplates = 0;
    int chestTemplates = 0;

    int CellCount() const { return mapArrayXSize * mapArrayYSize; }
    /// `roomPerFloor`, raised to the main chain's length when smaller.
    int RoomsPerFloor() const;
};

/// Settings a floor cannot be grown from (an empty grid, a chain longer than the grid, a room kind with no
/// template): std::invalid_argument naming the setting.
void CheckFloorSettings(const FloorSettings& settings);

/// One cell: its template (an index into the list of its kind; −1 for an empty cell and the stairs) and its
/// doors. Doors always come in pairs with the neighbour's.
struct stRoom {
    int nTemplate = -1;
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
};

struct Floor {
    std::vector<stRoom> roomMap;
    std::vector<int> mapIndex;  // cell codes
    /// The cells that hold a room or the stairs, in the order they were added; the start cell first.
    std::vector<int> rooms;
    int nStartRoomIndex = 0;
    int bossRoomIdx = -1;  // the chest room, or the final boss room on the last floor
    int stairIdx = -1;
};

/// What the floors of one run share: the normal templates not used yet, and the floor reached.
struct FloorRun {
    std::vector<int> copyMap;
    int nCurrentFloorNum = 0;

    /// A new run: every normal template unused, no floor yet.
    static FloorRun Start(const FloorSettings& settings);
};

/// One attempt at the next floor. On success the floor number has risen by 1 and the floor's normal
/// templates have left `copyMap`. When the main chain runs into a dead end, or the side rooms can grow
/// nowhere, the attempt is abandoned: nothing is returned, the floor number is as it was and the floor's
/// normal templates go back to the end of `copyMap`.
std::optional<Floor> CreateFloor(const FloorSettings& settings, FloorRun& run, Chance& chance);

/// Attempts until a floor is made. Throws std::runtime_error after `maxAttempts` abandoned attempts, which
/// the checked settings never come near.
Floor GenerateFloor(const FloorSettings& settings, FloorRun& run, Chance& chance, int maxAttempts = 100000);

/// The cell next to `cell` in direction `step` (−1 left, +1 right, −X down, +X up), or −1 off the grid.
int Neighbour(const FloorSettings& settings, int cell, int step);

}  // namespace run
