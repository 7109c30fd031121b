#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "game_fixture.h"

using core::CGameManager;

namespace {

class GameManagerTables : public testing_game::GameFixture {
protected:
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
    EXPECT_EQ(manager.GetLocalize("OK", true), "");  // The language is not known yet.
    manager.localizeString = "_KO";
    EXPECT_EQ(manager.GetLocalize("OK", true), "확인");
    manager.localizeString = "_EN";
    EXPECT_EQ(manager.GetLocalize("NUM", false), "1.5");
    EXPECT_EQ(manager.GetLocalize("MISSING", true), "");
    manager.localizeString = "_TH";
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
    WriteAsset("CSV/EquipReinforce.csv", "LV,GOLD,RFSTONE\nUPGRADE0,100,1\n");
    try {
        CGameManager::ReadTables(resources);
        FAIL();
    } catch (const core::DataError& error) {
        EXPECT_STREQ(error.what(), "CSV/Drop.csv: the table is missing");
    }
}

}  // namespace
