/*
 * Builds one floor from a fixed seed, packs it into a saved record, and checks that the record
 * restores to the same floor and that damaged or ill-fitting records are refused. Chapter supplies
 * the template counts; Stored generates the floor, packs it and adds hit points, skills and buffs.
 * The refusal test leans on the restore test, which shows that the undamaged record fits the same
 * settings.
 */
#include "run/progress_data.h"

#include <gtest/gtest.h>

#include "engine/time/random.h"
#include "fixed_chance.h"
#include "run/chance.h"

namespace {

using run::FloorSettings;
using run::SProgressData;

FloorSettings Chapter() {
    FloorSettings settings;
    settings.nBuffMapIndexList = {3};
    settings.normalTemplates = 20;
    settings.finalBossTemplates = 2;
    settings.buffTemplates = 3;
    settings.chestTemplates = 2;
    return settings;
}

// Returns a record of a run standing in the floor's second room, with the first two rooms as its
// route. The seed is fixed, so equal settings give the same floor on each call. Pass made to get
// the generated floor for comparison; null skips that.
SProgressData Stored(const FloorSettings& settings, run::Floor* made = nullptr) {
    engine::Random random(5);
    run::RandomChance chance(random);
    run::FloorRun run = run::FloorRun::Start(settings);
    const run::Floor floor = run::GenerateFloor(settings, run, chance);
    SProgressData data = run::MakeProgressData(floor, run, floor.rooms[1], {floor.rooms[0], floor.rooms[1]});
    data.mCurrentHp = 640;
    data.mEquipedSkills = {110, 0, 130};
    data.mEncounterBuffs = {0, 8};
    if (made != nullptr) {
        *made = floor;
    }
    return data;
}

TEST(ProgressData, ANewRecordHasNoFloorYet) {
    const SProgressData fresh;
    EXPECT_TRUE(fresh.mapDataNum.empty());
    EXPECT_EQ(fresh.mBossRoomIdx, -1);
    EXPECT_EQ(fresh.mStairIdx, -1);
    EXPECT_EQ(fresh.mCurrentFloorNum, 0);
    // It is no run to restore.
    EXPECT_TRUE(run::ProgressDataMisfit(fresh, Chapter()).has_value());
}

TEST(ProgressData, AStoredFloorComesBackWithFreshTemplatesForTheSpecialRooms) {
    const FloorSettings settings = Chapter();
    run::Floor floor;
    const SProgressData data = Stored(settings, &floor);
    EXPECT_EQ(run::ProgressDataMisfit(data, settings), std::nullopt);
    // Three special rooms (shrine, chest, stairs has none): one draw each for the shrine and the chest.
    testing_run::FixedChance chance({1, 1});
    const run::Floor back = run::RestoreFloor(data, settings, chance);
    EXPECT_EQ(chance.Used(), 2u);
    EXPECT_EQ(back.mapIndex, floor.mapIndex);
    EXPECT_EQ(back.bossRoomIdx, floor.bossRoomIdx);
    EXPECT_EQ(back.stairIdx, floor.stairIdx);
    EXPECT_EQ(back.nStartRoomIndex, floor.nStartRoomIndex);
    // The restored floor lists its rooms in ascending cell order, while the generated one may not,
    // so a sorted copy is compared.
    std::vector<int> rooms = floor.rooms;
    std::sort(rooms.begin(), rooms.end());
    EXPECT_EQ(back.rooms, rooms);
    for (std::size_t cell = 0; cell < floor.roomMap.size(); ++cell) {
        const run::stRoom& a = floor.roomMap[cell];
        const run::stRoom& b = back.roomMap[cell];
        EXPECT_EQ(std::tie(a.up, a.down, a.left, a.right), std::tie(b.up, b.down, b.left, b.right)) << cell;
        // Cells above 0 keep the template stored in the record. The shrine and chest get a fresh
        // draw on restoring, so their templates may differ and are not compared.
        if (floor.mapIndex[cell] > 0) {
            EXPECT_EQ(b.nTemplate, a.nTemplate) << cell;
        }
    }
    EXPECT_EQ(back.roomMap[floor.bossRoomIdx].nTemplate, 1);
}

TEST(ProgressData, ARecordThatDoesNotFitTheLoadedRoomsIsRefused) {
    const FloorSettings settings = Chapter();
    const SProgressData good = Stored(settings);
    // Each case changes either the record or the settings it is checked against, so a refusal can
    // be traced to one cause. The lambdas capture nothing, as a plain function pointer requires,
    // and get the settings as an argument instead.
    struct Case {
        const char* what;
        void (*damage)(SProgressData&, const FloorSettings&);
        FloorSettings settings;
    };
    auto fewerNormal = settings;
    fewerNormal.normalTemplates = 3;
    auto noShrines = settings;
    noShrines.buffTemplates = 0;
    auto otherGrid = settings;
    otherGrid.mapArrayXSize = 4;
    const Case cases[] = {
        {"fewer normal rooms loaded", [](SProgressData&, const FloorSettings&) {}, fewerNormal},
        {"no shrine loaded", [](SProgressData&, const FloorSettings&) {}, noShrines},
        {"another grid", [](SProgressData&, const FloorSettings&) {}, otherGrid},
        {"past the last floor", [](SProgressData& d, const FloorSettings&) { d.mCurrentFloorNum = 5; }, settings},
        {"an unknown cell code", [](SProgressData& d, const FloorSettings&) { d.mapDataNum[d.mStairIdx] = -4; },
         settings},
        {"a door array cut short", [](SProgressData& d, const FloorSettings&) { d.left.pop_back(); }, settings},
        {"an unused room not loaded", [](SProgressData& d, const FloorSettings&) { d.mCopyMap.push_back(20); },
         settings},
        {"entering an empty cell",
         [](SProgressData& d, const FloorSettings& s) {
             for (int cell = 0; cell < s.CellCount(); ++cell) {
                 // A cell of 0 holds no room, and the stairs are left out because they may not be
                 // refused for the same reason. The loop does not stop at a match, so the last
                 // such cell is used.
                 if (d.mapDataNum[cell] == 0 && cell != d.mStairIdx) {
                     d.mCurrentRoomIndex = cell;
                 }
             }
         },
         settings},
        {"stairs off the floor", [](SProgressData& d, const FloorSettings&) { d.mStairIdx = 12; }, settings},
        {"a route off the floor", [](SProgressData& d, const FloorSettings&) { d.mRoute.push_back(-1); }, settings},
        {"no hit points", [](SProgressData& d, const FloorSettings&) { d.mCurrentHp = 0; }, settings},
        {"an unknown buff", [](SProgressData& d, const FloorSettings&) { d.mEncounterBuffs.push_back(12); }, settings},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's damage out of the next.
        SProgressData data = good;
        c.damage(data, settings);
        const auto why = run::ProgressDataMisfit(data, c.settings);
        EXPECT_TRUE(why.has_value()) << c.what;
        if (why) {
            EXPECT_FALSE(why->empty()) << c.what;
        }
    }
}

}  // namespace
