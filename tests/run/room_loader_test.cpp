/*
 * These tests write small rooms as text, parse them and check the result cell by cell, then feed
 * in faulty text and compare the error. Room() supplies the header and legend, so a case spells
 * out just its drawing, and kSmall is the sound drawing that several tests share. The text goes
 * through ParseRoom into a MapData, which RoomProblems judges for playability and
 * CMap::FindSummonablePos searches for a free spot. Parsing and judging are separate steps: a room
 * can parse without error and still be reported as unplayable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../core/game_fixture.h"
#include "core/csv_reader.h"
#include "run/map.h"
#include "run/room_loader.h"

using run::CMap;
using run::MapData;

namespace {

std::string Room(const std::string& type, const std::string& rows, const std::string& extraLegend = "") {
    return "# a test room\ntype " + type +
           "\nlegend\n  # wall\n  . plane\n  ~ water\n  r obstacle 2\n  @ start\n  s enemy Slime\n  v enemy Bat\n" +
           extraLegend + "map\n" + rows;
}

// Counted from 0, character i of text row r becomes column 6 + i and row 17 - r once the border is
// on. The '@' is character 3 of text row 4, hence cell (9, 13).
const std::string kSmall =
    "######\n"
    "#s..v#\n"
    "#....#\n"
    "#.r.~#\n"
    "#..@.#\n"
    "######\n";

TEST(RoomLoading, TheDrawingGetsItsBorderAndItsPointsStandOnTheirCells) {
    const MapData room = run::ParseRoom(Room("NORMAL", kSmall), "Prefabs/Map/Ch01/Ch01_07.txt");
    EXPECT_EQ(room.name, "Ch01_07");
    EXPECT_EQ(room.roomType, MapData::ERoomType::NORMAL);
    // The border adds 6 columns on either side and 12 rows above and below. These checks are fatal
    // because the loops and the flat index further down rely on the sizes.
    ASSERT_EQ(room.maxSizeX, 6 + 12);
    ASSERT_EQ(room.maxSizeY, 6 + 24);
    EXPECT_EQ(room.padding, glm::vec2(6, 12));
    // The border is scenery all round.
    for (int column = 0; column < room.maxSizeX; ++column) {
        EXPECT_EQ(room.TileAt(column, 0), static_cast<int>(CMap::ETile::wall));
        EXPECT_EQ(room.TileAt(column, 11), static_cast<int>(CMap::ETile::wall));
        EXPECT_EQ(room.TileAt(column, room.maxSizeY - 1), static_cast<int>(CMap::ETile::wall));
    }
    for (int row = 0; row < room.maxSizeY; ++row) {
        // Columns 5 and 12 are the border columns that touch the drawing, which itself fills
        // columns 6 to 11.
        EXPECT_EQ(room.TileAt(5, row), static_cast<int>(CMap::ETile::wall));
        EXPECT_EQ(room.TileAt(12, row), static_cast<int>(CMap::ETile::wall));
    }
    // The drawing's bottom row is row 12, the first above the border; its top row the highest.
    EXPECT_EQ(room.TileAt(9, 13), static_cast<int>(CMap::ETile::plane));  // the start point's cell
    EXPECT_EQ(room.TileAt(8, 14), static_cast<int>(CMap::ETile::obstacle));
    // The obstacle map is flat, one row after another, so the cell is 14 * 18 + 8 = 260. The 2 is
    // the number from the legend line "r obstacle 2".
    EXPECT_EQ(room.obstacleMap[static_cast<std::size_t>(14 * room.maxSizeX + 8)], 2);
    EXPECT_EQ(room.TileAt(10, 14), static_cast<int>(CMap::ETile::water));
    // Cell centres in room coordinates: (column - 18 / 2 + 0.5, row - 30 / 2 + 0.5).
    EXPECT_EQ(room.startPos, glm::vec2(0.5f, -1.5f));
    ASSERT_EQ(room.enemyNames, (std::vector<std::string>{"Slime", "Bat"}));
    // The 's' stands in column 7, row 16: 7 - 9 + 0.5 = -1.5 and 16 - 15 + 0.5 = 1.5. Names and
    // positions are parallel lists in reading order.
    EXPECT_EQ(room.enemyPos[0], glm::vec2(-1.5f, 1.5f));
    EXPECT_EQ(room.enemyPos[1], glm::vec2(1.5f, 1.5f));
    EXPECT_EQ(room.TileAt(7, 16), static_cast<int>(CMap::ETile::plane)) << "a spawn point stands on floor";
    EXPECT_EQ(run::RoomCellIndex(room, room.startPos), 13 * room.maxSizeX + 9);
    // The corners leave the border out: the 6 x 6 drawing, centred on the origin, reaches from -3
    // to 3 on both axes.
    EXPECT_EQ(room.topLeft, glm::vec2(-3, 3));
    EXPECT_EQ(room.bottomRight, glm::vec2(3, -3));
}

TEST(RoomLoading, AFaultNamesTheFileTheLineAndTheColumn) {
    const std::string file = "Prefabs/Map/Ch01/Ch01_03.txt";
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        // The drawing starts on line 11; 'X' is in its third row, fourth column.
        {Room("NORMAL", "#####\n#s.v#\n#.rX#\n#.@.#\n#####\n"), file + ":14:4: 'X' is not in the legend"},
        {Room("NORMAL", "#####\n#s.v#\n#.r#\n#.@.#\n#####\n"),
         file + ":14:5: the row is 4 characters wide, the first row 5"},
        {Room("HALL", kSmall), file + ":2:6: the room type \"HALL\" is none of NORMAL, BOSS, BUFF, CHEST"},
        {Room("NORMAL", kSmall, "  q lava\n"), file + ":11:3: \"lava\" is no kind"},
        {Room("NORMAL", kSmall, "  s plane\n"), file + ":11:3: 's' is in the legend twice"},
        {Room("NORMAL", kSmall, "  o obstacle rock\n"), file + ":11:1: the obstacle tile \"rock\" is not a number"},
        {Room("NORMAL", "#####\n#@.@#\n#####\n"), file + ":13:4: a second start point"},
        {"type NORMAL\nlegend\n  . plane\n", file + ":3:1: the room has no drawing"},
    };
    for (const Case& fault : cases) {
        try {
            run::ParseRoom(fault.text, file);
            // Without this a text that parses cleanly would let its case pass unnoticed.
            ADD_FAILURE() << "no error for: " << fault.message;
        } catch (const core::DataError& error) {
            // Starting rfind at 0 lets it match just at the beginning, so this is a prefix test
            // and the error may go on after the expected part.
            EXPECT_EQ(std::string(error.what()).rfind(fault.message, 0), 0u) << error.what();
        }
    }
}

TEST(RoomLoading, AFolderLoadsInFileNameOrderAndOnlyItsRooms) {
    testing_game::TempFolder assets;
    // Written out of order on purpose, so the sorted result has to come from the loader. Digits
    // sort before letters, which puts the boss room after Ch01_10.
    for (const char* name : {"Ch01_10", "Ch01_Boss01", "Ch01_02", "Ch01_01"}) {
        testing_game::WriteText(assets.Path() / "Prefabs/Map/Ch01" / (std::string(name) + ".txt"),
                                Room(std::string(name).find("Boss") != std::string::npos ? "BOSS" : "NORMAL", kSmall));
    }
    testing_game::WriteText(assets.Path() / "Prefabs/Map/Ch01/notes.md", "not a room");
    engine::Resources resources(assets.Path());
    std::vector<std::string> names;
    for (const MapData& room : run::LoadRoomFolder(resources, "Prefabs/Map/Ch01")) {
        names.push_back(room.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Ch01_01", "Ch01_02", "Ch01_10", "Ch01_Boss01"}));

    // The '?' has no legend entry. One faulty room makes the whole folder fail to load instead of
    // being skipped.
    testing_game::WriteText(assets.Path() / "Prefabs/Map/Ch01/Ch01_03.txt", Room("NORMAL", "#?#\n"));
    engine::Resources again(assets.Path());
    EXPECT_THROW(run::LoadRoomFolder(again, "Prefabs/Map/Ch01"), core::DataError);
}

TEST(RoomContent, ARoomMustBeEnclosedRoomyAndReachable) {
    struct Case {
        const char* what;
        std::string type;
        std::string rows;
        std::string problem;  // empty: none
    };
    // Each faulty drawing breaks one rule and keeps the others, since the check below wants
    // exactly one problem. The cut-off slime, for example, sits in a corner with water beside it,
    // below it and diagonally between, while the start side still offers a 3 x 2 block.
    const std::vector<Case> cases = {
        {"a good room", "NORMAL", kSmall + "", ""},
        {"open at the top", "NORMAL", "##.##\n#s.v#\n#...#\n#.@.#\n#####\n", "open at drawing column 3, row 1"},
        {"a slime behind water", "NORMAL", "#######\n#s~...#\n#~~...#\n#...@.#\n#######\n", "the Slime at"},
        {"no 3 x 2 block", "NORMAL", "#####\n#.#.#\n#.@.#\n#####\n", "no 3 x 2 block"},
        {"a shrine room without its shrine", "BUFF", kSmall + "", "without its point"},
        {"no start", "NORMAL", "#####\n#...#\n#...#\n#####\n", "no start point"},
    };
    for (const Case& c : cases) {
        const MapData room = run::ParseRoom(Room(c.type, c.rows), std::string(c.what) + ".txt");
        const std::vector<std::string> problems = run::RoomProblems(room);
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems.front());
        } else {
            ASSERT_EQ(problems.size(), 1u) << c.what;
            EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
        }
    }
}

TEST(SummonSpot, AcceptsOnlyACellWithPlainFloorAroundItAndBelowIt) {
    // Row 13 (the drawing's bottom floor row) is open floor; above it the obstacle breaks the block.
    const MapData room = run::ParseRoom(Room("NORMAL",
                                             "#######\n"
                                             "#..r..#\n"
                                             "#.....#\n"
                                             "#..@..#\n"
                                             "#######\n"),
                                        "spots.txt");
    std::vector<int> draws;
    // Stands in for the random source: it hands out the queued numbers in order, column before
    // row, and falls back to the low bound once the queue is empty. It holds draws by reference,
    // so the queue can be filled after this point.
    auto scripted = [&draws](int low, int high) {
        EXPECT_LE(low, high);
        const int value = draws.empty() ? low : draws.front();
        if (!draws.empty()) {
            draws.erase(draws.begin());
        }
        EXPECT_GE(value, low);
        EXPECT_LE(value, high);
        return value;
    };
    // Column 9 row 15 has the rock beside it; column 9 row 14 stands on row 13: all plain.
    draws = {9, 15, 9, 14};
    glm::vec2 spot;
    ASSERT_TRUE(CMap::FindSummonablePos(room, scripted, spot));
    // The room is 7 + 12 = 19 by 5 + 24 = 29 cells and the halves round down to 9 and 14, so the
    // spot is (0.5, 0.5).
    EXPECT_EQ(spot, glm::vec2(9 - room.maxSizeX / 2 + 0.5f, 14 - room.maxSizeY / 2 + 0.5f));
    // An empty queue shows that the first pair was turned down and the second one used.
    EXPECT_TRUE(draws.empty());
    // The draws stay inside the margin: columns 6 to 12, rows 12 to 16.
    int calls = 0;
    auto bounds = [&calls](int low, int high) {
        ++calls;
        EXPECT_TRUE((low == 6 && high == 12) || (low == 12 && high == 16)) << low << ".." << high;
        return low;  // the corner: wall, never accepted
    };
    // Since the same wall corner comes back on every draw, the search has to give up by itself
    // rather than loop for ever.
    EXPECT_FALSE(CMap::FindSummonablePos(room, bounds, spot));
    EXPECT_EQ(calls, 20000) << "10000 tries, two draws each";
}

}  // namespace
