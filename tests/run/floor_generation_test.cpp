/*
 * Tests the generator that lays out a floor as rooms on a grid joined by doors. A FloorRun carries
 * the floor number and the stock of unused normal templates from one floor to the next.
 * CreateFloor makes one attempt and may return nothing, while GenerateFloor hands back a finished
 * floor. The small cases script their rolls with FixedChance and check exact results; the large
 * ones use seeded random numbers and check rules that must hold whatever is rolled, walking the
 * doors with Reachable.
 */
#include "run/floor_generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <stdexcept>

#include "engine/time/random.h"
#include "fixed_chance.h"
#include "run/chance.h"
#include "run/progress_data.h"

namespace {

using run::Floor;
using run::FloorRun;
using run::FloorSettings;
using testing_run::FixedChance;

// Settings that work, from which a test changes just what it is about. The shrine list counts
// rooms from 1, so {3} makes the third room the shrine. Twenty normal templates cover a run: each
// of the four floors takes 4, which makes 16.
FloorSettings Chapter() {
    FloorSettings settings;
    settings.nBuffMapIndexList = {3};
    settings.normalTemplates = 20;
    settings.finalBossTemplates = 2;
    settings.buffTemplates = 2;
    settings.chestTemplates = 2;
    return settings;
}

/// The cells reachable from the start cell through doors, checking that every door has its pair.
std::set<int> Reachable(const FloorSettings& settings, const Floor& floor) {
    const int x = settings.mapArrayXSize;
    std::set<int> seen = {floor.nStartRoomIndex};
    std::vector<int> open = {floor.nStartRoomIndex};
    while (!open.empty()) {
        const int cell = open.back();
        open.pop_back();
        const run::stRoom& room = floor.roomMap[cell];
        // Cells are numbered row by row, so one row up adds the grid width and one row down takes
        // it away.
        const std::pair<bool, int> doors[] = {{room.left, -1}, {room.right, 1}, {room.down, -x}, {room.up, x}};
        for (auto [open_, step] : doors) {
            if (!open_) {
                continue;
            }
            // Adding the step by hand would wrap around the edge: in a grid 3 wide, one left of
            // cell 3 gives 2, the far end of another row. Neighbour reports such a step as a
            // negative number.
            const int next = run::Neighbour(settings, cell, step);
            EXPECT_GE(next, 0) << "a door off the grid at cell " << cell;
            // The expectation above records a failure but does not stop, and a negative number
            // must not index roomMap.
            if (next < 0) {
                continue;
            }
            const run::stRoom& other = floor.roomMap[next];
            EXPECT_TRUE(step == -1   ? other.right
                        : step == 1  ? other.left
                        : step == -x ? other.up
                                     : other.down)
                << "the door from " << cell << " to " << next << " has no pair";
            // Only a cell seen for the first time is queued, so a ring of doors cannot keep the
            // walk going.
            if (seen.insert(next).second) {
                open.push_back(next);
            }
        }
    }
    return seen;
}

TEST(FloorGeneration, ScriptedDrawsGrowTheChainThenABranch) {
    FloorSettings settings = Chapter();
    FloorRun run = FloorRun::Start(settings);
    // Start cell 0 with normal template 5; up, right, up, left (chest), up (stairs); then the side rooms
    // from the first room on: cell 0 grows none, cell 3 has no free side, cell 4 grows down.
    FixedChance chance({0, 5, 1, 0, 0, 1, 2, 17, 0, 0, 0, 0, 2, 1, 0});
    const std::optional<Floor> floor = run::CreateFloor(settings, run, chance);
    ASSERT_TRUE(floor.has_value());
    EXPECT_EQ(chance.Used(), 15u);
    // Three cells a row, lowest row first. A normal room holds its template plus one, -1 is the
    // shrine, -2 the chest, and 0 an empty cell or, at cell 9, the stairs. A roll picks a position
    // in the remaining stock: with templates 5 and 0 gone, roll 17 finds template 19, shown as 20.
    const std::vector<int> codes = {6, 2, 0, 1, -1, 0, -2, 20, 0, 0, 0, 0};
    EXPECT_EQ(floor->mapIndex, codes);
    // The main route in order, ending with the stairs at 9, then the side room at 1.
    EXPECT_EQ(floor->rooms, (std::vector<int>{0, 3, 4, 7, 6, 9, 1}));
    EXPECT_EQ(floor->bossRoomIdx, 6);
    EXPECT_EQ(floor->stairIdx, 9);
    EXPECT_EQ(floor->roomMap[4].nTemplate, 1);   // the second shrine
    EXPECT_EQ(floor->roomMap[9].nTemplate, -1);  // the stairs have none
    EXPECT_TRUE(floor->roomMap[4].down && floor->roomMap[1].up);
    EXPECT_TRUE(floor->roomMap[7].left && floor->roomMap[6].right);
    // Cells 0 and 1 touch, but room 1 grew from room 4. Neighbouring rooms get no door merely for
    // lying side by side.
    EXPECT_FALSE(floor->roomMap[0].right);
    EXPECT_EQ(run.nCurrentFloorNum, 1);
    // Cells 0, 3, 7 and 1 used up four of the 20 normal templates; the shrine and the chest do not
    // draw on this stock.
    EXPECT_EQ(run.copyMap.size(), 16u);
    for (int used : {5, 0, 19, 1}) {
        EXPECT_EQ(std::count(run.copyMap.begin(), run.copyMap.end(), used), 0) << used;
    }
}

TEST(FloorGeneration, ADeadEndAbandonsTheFloorAndGivesTheTemplatesBack) {
    FloorSettings settings = Chapter();
    settings.mapArrayXSize = 3;
    settings.mapArrayYSize = 1;
    settings.mainRouteLength = 3;
    settings.roomPerFloor = 3;
    settings.nBuffMapIndexList = {};
    settings.normalTemplates = 3;
    FloorRun run = FloorRun::Start(settings);
    // Start in the middle, grow left into the corner (the chest room): the chain is stuck.
    FixedChance chance({1, 0, 0, 1});
    EXPECT_FALSE(run::CreateFloor(settings, run, chance).has_value());
    EXPECT_EQ(chance.Used(), 4u);
    EXPECT_EQ(run.nCurrentFloorNum, 0);
    // The stock began as 0, 1, 2 and roll 0 took template 0 for the start room. Giving it back
    // puts it at the end, so nothing is lost, but the same roll would now find another template.
    EXPECT_EQ(run.copyMap, (std::vector<int>{1, 2, 0}));
}

TEST(FloorGeneration, TheStartRoomIsAShrineWhenTheFirstOrdinalIsOne) {
    FloorSettings settings = Chapter();
    settings.nBuffMapIndexList = {1};
    FloorRun run = FloorRun::Start(settings);
    engine::Random random(7);
    run::RandomChance chance(random);
    const Floor floor = run::GenerateFloor(settings, run, chance);
    EXPECT_EQ(floor.mapIndex[floor.nStartRoomIndex], run::kCellBuff);
}

TEST(FloorGeneration, SettingsThatCannotMakeAFloorAreRefused) {
    auto with = [](auto change) {
        FloorSettings settings = Chapter();
        change(settings);
        return settings;
    };
    // Each entry breaks one setting. Thirteen rooms do not fit the 12 cells of the grid, and a
    // missing final boss template is refused on the first floor already, although only the last
    // floor uses one.
    const FloorSettings refused[] = {
        with([](FloorSettings& s) { s.mapArrayXSize = 0; }),  with([](FloorSettings& s) { s.mainRouteLength = 2; }),
        with([](FloorSettings& s) { s.roomPerFloor = 13; }),  with([](FloorSettings& s) { s.normalTemplates = 0; }),
        with([](FloorSettings& s) { s.chestTemplates = 0; }), with([](FloorSettings& s) { s.finalBossTemplates = 0; }),
        with([](FloorSettings& s) { s.buffTemplates = 0; }),
    };
    for (const FloorSettings& settings : refused) {
        FloorRun run = FloorRun::Start(settings);
        // The empty list shows that the settings are refused before anything is rolled.
        FixedChance chance({});
        EXPECT_THROW(run::CreateFloor(settings, run, chance), std::invalid_argument);
    }
}

TEST(FloorGeneration, AThousandRunsOfFourFloors) {
    const FloorSettings settings = Chapter();
    int mostAttempts = 0;
    const auto began = std::chrono::steady_clock::now();
    for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
        engine::Random random(seed);
        run::RandomChance chance(random);
        FloorRun run = FloorRun::Start(settings);
        // Kept across all floors of one run, because a normal template must not come twice in a
        // run.
        std::set<int> templatesUsed;
        for (int floorNum = 1; floorNum <= settings.nMaxFloorNum; ++floorNum) {
            int attempts = 1;
            std::optional<Floor> made;
            // A failed attempt keeps the floor number and returns its templates, so the same run
            // can be passed in again. The random source has moved on, which gives the next attempt
            // other rolls.
            while (!(made = run::CreateFloor(settings, run, chance))) {
                ++attempts;
                ASSERT_LT(attempts, 1000) << "seed " << seed;
            }
            mostAttempts = std::max(mostAttempts, attempts);
            const Floor& floor = *made;
            ASSERT_EQ(run.nCurrentFloorNum, floorNum);
            EXPECT_EQ(floor.rooms.size(), 7u) << "seed " << seed;
            int shrines = 0;
            int chests = 0;
            int bosses = 0;
            for (int cell = 0; cell < settings.CellCount(); ++cell) {
                const int code = floor.mapIndex[cell];
                const bool room = std::find(floor.rooms.begin(), floor.rooms.end(), cell) != floor.rooms.end();
                // The stairs carry code 0 just like an empty cell, so only stairIdx tells them
                // apart.
                EXPECT_EQ(room, code != 0 || cell == floor.stairIdx) << "seed " << seed << " cell " << cell;
                shrines += code == run::kCellBuff;
                chests += code == run::kCellChest;
                bosses += code == run::kCellFinalBoss;
                if (code > 0) {
                    EXPECT_TRUE(templatesUsed.insert(code).second) << "seed " << seed << " repeats " << code;
                }
            }
            EXPECT_EQ(shrines, 1) << "seed " << seed;
            EXPECT_EQ(bosses, floorNum == settings.nMaxFloorNum ? 1 : 0) << "seed " << seed;
            // The last floor has the final boss in place of the chest, so the two counts are
            // opposites.
            EXPECT_EQ(chests, floorNum == settings.nMaxFloorNum ? 0 : 1) << "seed " << seed;
            EXPECT_EQ(floor.mapIndex[floor.stairIdx], 0);
            // The main route is stored first: places 0 to 5 run from the start room to the stairs,
            // and side rooms follow.
            EXPECT_EQ(floor.rooms[4], floor.bossRoomIdx);
            EXPECT_EQ(floor.rooms[5], floor.stairIdx);
            // Every room, the stairs included, is reachable from the start through doors.
            const std::set<int> reachable = Reachable(settings, floor);
            // Equal sets prove two things: no room is cut off, and no door leads to a cell that is
            // not a room.
            EXPECT_EQ(reachable, std::set<int>(floor.rooms.begin(), floor.rooms.end())) << "seed " << seed;
            // Only the stairs open from the chest or boss room, and nothing from the stairs.
            const run::stRoom& stairs = floor.roomMap[floor.stairIdx];
            EXPECT_EQ(stairs.up + stairs.down + stairs.left + stairs.right, 1) << "seed " << seed;
            const run::stRoom& boss = floor.roomMap[floor.bossRoomIdx];
            // One door comes in from the route and one goes out to the stairs; a third would mean
            // that a side room grew from here.
            EXPECT_EQ(boss.up + boss.down + boss.left + boss.right, 2) << "seed " << seed;
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    RecordProperty("most_attempts_for_a_floor", mostAttempts);
    // The timing is only reported, and no check depends on it. The 4000 is written out by hand as
    // 1000 seeds of four floors, so it must change along with either number.
    std::printf("4000 floors in %.1f ms; at most %d attempts for one floor\n", ms, mostAttempts);
}

TEST(FloorGeneration, ASeedGivesTheSameRun) {
    const FloorSettings settings = Chapter();
    // Builds the random source and the run anew on each call, so the seed is the only difference
    // between two results.
    auto makeRun = [&](std::uint64_t seed) {
        engine::Random random(seed);
        run::RandomChance chance(random);
        FloorRun run = FloorRun::Start(settings);
        std::vector<run::SProgressData> floors;
        for (int i = 0; i < settings.nMaxFloorNum; ++i) {
            const Floor floor = run::GenerateFloor(settings, run, chance);
            floors.push_back(run::MakeProgressData(floor, run, floor.nStartRoomIndex, {floor.nStartRoomIndex}));
        }
        return floors;
    };
    EXPECT_EQ(makeRun(42), makeRun(42));
    // Without this, a generator that ignored its seed would pass the line above.
    EXPECT_NE(makeRun(42), makeRun(43));
}

}  // namespace
