/*
 * Writes small CSV tables into the test's own asset folder and checks what the game manager makes
 * of them: localised texts, upgrade prices and the refunds for taking items apart. Tests that need
 * a manager write the tables first, then start the game and fetch the instance from the world.
 * Tests of bad data call ReadTables directly on the resources, so a DataError reaches the test
 * without a game running. The last test reads the shipped table instead of a written one.
 */
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "game_fixture.h"

using core::CGameManager;

namespace {

class GameManagerTables : public testing_game::GameFixture {
protected:
    // Writes a valid set of tables; a test then overwrites or removes one of them, so that this
    // one file is the only thing that can make the outcome differ.
    void WriteTables() {
        WriteAsset("CSV/EquipReinforce.csv", "LV,GOLD,RFSTONE\nUPGRADE0,100,1\nREWARD0,50,2\n");
        WriteAsset("CSV/LocalizeTable.csv", "KEY,_KO,_EN,_TH\nOK,확인,OK,ตกลง\nNUM,007,1.50,x\n");
        WriteAsset("CSV/AchieveTable.csv", "KEY,MAX,PREVKEY,ES3KEY,AMOUNT,_KO,_EN,_TH\nK1,10,,KILL,5,a,b,c\n");
        WriteAsset("CSV/DailyQuest.csv", "KEY,MAX,_KO,_EN,_TH\nUSE_SKILL,10,a,b,c\n");
        WriteAsset("CSV/Chapter.csv", "NUM,NAME_KEY\n1,CHAPTER_NAME_1\n2,CHAPTER_NAME_2\n");
        WriteAsset("CSV/Drop.csv", "CHAPTER,COMMON_WEIGHT\n1,3\n");
    }
};

TEST_F(GameManagerTables, LocalisedTextsFollowTheLanguageAndGiveThaiItsFont) {
    WriteTables();
    StartGame();
    CGameManager& manager = CGameManager::Instance(world);
    EXPECT_EQ(&manager, &CGameManager::Instance(world)) << "a second access made a second manager";
    EXPECT_EQ(manager.GetObject().Name(), "CGameManager");
    // With localizeString still empty no column matches, and the lookup gives an empty text
    // instead of failing.
    EXPECT_EQ(manager.GetLocalize("OK", true), "");  // The language is not known yet.
    manager.localizeString = "_KO";
    EXPECT_EQ(manager.GetLocalize("OK", true), "확인");
    manager.localizeString = "_EN";
    // A cell that reads as a number comes back in its shortest form, so 1.50 loses its trailing
    // zero.
    EXPECT_EQ(manager.GetLocalize("NUM", false), "1.5");
    EXPECT_EQ(manager.GetLocalize("MISSING", true), "");
    manager.localizeString = "_TH";
    // The second argument asks for the font prefix, which Thai texts get. A missing key stays
    // empty even then, without a lone prefix.
    EXPECT_EQ(manager.GetLocalize("OK", true), manager.font_TH + "ตกลง");
    EXPECT_EQ(manager.GetLocalize("OK", false), "ตกลง");
    EXPECT_EQ(manager.GetLocalize("MISSING", true), "");
    EXPECT_EQ(manager.equipReinforceDict.at("UPGRADE0"), std::make_pair(100, 1));
    EXPECT_NE(manager.chapterData.Find(2), nullptr);
    EXPECT_EQ(manager.chapterData.InOrder().front().first, 1);
}

TEST_F(GameManagerTables, AMissingTableOrAFractionalCostStopsTheGameWithItsPlace) {
    WriteTables();
    WriteAsset("CSV/EquipReinforce.csv", "LV,GOLD,RFSTONE\nUPGRADE0,100,1.5\n");
    EXPECT_THROW(CGameManager::ReadTables(resources), core::DataError);
    std::filesystem::remove(assets.Path() / "CSV/Drop.csv");
    // The costs must be whole again here, or the fractional one could be reported in place of the
    // missing table.
    WriteAsset("CSV/EquipReinforce.csv", "LV,GOLD,RFSTONE\nUPGRADE0,100,1\n");
    try {
        CGameManager::ReadTables(resources);
        FAIL();
    } catch (const core::DataError& error) {
        EXPECT_STREQ(error.what(), "CSV/Drop.csv: the table is missing");
    }
    // Puts Drop.csv back, so the repeated UPGRADE0 row is the only fault left to report.
    WriteTables();
    WriteAsset("CSV/EquipReinforce.csv", "LV,GOLD,RFSTONE\nUPGRADE0,100,1\nUPGRADE0,120,1\n");
    try {
        CGameManager::ReadTables(resources);
        FAIL() << "a level priced twice";
    } catch (const core::DataError& error) {
        EXPECT_NE(std::string(error.what()).find("CSV/EquipReinforce.csv"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("priced twice"), std::string::npos) << error.what();
    }
}

TEST_F(GameManagerTables, UpgradesCostTheirLevelsRowAndDisassemblyGivesTheLevelsBackWithTheGradesReward) {
    WriteTables();
    // The reward row pays 0 stones, which makes the minimum of one stone visible in the cases
    // below.
    WriteAsset("CSV/EquipReinforce.csv", "LV,GOLD,RFSTONE\nUPGRADE0,100,1\nUPGRADE1,200,2\nREWARD0,50,0\n");
    StartGame();
    const CGameManager& manager = CGameManager::Instance(world);
    struct Case {
        const char* what;
        int lv, rare;
        int disassembleGold, disassembleStones, recallGold, recallStones;
    };
    // Gold is the sum of the rows below the item's level plus the reward times 3^(grade - 1):
    // level 2, grade 3 gives 100 + 200 + 50*9 = 750. The minimum of one stone applies to the
    // reward part and not to the total, so the same item gives 1 + 2 + 1 = 4 stones. A recall
    // returns the level costs alone.
    const Case cases[] = {
        {"a grade-3 item at level 2", 2, 3, 300 + 50 * 9, 3 + 1, 300, 3},
        {"a fresh grade-1 item: the reward alone, and at least one stone", 0, 1, 50, 1, 0, 0},
        {"a grade-6 item at level 1", 1, 6, 100 + 50 * 243, 1 + 1, 100, 1},
        {"levels past the table count nothing more", 5, 2, 300 + 150, 3 + 1, 300, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(manager.CalculateDisAssembleMoney(c.lv, c.rare), c.disassembleGold) << c.what;
        EXPECT_EQ(manager.CalculateDisAssembleRFStone(c.lv, c.rare), c.disassembleStones) << c.what;
        EXPECT_EQ(manager.CalculateEvolutionRecallMoney(c.lv, c.rare), c.recallGold) << c.what;
        EXPECT_EQ(manager.CalculateEvolutionRecallRFStone(c.lv, c.rare), c.recallStones) << c.what;
    }
    // Every grade and category pays the same for the same level; past the table's rows there is no price.
    EXPECT_EQ(manager.GetNeedRFMoney(1, 1, 1), 200);
    EXPECT_EQ(manager.GetNeedRFMoney(1, 6, 4), 200);
    EXPECT_EQ(manager.GetNeedRFStone(0, 2, 6), 1);
    // The table ends at UPGRADE1, so level 2 has no row; -1 marks this, since 0 would read as a
    // free upgrade.
    EXPECT_EQ(manager.GetNeedRFMoney(2, 1, 1), -1);
    EXPECT_EQ(manager.GetNeedRFStone(2, 1, 1), -1);
}

TEST(ShippedReinforceTable, PricesEveryUpgradeUpToTheTopGradesCap) {
    engine::Resources shipped{FURY_TEST_DATA_DIR};
    const auto tables = CGameManager::ReadTables(shipped);
    // Row n prices the step from level n to n + 1, so a cap of 60 needs rows 0 to 59 and no
    // UPGRADE60.
    for (int level = 0; level < 60; ++level) {
        EXPECT_TRUE(tables.equipReinforceDict.count("UPGRADE" + std::to_string(level))) << level;
    }
    EXPECT_FALSE(tables.equipReinforceDict.count("UPGRADE60")) << "no item goes past level 60";
    EXPECT_TRUE(tables.equipReinforceDict.count("REWARD0"));
}

}  // namespace
