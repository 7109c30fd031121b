/*
 * Checks how skill codes and per-level table cells are read, and how the skill manager builds its
 * catalogue and settles the player's owned skills and deck at start-up. The plain arithmetic is
 * tested without a game. The manager tests write small tables first, because starting the game
 * reads them, then hand over the owned skills and run frames until the deck is loaded, repaired
 * and saved. The last tests feed in broken tables to see that the errors name their place, and
 * hold the shipped catalogue to the limits of the fury bar.
 */
#include "skills/skill_manager.h"

#include <gtest/gtest.h>

#include "../core/game_fixture.h"
#include "core/game_manager.h"
#include "engine/log.h"

using skills::CSkillManager;

namespace {

TEST(SkillCode, ArithmeticNamesPricesAndCells) {
    // A code is three digits of id and one of level. In 1203 the id is 120, whose first digit is
    // the grade 1 and second the element 2, and the level is 3.
    EXPECT_EQ(skills::GetID(1203), 120);
    EXPECT_EQ(skills::GetGrade(1203), 1);
    EXPECT_EQ(skills::GetElement(1203), 2);
    EXPECT_EQ(skills::GetLevel(1203), 3);
    // Numbers outside the named grades, here 0 and 6, give an empty text and no error.
    EXPECT_EQ(skills::GetGradeStrByInt(0), "");
    EXPECT_EQ(skills::GetGradeStrByInt(2), "UNCOMMON");
    EXPECT_EQ(skills::GetGradeStrByInt(6), "");
    const std::pair<int, int> prices[] = {{1, 50}, {2, 100}, {3, 300}, {4, 900}, {5, 2700}};
    for (auto [grade, price] : prices) {
        EXPECT_EQ(skills::GetLearnCrystalPrice(grade, 3), price) << grade;
    }
    struct Case {
        const char* cell;
        int level;
        int cost;
    };
    // With six values the level picks its place: level 3 of "1/1/2/2/3/3" is the third value, 2. A
    // single value serves every level. A cell of three values gives its 1 at level 3, not its 3,
    // so a list is not simply indexed by level. An empty cell costs 99, more than the fury bar can
    // hold.
    const Case costs[] = {
        {"1/1/2/2/3/3", 3, 2},
        {"2", 3, 2},
        {"1/2/3", 3, 1},
        {"", 3, 99},
        // A skill not learnt yet, or a level past the last, reads the nearest level's value.
        {"1/1/2/2/3/4", 0, 1},
        {"1/1/2/2/3/4", 9, 4},
        {"1,2,3,4,5,6", 6, 6},
    };
    for (const Case& c : costs) {
        EXPECT_EQ(skills::CostAtLevel(c.cell, c.level), c.cost) << c.cell << " at " << c.level;
    }
    EXPECT_FLOAT_EQ(skills::LevelValue("2/2.2/2.4/2.6/2.8/3", 2), 2.2f);
    // An empty cell reads as 0 here, unlike the cost, where it reads as 99.
    EXPECT_FLOAT_EQ(skills::LevelValue("", 2), 0);
    // One part that is not a number spoils the whole cell: no list comes back, not even the
    // leading 1.
    EXPECT_FALSE(skills::SplitLevelCell("1/x"));
}

class SkillManager : public testing_game::GameFixture {
protected:
    // Every table but the catalogue gets a single row, so the tests differ only in the skills they
    // pass in.
    void WriteTables(const std::string& skills) {
        WriteAsset("CSV/EquipReinforce.csv", "LV,GOLD,RFSTONE\nUPGRADE0,100,1\n");
        WriteAsset("CSV/LocalizeTable.csv", "KEY,_KO,_EN,_TH\nOK,확인,OK,ตกลง\n");
        WriteAsset("CSV/AchieveTable.csv", "KEY,MAX\nK1,10\n");
        WriteAsset("CSV/DailyQuest.csv", "KEY,MAX\nUSE_SKILL,10\n");
        WriteAsset("CSV/Chapter.csv", "NUM,NAME_KEY\n1,C1\n");
        WriteAsset("CSV/Drop.csv", "CHAPTER,COMMON_WEIGHT\n1,3\n");
        WriteAsset("CSV/SkillData.csv", skills);
    }
    // The rows cover the cases the tests need: 100 has no effect and is a placeholder, 110 has
    // values per level, 120 has no range, 130 has no cost, and 210 is the one skill above grade 1.
    static std::string Catalogue() {
        return "ID_NUM,NAME_KO,NAME_EN,NAME_TH,DESCRIPTION_KO,DESCRIPTION_EN,DESCRIPTION_TH,SPRITE_PATH,FX_PATH,COST,"
               "RANGE\n"
               "100,가,Hundred,ร้อย,설명,About,เกี่ยว,Sprites/Skills/100,,2,5\n"
               "110,나,Fire,ไฟ,설명,Burns,ไหม้,Sprites/Skills/110,FireBall,1/1/2/2/3/3,4/4/5/5/6/6\n"
               "120,다,Ice,น้ำแข็ง,설명,Cold,หนาว,Sprites/Skills/120,IceSpear,2,\n"
               "130,라,Rock,หิน,설명,Hard,แข็ง,Sprites/Skills/130,RockFist,,3\n"
               "210,마,Big,ใหญ่,설명,Big,ใหญ่,Sprites/Skills/210,Meteor,5,5\n";
    }
    /// Signs in, gives the language and the owned skills, and runs the start-up to its end.
    CSkillManager& Run(std::map<int, int> owned, const char* language = "_EN") {
        // The user and the language must be set before the first frames, since the catalogue's
        // names are built in that language. The owned skills follow with their flag, and the last
        // frames let the manager repair the deck.
        core::Game& game = StartGame();
        CSkillManager& manager = CSkillManager::Instance(world);
        game.SetUserId("user1");
        core::CGameManager::Instance(world).localizeString = language;
        Frames(2);
        manager.havingDictionary = std::move(owned);
        manager.bIsLoadHaveSkill = true;
        Frames(2);
        return manager;
    }
    // Opens the signed-in player's file, so tests compare what was saved with what the manager
    // holds in memory.
    engine::SaveFile Skills() { return core::Game::Of(world).UserFile("Skills.es3"); }
};

TEST_F(SkillManager, TheCatalogueFollowsTheLanguage) {
    WriteTables(Catalogue());
    CSkillManager& manager = Run({{110, 1}, {120, 1}, {130, 1}}, "_TH");
    // Thai texts carry the font prefix in front of the table's text, while English ones are the
    // bare cell.
    const std::string font = core::CGameManager::Instance(world).font_TH;
    EXPECT_EQ(manager.skillMap.at(110).name, font + "ไฟ");
    EXPECT_EQ(manager.skillMap.at(110).description, font + "ไหม้");
    core::CGameManager::Instance(world).localizeString = "_EN";
    // Changing the language alone does not touch the names already built; the map has to be made
    // again. The order list must still hold each id once afterwards.
    manager.CreateMap();
    EXPECT_EQ(manager.skillMap.at(110).name, "Fire");
    EXPECT_EQ(manager.skillMap.at(110).effectPath, "FireBall");
    EXPECT_EQ(manager.skillOrder, (std::vector<int>{100, 110, 120, 130, 210}));
    // 1103 is skill 110 at level 3, the third value of its cost cell. 1303 falls on the empty cost
    // of 130 and so reads 99.
    EXPECT_EQ(manager.GetCostByLevel(1103), 2);
    EXPECT_EQ(manager.GetCostByLevel(1303), 99);
    EXPECT_FLOAT_EQ(manager.GetDataByLevel(1105, "RANGE"), 6);
    EXPECT_FLOAT_EQ(manager.GetDataByLevel(1205, "RANGE"), 0) << "an empty cell";
    EXPECT_FLOAT_EQ(manager.GetDataByLevel(1205, "NO_SUCH_COLUMN"), 0);
    // A row without an effect path is in the catalogue but does not count as a real skill.
    EXPECT_FALSE(manager.IsRealSkill(100));
    EXPECT_TRUE(manager.IsInCatalogue(100));
    // No sprite sheets are baked yet: the sets are empty, not an error.
    EXPECT_EQ(manager.GetOutlineByGrade(1), nullptr);
    EXPECT_EQ(manager.GetLvSprite(0), nullptr);
    EXPECT_EQ(manager.skillButtonOutline.size(), 6u);
}

// No `stored` value means that no deck was ever saved, which differs from a saved deck of the
// wrong length. A null `warning` demands that the start-up logs no warning at all.
struct DeckCase {
    const char* name;
    std::optional<std::vector<int>> stored;
    std::map<int, int> owned;
    std::array<int, 3> deck;
    const char* warning;
};

class DeckRepair : public SkillManager, public ::testing::WithParamInterface<DeckCase> {};

TEST_P(DeckRepair, TheStoredDeckIsRepairedAndSaved) {
    const DeckCase& c = GetParam();
    WriteTables(Catalogue());
    // Written before Run, under the same user Run signs in with, because the start-up reads the
    // deck there.
    if (c.stored) {
        saves.File("user1", "Skills.es3").Set("Deck", *c.stored);
    }
    engine::log::Capture log;
    CSkillManager& manager = Run(c.owned);
    EXPECT_TRUE(manager.bIsLoadDeck);
    EXPECT_TRUE(manager.bLoadEnd);
    EXPECT_EQ(manager.deck, c.deck);
    // The repaired deck must also be on disk, always with three entries, so the next start does
    // not repair it again.
    EXPECT_EQ(Skills().GetOr("Deck", std::vector<int>{}), std::vector<int>(c.deck.begin(), c.deck.end()));
    if (c.warning != nullptr) {
        EXPECT_TRUE(log.Contains(c.warning, engine::LogLevel::Warning));
    } else {
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
}

const std::map<int, int> kOwnedThree = {{110, 1}, {120, 1}, {130, 1}};

// Two kinds of repair. A deck that is missing, has the wrong length or holds an id outside the
// catalogue is rebuilt from the owned skills: {120, 0, 999} becomes {110, 120, 130}. A known skill
// that is not owned, or is at level 0, only empties its own slot, and the others keep their
// places: {210, 0, 110} becomes {0, 0, 110}.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeckRepair,
    ::testing::Values(DeckCase{"NoDeck", std::nullopt, kOwnedThree, {110, 120, 130}, "Deck Load Failed C"},
                      DeckCase{
                          "LostId", std::vector<int>{120, 0, 999}, kOwnedThree, {110, 120, 130}, "Deck Load Failed T"},
                      DeckCase{"TwoSlots", std::vector<int>{120, 0}, kOwnedThree, {110, 120, 130}, nullptr},
                      DeckCase{"LevelZero",
                               std::vector<int>{110, 120, 130},
                               {{110, 1}, {120, 1}, {130, 0}},
                               {110, 120, 0},
                               "Skill Lv0, Remove Skill130"},
                      DeckCase{"NotOwned",
                               std::vector<int>{210, 0, 110},
                               {{110, 2}, {120, 1}, {130, 1}},
                               {0, 0, 110},
                               "No HavingSkill, Remove Skill210"}),
    [](const ::testing::TestParamInfo<DeckCase>& param) { return param.param.name; });

TEST_F(SkillManager, ANewPlayerGetsTheBasicSkillsAndAnEmptyDeck) {
    WriteTables(Catalogue());
    engine::log::Capture log;
    // The only owned id is not in the catalogue. Once it is dropped nothing is left, and the
    // player is treated as new.
    CSkillManager& manager = Run({{999, 3}});
    EXPECT_EQ(manager.deck, (std::array<int, 3>{0, 0, 0}));
    // Only the real grade-1 skills; the dropped unknown id and the placeholder 100 are not among them.
    EXPECT_EQ(manager.havingDictionary, (std::map<int, int>{{110, 1}, {120, 1}, {130, 1}}));
    EXPECT_EQ(Skills().GetOr("HavingDictionary", std::map<int, int>{}), manager.havingDictionary);
    EXPECT_TRUE(log.Contains("Give Skill 130", engine::LogLevel::Warning));
    // The skill is equipped on two slots in turn, and a single unequip must leave neither of them
    // holding it.
    manager.EquipSkill(120, 0);
    manager.EquipSkill(120, 2);
    EXPECT_TRUE(manager.IsEquiped(120));
    manager.UnequipSkill(120);
    EXPECT_EQ(manager.deck, (std::array<int, 3>{0, 0, 0}));
}

TEST_F(SkillManager, BrokenCatalogueCellsNameTheirPlace) {
    // In turn: a part that is not a number, an id used twice, and a word where a range belongs.
    // Each message must name the cause as well as the table's path.
    const std::pair<const char*, const char*> cases[] = {
        {"ID_NUM,COST\n110,1/x\n", "column COST"},
        {"ID_NUM,COST\n110,1\n110,2\n", "comes twice"},
        {"ID_NUM,COST,RANGE\n110,1,near\n", "column RANGE"},
    };
    for (auto [table, where] : cases) {
        WriteTables(table);
        try {
            CSkillManager::ReadTables(resources);
            ADD_FAILURE() << table;
        } catch (const core::DataError& error) {
            EXPECT_NE(std::string(error.what()).find(where), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("CSV/SkillData.csv"), std::string::npos);
        }
    }
    // The counter-check: the real tables pass the same strict reading without throwing.
    engine::Resources shipped(FURY_TEST_DATA_DIR);
    EXPECT_FALSE(CSkillManager::ReadTables(shipped).Empty());
}

// What a button can pay for and how the hero casts: every shipped skill costs a whole number of fury points,
// ten at most (the bar holds ten), at every level, and holds him in his cast pose for a moment at each.
TEST(ShippedSkills, CostAWholeTenAtMostAndTakeACastPose) {
    engine::Resources shipped(FURY_TEST_DATA_DIR);
    const core::CsvTable table = CSkillManager::ReadTables(shipped);
    for (const core::CsvRow& row : table.Rows()) {
        const std::string id = core::CellText(table.Require(row, "ID_NUM"));
        const std::string cost = core::CellText(table.Require(row, "COST"));
        const std::string motion = core::CellText(table.Require(row, "MOTION_TIME"));
        for (int level = 1; level <= 6; ++level) {
            const int whole = skills::CostAtLevel(cost, level);
            EXPECT_GE(whole, 1) << id;
            EXPECT_LE(whole, 10) << id;
            // The cost as an integer must equal the cell's own value, so a cell such as 2.5 fails
            // here. An empty cost cell reads as 99 and already fails the limit of ten.
            EXPECT_EQ(skills::LevelValue(cost, level), static_cast<float>(whole)) << id << " costs a whole number";
            EXPECT_GT(skills::LevelValue(motion, level), 0.0f) << id;
        }
    }
}

}  // namespace
