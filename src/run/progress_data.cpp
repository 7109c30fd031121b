/*
 * Flattens the floor being played into a save record, checks such a record against the loaded room
 * templates, and rebuilds the floor from it. The per-room values are kept as parallel lists in
 * which the position is the cell number. RestoreFloor indexes these lists without checks, so a
 * record must first pass ProgressDataMisfit with the same settings.
 */
#include "run/progress_data.h"

#include <fmt/format.h>

#include "engine/storage/save_codec.h"
#include "run/chance.h"
#include "run/encounter_buff_table.h"

namespace run {

namespace {

bool OnGrid(int cell, int cells) {
    return cell >= 0 && cell < cells;
}

int TemplatesOfKind(const FloorSettings& settings, int code) {
    switch (code) {
        case kCellBuff:
            return settings.buffTemplates;
        case kCellChest:
            return settings.chestTemplates;
        case kCellFinalBoss:
            return settings.finalBossTemplates;
        default:
            // Zero for any other code, which makes the check for loaded templates refuse negative
            // codes that have no kind here.
            return 0;
    }
}

}  // namespace

void SProgressData::Describe(engine::SaveRecord<SProgressData>& record) {
    record.Field("mapDataNum", &SProgressData::mapDataNum);
    record.Field("up", &SProgressData::up);
    record.Field("down", &SProgressData::down);
    record.Field("left", &SProgressData::left);
    record.Field("right", &SProgressData::right);
    record.Field("mCopyMap", &SProgressData::mCopyMap);
    record.Field("mCurrentFloorNum", &SProgressData::mCurrentFloorNum);
    record.Field("mCurrentRoomIndex", &SProgressData::mCurrentRoomIndex);
    record.Field("mRoute", &SProgressData::mRoute);
    record.Field("mBossRoomIdx", &SProgressData::mBossRoomIdx);
    record.Field("mStairIdx", &SProgressData::mStairIdx);
    record.Field("mCurrentHp", &SProgressData::mCurrentHp);
    record.Field("mEquipedSkills", &SProgressData::mEquipedSkills);
    record.Field("mEncounterBuffs", &SProgressData::mEncounterBuffs);
}

SProgressData MakeProgressData(const Floor& floor, const FloorRun& run, int nCurrentRoomIndex,
                               const std::vector<int>& route) {
    // Hit points, skills and encounter buffs are not set here; they keep their defaults until the
    // caller fills them in.
    SProgressData data;
    data.mapDataNum = floor.mapIndex;
    // The rooms are visited in cell order, so entry n of each of the four lists belongs to cell n.
    for (const stRoom& room : floor.roomMap) {
        data.up.push_back(room.up);
        data.down.push_back(room.down);
        data.left.push_back(room.left);
        data.right.push_back(room.right);
    }
    data.mCopyMap = run.copyMap;
    data.mCurrentFloorNum = run.nCurrentFloorNum;
    data.mCurrentRoomIndex = nCurrentRoomIndex;
    data.mRoute = route;
    data.mBossRoomIdx = floor.bossRoomIdx;
    data.mStairIdx = floor.stairIdx;
    return data;
}

// Returns the first misfit found as a message, or nullopt when the record can be restored. The
// order matters: the sizes are compared first because the later checks index the lists by cell.
std::optional<std::string> ProgressDataMisfit(const SProgressData& data, const FloorSettings& settings) {
    const int cells = settings.CellCount();
    const auto size = static_cast<std::size_t>(cells);
    if (data.mapDataNum.size() != size || data.up.size() != size || data.down.size() != size ||
        data.left.size() != size || data.right.size() != size) {
        return fmt::format("the floor is not of {} x {} cells", settings.mapArrayXSize, settings.mapArrayYSize);
    }
    for (int cell = 0; cell < cells; ++cell) {
        const int code = data.mapDataNum[cell];
        // Positive codes are template numbers counted from 1. With 12 normal rooms loaded, code 12
        // is the last one accepted and 13 is refused.
        if (code > settings.normalTemplates) {
            return fmt::format("cell {} names normal room {}, and {} are loaded", cell, code, settings.normalTemplates);
        }
        // kCellFinalBoss is the lowest code accepted, so anything below it is unknown.
        if (code < kCellFinalBoss) {
            return fmt::format("cell {} has the unknown code {}", cell, code);
        }
        if (code < 0 && TemplatesOfKind(settings, code) < 1) {
            return fmt::format("cell {} is a room of code {}, and none of its kind is loaded", cell, code);
        }
    }
    for (int index : data.mCopyMap) {
        if (index < 0 || index >= settings.normalTemplates) {
            // This list counts from 0 while the cells count from 1. The message adds 1 so that
            // both name a room alike: index 3 is reported as room 4.
            return fmt::format("the unused rooms name room {}, and {} are loaded", index + 1, settings.normalTemplates);
        }
    }
    if (data.mCurrentFloorNum < 1 || data.mCurrentFloorNum > settings.nMaxFloorNum) {
        return fmt::format("floor {} of a run of {}", data.mCurrentFloorNum, settings.nMaxFloorNum);
    }
    if (!OnGrid(data.mStairIdx, cells) || !OnGrid(data.mBossRoomIdx, cells)) {
        return fmt::format("the stairs (cell {}) or the chest or boss room (cell {}) is off the floor", data.mStairIdx,
                           data.mBossRoomIdx);
    }
    if (!OnGrid(data.mCurrentRoomIndex, cells) ||
        (data.mapDataNum[data.mCurrentRoomIndex] == kCellEmpty && data.mCurrentRoomIndex != data.mStairIdx)) {
        return fmt::format("the room entered, cell {}, holds no room", data.mCurrentRoomIndex);
    }
    for (int cell : data.mRoute) {
        if (!OnGrid(cell, cells)) {
            return fmt::format("the route passes cell {}, off the floor", cell);
        }
    }
    // A hero restored with 0 hit points would be dead on entry, and CPlayerHealth ignores hits at
    // 0.
    if (data.mCurrentHp < 1) {
        return fmt::format("the player character enters with {} hit points", data.mCurrentHp);
    }
    for (int buff : data.mEncounterBuffs) {
        if (buff < 0 || buff >= kBuffKindCount) {
            return fmt::format("the buffs taken hold the unknown kind {}", buff);
        }
    }
    return std::nullopt;
}

Floor RestoreFloor(const SProgressData& data, const FloorSettings& settings, Chance& chance) {
    Floor floor;
    floor.mapIndex = data.mapDataNum;
    floor.roomMap.resize(data.mapDataNum.size());
    for (std::size_t cell = 0; cell < data.mapDataNum.size(); ++cell) {
        stRoom& room = floor.roomMap[cell];
        const int code = data.mapDataNum[cell];
        if (code > 0) {
            // Back from counting from 1 to an index: code 5 is template 4. An empty cell keeps the
            // default of stRoom.
            room.nTemplate = code - 1;
        } else if (code < 0) {
            // The record keeps only the kind of a special room, so its template is drawn anew and
            // may differ from the one seen before. Three chest templates give a roll from 0 to 2.
            // At least one must be loaded, or the upper end would be -1.
            room.nTemplate = chance.Roll(0, TemplatesOfKind(settings, code) - 1);
        }
        room.up = data.up[cell];
        room.down = data.down[cell];
        room.left = data.left[cell];
        room.right = data.right[cell];
        // The stairs' cell joins the list even when its code is empty, in line with what
        // ProgressDataMisfit accepts. The list comes out in ascending cell order.
        if (code != kCellEmpty || static_cast<int>(cell) == data.mStairIdx) {
            floor.rooms.push_back(static_cast<int>(cell));
        }
    }
    // The route begins at the floor's first room: for a route of 4, 5, 9 the start is cell 4. With
    // no route yet, the room being entered is the start.
    floor.nStartRoomIndex = data.mRoute.empty() ? data.mCurrentRoomIndex : data.mRoute.front();
    floor.bossRoomIdx = data.mBossRoomIdx;
    floor.stairIdx = data.mStairIdx;
    return floor;
}

}  // namespace run
