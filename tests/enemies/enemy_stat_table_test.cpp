/*
 * Checks that the enemy stat table is read into rows keyed by name, and that a bad row raises an
 * error saying where it is. Each case rewrites the same file and reads it again.
 */
#include <gtest/gtest.h>

#include "core/csv_reader.h"
#include "core/game_fixture.h"
#include "enemies/enemy_manager.h"

namespace {

class EnemyStatTable : public testing_game::GameFixture {};

TEST_F(EnemyStatTable, ATableReadsByNameAndABrokenOneNamesTheFileLineAndColumn) {
    WriteAsset("CSV/EnemyStat.csv", "NAME,ELEMENT,MAXHP,ATK,MOVESPEED\nSlime,3,120,40,2.2\nBat,5,90,30,4\n");
    const auto stats = enemies::CEnemyManager::ReadTables(resources);
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats.at("Slime").nMaxHp, 120);
    EXPECT_EQ(stats.at("Slime").nElement, 3);
    EXPECT_EQ(stats.at("Bat").fMoveSpeed, 4.0f) << "a whole speed is a speed too";

    struct Case {
        const char* row;
        const char* message;
    };
    const Case cases[] = {
        {"Bat,5,90.5,30,4", "line 3, column MAXHP"},
        {"Bat,5,90,30,fast", "line 3, column MOVESPEED"},
        {"Bat,6,90,30,4", "line 3, column ELEMENT"},
        {"Bat,5,-90,30,4", "line 3, column MAXHP"},
        {"Slime,5,90,30,4", "line 3, column NAME: \"Slime\" has a row already"},
        {"Bat,5,90", "line 3, column ATK"},
    };
    for (const Case& c : cases) {
        WriteAsset("CSV/EnemyStat.csv",
                   std::string("NAME,ELEMENT,MAXHP,ATK,MOVESPEED\nSlime,3,120,40,2.2\n") + c.row + "\n");
        try {
            enemies::CEnemyManager::ReadTables(resources);
            // Records the failure without leaving the test, so the remaining rows are still tried.
            ADD_FAILURE() << c.row << " was accepted";
        } catch (const core::DataError& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("CSV/EnemyStat.csv: ") + c.message), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
