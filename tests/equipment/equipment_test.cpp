/*
 * Checks how a nine-digit item id becomes texts, worn gear and hero stats, and how the owned list
 * is edited and saved. From the left an id holds the grade, three digits of catalogue id, two of
 * level, two rolls and a state digit, and a minus sign means the item is worn. The list
 * ownedIdList is the shared state: TestEquipSetting reads its negative ids into currentEquipments
 * and the hero's playerStat. A test that assigns the list by hand therefore calls TestEquipSetting
 * before it reads slots or stats, while Equip and DisArm bring both up to date themselves. The
 * last tests feed ReadTables broken tables and then the shipped ones.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "equip_fixture.h"
#include "run/player_manager.h"

using equipment::CEquipManager;
using equipment::CEquipment;
using equipment::EEquipmentCategory;

namespace {

class Equipment : public testing_game::EquipFixture {};

// Works on MakeEquipment alone, so neither the owned list nor the worn set plays a part.
TEST_F(Equipment, StatLinesAndOptionTextsFollowTheGrade) {
    CEquipManager& manager = StartEquipment();
    struct Case {
        int id;
        const char* stat;
        // The second line depends on the kind of item: a reach word for a weapon, the defence line
        // for armour, empty for the ring.
        const char* etc;
        const char* option1;
        const char* option2;
    };
    // Reading an id: 320502100 is grade 3, catalogue id 205, level 02, then rolls 1 and 0 and
    // state 0. A gain of 0 is still printed as an arrow, as the armour's defence shows; the arrow
    // part disappears at the last level, 40 for the grade-4 lance.
    const Case cases[] = {
        // Grade 1: the first option is a grey preview of what grade 2 brings; no second option.
        {110003100, "ATK <#7dafff>+17</color><#67FF84> ( ↑ 3 )</color>", "Wide",
         "<#6E6E6E>(Uncommon) Attack +3%</color>", ""},
        // Grade 3 armour: the first option is active, the second a preview of grade 4.
        {320502100, "HP <#7dafff>+143</color><#67FF84> ( ↑ 11 )</color>",
         "DEF <#7dafff>+9</color><#67FF84> ( ↑ 0 )</color>", "Option2<#7dafff> +10%</color>",
         "<#6E6E6E>(Legacy) Option3 +10%</color>"},
        // Grade 2 ring: the second option's preview shows the value of the grade it names.
        {260000100, "ATK <#7dafff>+10</color><#67FF84> ( ↑ 1 )</color>", "", "Option13<#7dafff> +10%</color>",
         "<#6E6E6E>(Legacy) Option14 +10%</color>"},
        // Grade 4 lance at its last level: both options active; "5/7/9" shows its first value; no gain.
        {411040100, "ATK <#7dafff>+240</color>", "Long", "Critical<#7dafff> +5%</color>",
         "Option9<#7dafff> +10</color>"},
    };
    for (const Case& c : cases) {
        CEquipment item = manager.MakeEquipment(c.id);
        EXPECT_EQ(item.oStatStr, c.stat) << c.id;
        EXPECT_EQ(item.oEtcStatStr, c.etc) << c.id;
        EXPECT_EQ(item.oOptionInfo1, c.option1) << c.id;
        EXPECT_EQ(item.oOptionInfo2, c.option2) << c.id;
    }
    // The weapon at its last level shows no gain.
    EXPECT_EQ(manager.MakeEquipment(110010100).GetNextLevelPlusAttackStat(), "");
}

TEST_F(Equipment, ThaiTextsCarryTheThaiFont) {
    // The language suffix must be set here, before any item is made, because the texts below are
    // built by MakeEquipment in the language in use.
    CEquipManager& manager = StartEquipment("_TH");
    const std::string font = core::CGameManager::Instance(world).font_TH;
    CEquipment item = manager.MakeEquipment(440000100);
    EXPECT_EQ(item.oOptionInfo1, font + "อ4<#7dafff> +10%</color>");
    // Searching backwards from position 0 can match at the very start alone, so this is a
    // starts-with test.
    EXPECT_EQ(item.oStatStr.rfind(font, 0), 0u);
    // The name look-ups take the three-digit catalogue id, not a full item id.
    EXPECT_EQ(manager.GetEquipName(100), font + "ดาบ");
    EXPECT_EQ(manager.GetEquipmentETCStatTH(100), font + "กว้าง");
}

TEST_F(Equipment, AddStatusFillsTheStatRecordOnceAndMinusStatusTakesItOut) {
    CEquipManager& manager = StartEquipment();
    run::stPlayerStat stat;
    // A grade-4 great sword: attack 100, option 1 (attack +10 %) and option 10 (evasion 10).
    const CEquipment sword = manager.MakeEquipment(-410000100);
    sword.AddStatus(stat);
    // The base attack and its rate stay apart in the record: 100 and 0.1, not yet multiplied. They
    // are combined later, in the live calculation.
    EXPECT_EQ(stat.nAtk, 100);
    EXPECT_FLOAT_EQ(stat.fAtkRate, 0.1f);
    EXPECT_FLOAT_EQ(stat.fEvasionRate, 10.0f) << "evasion is a percent, as its label shows";
    // A grade-4 armour: option 16 (fury gain 10 %) becomes a fraction once, and option 0 stays a percent.
    const CEquipment armour = manager.MakeEquipment(-420000100);
    armour.AddStatus(stat);
    EXPECT_FLOAT_EQ(stat.fGetFuryBonus, 0.1f);
    EXPECT_FLOAT_EQ(stat.fCriticalRate, 5.0f);
    EXPECT_EQ(stat.nMaxHealth, 120);
    EXPECT_EQ(stat.nDef, 8);
    // Option 7 feeds the attack-speed bonus and leaves the move speed alone.
    CEquipment helmet = manager.MakeEquipment(440000100);
    // Clearing the status first drops what the helmet's own options put there, so whatever
    // AddStatus passes on comes from option 7.
    helmet.status = {};
    helmet.GetOption(manager.tables, 7);
    run::stPlayerStat speed;
    helmet.AddStatus(speed);
    EXPECT_FLOAT_EQ(speed.fAttackSpeedBonus, 0.1f);
    EXPECT_FLOAT_EQ(speed.fMoveSpeedScale, 0);
    // The same two objects that were added are taken out again, so the sums must return exactly to
    // zero.
    sword.MinusStatus(stat);
    armour.MinusStatus(stat);
    EXPECT_EQ(stat.nAtk, 0);
    EXPECT_EQ(stat.nMaxHealth, 0);
    EXPECT_FLOAT_EQ(stat.fEvasionRate, 0);
    EXPECT_FLOAT_EQ(stat.fGetFuryBonus, 0);

    // The live calculation folds the bonus in with the float 0.01: +10 % of 100 is 109.
    manager.ownedIdList = {-410000100, -420000100};
    // Rebuilds the worn set and the live stats from the list just assigned. Both ids are negative,
    // so both items count.
    manager.TestEquipSetting();
    const run::stPlayerStat& live = run::CPlayerManager::Instance(world).playerStat;
    EXPECT_EQ(live.nAtk, 109);
    // The armour gives 120 of this; the other 800 does not come from the items.
    EXPECT_EQ(live.nMaxHealth, 920);
    EXPECT_FLOAT_EQ(live.fCriticalScale, 1.5f);
    EXPECT_FLOAT_EQ(live.fMoveSpeed, 5.0f);
    EXPECT_TRUE(manager.bIsTestLoadEnd);
}

TEST_F(Equipment, GrantedItemsTheCatalogueCannotShowAreRefusedAndStoredOnesSkipped) {
    CEquipManager& manager = StartEquipment();
    // Starts from an empty list so that the check after the four refusals proves none of them left
    // an item behind.
    manager.ownedIdList.clear();
    engine::log::Capture log;
    EXPECT_FALSE(manager.DropEquip(799000100)) << "grade 7";
    EXPECT_FALSE(manager.DropEquip(130000100)) << "catalogue id 300 is unknown";
    EXPECT_FALSE(manager.AddOwnedId(0));
    EXPECT_FALSE(manager.EvolutionChangeId(710000100, 610000100, true)) << "evolving past the last grade";
    EXPECT_TRUE(manager.ownedIdList.empty());
    // Grade 2, catalogue id 100, level 00, rolls 2 and 3, state 1: every part is known, so it is
    // accepted. It comes after the emptiness check because it does add to the list.
    EXPECT_TRUE(manager.DropEquip(210000231));
    EXPECT_TRUE(log.Contains("refused", engine::LogLevel::Warning));

    // A stored value the catalogue lost stays owned but is never worn or summed.
    manager.ownedIdList = {-199000100, -110000100, -720000100};
    // Catalogue id 990 is unknown and 7 is past the last grade, so the middle sword alone is worn.
    // Its attack of 10 is the whole sum below.
    manager.TestEquipSetting();
    EXPECT_EQ(manager.ownedIdList.size(), 3u);
    EXPECT_EQ(manager.currentEquipments.GetEquipmentAllId(EEquipmentCategory::E_WEAPON), -110000100);
    EXPECT_EQ(manager.currentEquipments.GetEquipmentAllId(EEquipmentCategory::E_ARMOR), 0);
    EXPECT_EQ(run::CPlayerManager::Instance(world).playerStat.nAtk, 10);
}

TEST_F(Equipment, TheOwnedListSavesAndChangesItsElements) {
    CEquipManager& manager = StartEquipment();
    core::Game& game = core::Game::Of(world);
    manager.LoadES3IdList();
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{-110000100, 111000100})) << "no file gives the starting items";
    EXPECT_TRUE(manager.bIsLoadEnd);
    // The fallback is an empty list, so equality with the two starting items shows that they were
    // really written to the file.
    EXPECT_EQ(game.UserFile("Equip.es3").GetOr("EquipList", std::vector<int>{}), manager.ownedIdList);

    manager.ownedIdList = {-210000101, 110000101, 110000102, 130000100};
    // Turns state 1 into 0 and leaves the rest: the sign, the lock (state 2) and the item with
    // unknown catalogue id 300 come through unchanged.
    manager.NewErase();
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{-210000100, 110000100, 110000102, 130000100}));

    manager.ownedIdList = {-210000101, 110000101};
    // The item is looked up by its exact value, sign and mark included; its new mark goes and its
    // sign stays.
    manager.SetOwnedIdList(-210000101);
    manager.SetOwnedIdList(110000101);
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{-210000100, 110000100}));

    manager.ownedIdList = {-110000100, 111000100};
    // Marks this one item as worn and does not take off the sword, which stays negative too.
    // Swapping weapons is the work of Equip.
    manager.EquipSetting(111000100);
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{-110000100, -111000100}));
    manager.EquipSetting(111000100);  // not there any more: nothing changes, the list is still saved
    EXPECT_EQ(game.UserFile("Equip.es3").GetOr("EquipList", std::vector<int>{}), manager.ownedIdList);

    manager.ownedIdList = {110000120, 111000100};
    // The new id comes first, the old one second. The old entry is removed and the new one goes to
    // the end, hence index 1 below.
    EXPECT_TRUE(manager.EvolutionChangeId(210000341, 110000120, true));
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{111000100, 210000341}));
    EXPECT_EQ(manager.FindEquipId(210000341), 1);
    EXPECT_EQ(manager.GetOwnedId(-1), -1);

    // A damaged file is not taken for a missing one: the items are not replaced by the starting two.
    testing_game::WriteText(data.Path() / "user1" / "Equip.es3", "not a save file");
    // The earlier load left this flag true. Resetting it, and planting the odd list {1}, makes it
    // visible that the failed load touches neither.
    manager.bIsLoadEnd = false;
    manager.ownedIdList = {1};
    manager.LoadES3IdList();
    EXPECT_FALSE(manager.bIsLoadEnd);
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{1}));
}

TEST_F(Equipment, EquippingSwapsTheSlotAndTheSetOwnsItsItems) {
    CEquipManager& manager = StartEquipment();
    manager.ownedIdList = {-110000100, 111000100, 120000100};
    manager.TestEquipSetting();
    manager.Equip(111000100, false);
    // The swap flips two signs in place: the order of the list does not change.
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{110000100, -111000100, 120000100}));
    EXPECT_EQ(manager.currentEquipments.GetEquipmentAllId(EEquipmentCategory::E_WEAPON), -111000100);
    EXPECT_EQ(run::CPlayerManager::Instance(world).playerStat.nAtk, 8);
    manager.Equip(120000100, false);
    EXPECT_EQ(run::CPlayerManager::Instance(world).playerStat.nMaxHealth, 920);
    manager.DisArm(EEquipmentCategory::E_WEAPON, false);
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{110000100, 111000100, -120000100}));
    EXPECT_EQ(manager.currentEquipments.GetEquipmentAllId(EEquipmentCategory::E_WEAPON), 0);
    EXPECT_EQ(run::CPlayerManager::Instance(world).playerStat.nAtk, 0);
    // Category 7 is answered with 0, just as an empty slot is.
    EXPECT_EQ(manager.currentEquipments.GetEquipmentAllId(static_cast<EEquipmentCategory>(7)), 0);
}

TEST_F(Equipment, GachaItemsAreNewAndThePickCoversTheCatalogueEvenly) {
    CEquipManager& manager = StartEquipment();
    const int id = manager.GachaEquipment(3);
    const equipment::DecodedItem item = equipment::DecodeItem(id);
    EXPECT_EQ(item.grade, 3);
    EXPECT_EQ(item.level, 0);
    EXPECT_EQ(item.state, equipment::ITEM_NEW);
    EXPECT_GE(item.roll1, 1);
    EXPECT_LE(item.roll2, 5);
    EXPECT_TRUE(manager.IsKnownItem(id));
    EXPECT_TRUE(manager.bIsNewItem);
    // Grade 0 yields no item, and 0 is the value that says so.
    EXPECT_EQ(manager.GachaEquipment(0), 0);

    std::map<int, int> picks;
    const int draws = 7000;
    for (int i = 0; i < draws; ++i) {
        ++picks[manager.PickCatalogueId()];
    }
    // An id that was not drawn at all has no entry in the map, so the loop below could not notice
    // it; the size check does.
    ASSERT_EQ(picks.size(), 7u);
    for (auto [catalogueId, count] : picks) {
        // With 7000 draws over 7 ids the mean is 1000, and 880 to 1120 passes. The standard
        // deviation is about 29, so the margin is roughly four of them.
        EXPECT_NEAR(count, draws / 7, 120) << catalogueId << " is favoured or starved";
    }
}

TEST_F(Equipment, CatalogueLookUps) {
    CEquipManager& manager = StartEquipment();
    // The sword's path ends in the grade, the armour's does not; an unknown id gives an empty
    // path.
    EXPECT_EQ(manager.GetEquipmetSpritePath(100, 3), "Sprites/Items/sword3");
    EXPECT_EQ(manager.GetEquipmetSpritePath(200, 3), "Sprites/Items/armour");
    EXPECT_EQ(manager.GetEquipmetSpritePath(999, 3), "");
    EXPECT_FLOAT_EQ(manager.GetEquipmentSpriteAngle(100), 45.0f);
    EXPECT_EQ(manager.GetPrefabPath(-110000100), manager.GetPrefabPath(110000100));
    EXPECT_EQ(manager.GetPrefabPath(110000100), "Prefabs/Equipment/GreatSword");
    // Returns the option's number whatever the grade: this sword is grade 1, where the second
    // option is not yet active.
    EXPECT_EQ(manager.GetOption2(-110000100), 10);
    EXPECT_EQ(manager.GetEquipName(110), "Lance");
    EXPECT_EQ(manager.GetSpriteByRare(100, 1), nullptr) << "no background sheet yet";
}

TEST_F(Equipment, BrokenTablesNameTheirPlace) {
    WriteEquipTables();
    // In order: a cell split by a dash instead of a bar, an option number of 40, catalogue id 100
    // twice, a letter where a number belongs, and a weapon table with just the COMMON row.
    const std::pair<std::string, std::string> cases[] = {
        {"CSV/ArmorStat.csv",
         "체/방,ARMOR,ARMORD,SHOES,SHOESD,HELMET,HELMETD\nCOMMON,120-8,1|1,1|1,1|1,1|1,1|1\n"
         "UNCOMMON,1|1,1|1,1|1,1|1,1|1,1|1\nRARE,1|1,1|1,1|1,1|1,1|1,1|1\n"
         "LEGACY,1|1,1|1,1|1,1|1,1|1,1|1\nLEGEND,1|1,1|1,1|1,1|1,1|1,1|1\n"
         "MYTH,1|1,1|1,1|1,1|1,1|1,1|1\n"},
        {"CSV/EquipInfo.csv", "ID,SPRITEPATH,ANGLE,PREFAB_PATH,OPTION1,OPTION2\n100,a,0,,1,40\n"},
        {"CSV/EquipInfo.csv", "ID,SPRITEPATH,ANGLE,PREFAB_PATH,OPTION1,OPTION2\n100,a,0,,1,2\n100,b,0,,1,2\n"},
        {"CSV/OptionTable.csv",
         "NAME_EN,COMMONBASE,UNCOMMONBASE,RAREBASE,LEGACYBASE,LEGENDBASE,MYTHBASE\nA,x,1,1,1,1,1\n"},
        {"CSV/WeaponStat.csv", "RARE,GSWORD,GSWORDD,LANCE,LANCED\nCOMMON,10,2.5,8,2\n"},
    };
    for (const auto& [file, text] : cases) {
        // Restores the full set on every pass, so the table replaced next is the one broken file
        // and the error can be pinned to it.
        WriteEquipTables();
        WriteAsset(file, text);
        try {
            CEquipManager::ReadTables(resources);
            // Without this line a table that loads without an error would let the case pass
            // unnoticed.
            ADD_FAILURE() << file << " was taken";
        } catch (const core::DataError& error) {
            EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
        }
    }
}

TEST(EquipmentTables, TheShippedTablesLoad) {
    engine::Resources shipped(FURY_TEST_DATA_DIR);
    const equipment::EquipTables tables = CEquipManager::ReadTables(shipped);
    EXPECT_FALSE(tables.catalogue.empty());
    // Seventeen rows make option numbers 0 to 16.
    EXPECT_EQ(tables.options.size(), 17u);
}

}  // namespace
