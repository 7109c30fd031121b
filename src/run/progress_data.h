#pragma once
// The run in progress as it is stored at every room entry, so that a run left in the middle comes back on
// the floor and in the room it was left in. The record is a plain value; writing it to the save file is the
// chapter scene's.

#include <optional>
#include <string>
#include <vector>

#include "run/floor_generation.h"

namespace engine {
template <class T>
class SaveRecord;
}

namespace run {

class Chance;

struct SProgressData {
    std::vector<int> mapDataNum;  // cell codes of the floor
    std::vector<bool> up;
    std::vector<bool> down;
    std::vector<bool> left;
    std::vector<bool> right;
    std::vector<int> mCopyMap;  // normal templates not used yet in the run
    int mCurrentFloorNum = 0;
    int mCurrentRoomIndex = 0;
    std::vector<int> mRoute;  // the floor's cells entered, the current one last
    int mBossRoomIdx = -1;
    int mStairIdx = -1;
    int mCurrentHp = 0;
    std::vector<int> mEquipedSkills;   // skill ids on the run's buttons, 0 for an empty one
    std::vector<int> mEncounterBuffs;  // buff kinds taken, in order

    bool operator==(const SProgressData&) const = default;
    /// The stored layout: these names, in this order.
    static void Describe(engine::SaveRecord<SProgressData>& record);
};

/// The floor part of the record: the cells, the unused templates and where the player stands. The caller
/// adds the hit points, the skills and the buffs.
SProgressData MakeProgressData(const Floor& floor, const FloorRun& run, int nCurrentRoomIndex,
                               const std::vector<int>& route);

/// Why a stored record cannot be played with the rooms loaded now (a cell naming a template that is not
/// there, arrays of another grid, a cell off the grid, a floor past the last): the reason, or nothing when
/// it fits. A record that does not fit is refused, not patched.
std::optional<std::string> ProgressDataMisfit(const SProgressData& data, const FloorSettings& settings);

/// The floor back from a fitting record. Normal rooms get their own template back; shrine, chest and boss
/// rooms get a fresh random one of their kind, drawn in cell order. `rooms` holds the cells with a room or
/// the stairs, in cell order.
Floor RestoreFloor(const SProgressData& data, const FloorSettings& settings, Chance& chance);

}  // namespace run
