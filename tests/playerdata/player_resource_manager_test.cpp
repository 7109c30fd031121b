/*
 * Checks the arithmetic of player resources first as plain functions and then through the manager
 * that stores them. The ResourceRules tests need no game: they pass numbers in and compare the
 * results. The Resources tests run a game on a fixed clock and follow values from the manager's
 * fields to Resources.es3 and to the packed cloud text and back. Since time moves only when a test
 * advances it, energy results can be worked out exactly.
 */
#include "playerdata/player_resource_manager.h"
#include "playerdata/json_values.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../core/game_fixture.h"
#include "engine/log.h"
#include "engine/scene/world.h"

using playerdata::CPlayerResourceManager;
using playerdata::EnergyClock;

namespace {

// An arbitrary whole number of seconds used as "now"; whole so that the expected clock values stay
// exact in a double.
constexpr double kNow = 1'800'000'000.0;

// The limit is 30 energy and a point takes 300 s. For 24 energy and a clock 750 s old, 750 / 300
// gives 2 whole points, so energy is 26. The clock moves 600 s, not 750, and the 150 s left over
// still count, leaving 150 s to the next point.
TEST(ResourceRules, EnergyRegeneratesByWholeIntervals) {
    struct Case {
        const char* name;
        int energy;
        double age;  // seconds since the clock
        int expected;
        double clockMoves;  // how far the clock moves forward
        int lastSecond;
    };
    // At or above the limit nothing is added or cut, and the clock jumps to now, so time spent
    // full is not saved up. A clock in the future costs energy instead: 600 s ahead takes 2
    // points, 5 to 3. 90000 s ahead would take 300, so it stops at 0. Both then restart from now
    // with a full 300 s to wait.
    const Case cases[] = {
        {"12 min 30 s old", 24, 750, 26, 600, 150},      {"40 min old", 24, 2400, 30, 2400, 0},
        {"above full", 36, 5000, 36, 5000, 0},           {"full", 30, 100, 30, 100, 0},
        {"10 min in the future", 5, -600, 3, -600, 300}, {"far in the future", 1, -90000, 0, -90000, 300},
    };
    for (const Case& c : cases) {
        const EnergyClock after = playerdata::RegenerateEnergy({c.energy, kNow - c.age}, kNow, 30, 300);
        EXPECT_EQ(after.energy, c.expected) << c.name;
        EXPECT_DOUBLE_EQ(after.countTime, kNow - c.age + c.clockMoves) << c.name;
        EXPECT_EQ(playerdata::SecondsToNextEnergy(after, kNow, 30, 300), c.lastSecond) << c.name;
        // Recomputing from the stored stamp later gives the same result.
        const EnergyClock again = playerdata::RegenerateEnergy(after, kNow, 30, 300);
        // Regenerating twice at the same moment must add nothing, or each refresh of the screen
        // would hand out energy.
        EXPECT_EQ(again.energy, after.energy) << c.name;
    }
}

TEST(ResourceRules, CrystalsExperienceKeysAndSums) {
    struct Spend {
        int free, cash, price, freeAfter, cashAfter;
    };
    // Free crystals go first. A price of 50 with 30 free and 100 cash uses up the 30 and takes 20
    // from cash, leaving 0 and 80. With 60 free, cash is not touched.
    for (const Spend& s : {Spend{30, 100, 50, 0, 80}, Spend{60, 100, 50, 10, 100}, Spend{50, 0, 50, 0, 0}}) {
        const playerdata::Crystals left = playerdata::SpendCrystals({s.free, s.cash}, s.price);
        EXPECT_EQ(left.free, s.freeAfter) << s.free << "/" << s.cash;
        EXPECT_EQ(left.cash, s.cashAfter) << s.free << "/" << s.cash;
    }
    const std::pair<int, int> needs[] = {{1, 130}, {2, 155}, {3, 180}, {10, 338}, {50, 1114}, {100, 1992}};
    for (auto [level, need] : needs) {
        EXPECT_EQ(playerdata::GetNeedExp(level), need) << level;
    }
    // Level 1 needs 130, so 300 leaves 170; level 2 needs 155, which leaves 15. That is below the
    // 180 of level 3, so the gain ends there with two level-ups.
    const playerdata::ExpGain twoLevels = playerdata::AddExp(1, 0, 300);
    EXPECT_EQ(twoLevels.level, 3);
    EXPECT_EQ(twoLevels.exp, 15);
    EXPECT_EQ(twoLevels.levelUps, 2);
    // Level 200 is the last: experience keeps adding up, 5000 + 10000, but buys no further level.
    const playerdata::ExpGain capped = playerdata::AddExp(200, 5000, 10000);
    EXPECT_EQ(capped.level, 200);
    EXPECT_EQ(capped.exp, 15000);
    // Sums stop at the ends of the int range; plain signed overflow would be undefined behaviour.
    EXPECT_EQ(playerdata::SaturatingAdd(std::numeric_limits<int>::max(), 5), std::numeric_limits<int>::max());
    EXPECT_EQ(playerdata::SaturatingAdd(std::numeric_limits<int>::min(), -5), std::numeric_limits<int>::min());
    std::vector<int> keys;
    // An empty list is filled to two keys with zeros. A key name that is not known gives -1, which
    // callers must not use as an index.
    playerdata::PadGachaKeys(keys);
    EXPECT_EQ(keys, (std::vector<int>{0, 0}));
    EXPECT_EQ(playerdata::GachaKeyIndex("PG7"), -1);
}

TEST(ResourceRules, TimesRoundTripAsIsoText) {
    EXPECT_EQ(playerdata::IsoText({0}), "1970-01-01T00:00:00Z");
    // One day and half a second after the epoch. The fraction is written without trailing zeros,
    // and whole seconds are written with no fraction at all.
    EXPECT_EQ(playerdata::IsoText({86400.5}), "1970-01-02T00:00:00.5Z");
    engine::UtcTime read;
    read = *playerdata::ParseIso("2027-01-15T10:20:30.25Z");
    EXPECT_EQ(playerdata::IsoText(read), "2027-01-15T10:20:30.25Z");
    // The offset is taken off: 12:20:30 at +02:00 is 10:20:30 UTC, and the text is always written
    // back as UTC.
    read = *playerdata::ParseIso("2027-01-15T12:20:30+02:00");
    EXPECT_EQ(playerdata::IsoText(read), "2027-01-15T10:20:30Z");
    EXPECT_FALSE(playerdata::ParseIso("yesterday"));
    // Month 13 is refused rather than rolled over into the next year.
    EXPECT_FALSE(playerdata::ParseIso("2027-13-01T00:00:00Z"));
}

TEST(ResourceRules, ANewAccountComesBeforeAnotherDevice) {
    using Source = CPlayerResourceManager::ESource;
    // A false first flag means a new account whatever the others say. With it true, the local file
    // is chosen only when the second flag is false and the third is true; the other tested
    // combinations go to the cloud.
    EXPECT_EQ(CPlayerResourceManager::ChooseSource(false, true, true), Source::NewAccount);
    EXPECT_EQ(CPlayerResourceManager::ChooseSource(false, false, false), Source::NewAccount);
    EXPECT_EQ(CPlayerResourceManager::ChooseSource(true, true, true), Source::Cloud);
    EXPECT_EQ(CPlayerResourceManager::ChooseSource(true, false, false), Source::Cloud);
    EXPECT_EQ(CPlayerResourceManager::ChooseSource(true, false, true), Source::LocalFile);
}

class Resources : public testing_game::GameFixture {
protected:
    // Fixes the clock before the game starts and sets the user before anyone asks for a file,
    // since File() lies in that user's folder. It does not create the resource file; tests that
    // need one call CreateES3Resource().
    CPlayerResourceManager& Start() {
        world.Clock().SetFixed(kNow, 0);
        core::Game& game = StartGame();
        game.SetUserId("user1");
        return CPlayerResourceManager::Instance(world);
    }
    engine::SaveFile File() { return core::Game::Of(world).UserFile("Resources.es3"); }
};

TEST_F(Resources, ANewFileGetsEveryDefaultAndLoads) {
    CPlayerResourceManager& manager = Start();
    manager.CreateES3Resource();
    EXPECT_TRUE(manager.resourceLoaded);
    EXPECT_EQ(manager.playerLevel, 1);
    EXPECT_EQ(manager.energy, 30);
    EXPECT_DOUBLE_EQ(manager.energyCountTime.seconds, kNow);
    // Compares the order of the keys as well as their names. The cloud entry further down has a
    // different order.
    EXPECT_EQ(File().Keys(), (std::vector<std::string>{"Money", "FreeCrystal", "CashCrystal", "SkillChip", "Energy",
                                                       "EnergyCountTime", "RFStone", "GachaKeyList", "ProductAd",
                                                       "PurchaseDict", "PlayerLv", "PlayerExp"}));
}

TEST_F(Resources, SpendingAndGrantingSaveTheirKeys) {
    CPlayerResourceManager& manager = Start();
    manager.CreateES3Resource();
    manager.freeCrystal = 30;
    manager.cashCrystal = 100;
    // 30 free and 100 cash make 130, so 131 is one too many. The refused spend must leave both
    // amounts whole rather than take what is there.
    EXPECT_FALSE(manager.ModulateValueCheck(CPlayerResourceManager::E_CRYSTAL, 131, 0));
    manager.MinusResource(CPlayerResourceManager::E_CRYSTAL, 131, 0, true);  // not affordable: nothing
    EXPECT_EQ(manager.GetResources(CPlayerResourceManager::E_CRYSTAL, 0), 130);
    manager.MinusResource(CPlayerResourceManager::E_CRYSTAL, 50, 0, true);
    EXPECT_EQ(File().GetOr("FreeCrystal", -1), 0);
    EXPECT_EQ(File().GetOr("CashCrystal", -1), 80);
    // For crystals the third argument picks the kind: 1 adds to cash, 80 to 90, and leaves the
    // free ones at 0.
    manager.AddResourcce(CPlayerResourceManager::E_CRYSTAL, 10, 1, true);
    EXPECT_EQ(manager.cashCrystal, 90);
    EXPECT_EQ(manager.freeCrystal, 0);

    // Stones: only the six kinds count, and sums stop at the int range.
    manager.AddResourcce(CPlayerResourceManager::E_REINFORCE_STONE, 5, 7, true);
    manager.AddResourcce(CPlayerResourceManager::E_REINFORCE_STONE, 5, 0, true);
    manager.AddResourcce(CPlayerResourceManager::E_REINFORCE_STONE, 5, 3, true);
    EXPECT_EQ(manager.nRFStoneList, (std::array<int, 7>{0, 0, 0, 5, 0, 0, 0}));
    EXPECT_FALSE(manager.ModulateValueCheck(CPlayerResourceManager::E_REINFORCE_STONE, 0, 9));
    manager.AddResourcce(CPlayerResourceManager::E_MONEY, std::numeric_limits<int>::max(), 0, false);
    manager.AddResourcce(CPlayerResourceManager::E_MONEY, 10, 0, true);
    EXPECT_EQ(manager.money, std::numeric_limits<int>::max());
    EXPECT_EQ(manager.GetResources(CPlayerResourceManager::E_NONE, 0), -1);

    // Energy 30, spend 6: the clock starts at the moment of the spend.
    world.Clock().Advance(1000);
    // Energy and its clock are in the file right after this call although the last argument is
    // false.
    manager.MinusResource(CPlayerResourceManager::E_ENERGY, 6, 0, false);
    EXPECT_EQ(File().GetOr("Energy", -1), 24);
    EXPECT_DOUBLE_EQ(File().GetOr("EnergyCountTime", engine::UtcTime{}).seconds, kNow + 1000);
    // Ten minutes later two points are pending: a grant adds to them and keeps the clock's carry.
    world.Clock().Advance(650);
    // 650 s hold two whole intervals, so 24 becomes 26 and the grant makes 29. The clock moves by
    // 600 s to kNow + 1600, which keeps the remaining 50 s towards the next point.
    manager.AddResourcce(CPlayerResourceManager::E_ENERGY, 3, 0, false);
    EXPECT_EQ(manager.energy, 29);
    EXPECT_DOUBLE_EQ(manager.energyCountTime.seconds, kNow + 1600);
}

TEST_F(Resources, LevelUpsGrantEnergyAndKeysArePadded) {
    CPlayerResourceManager& manager = Start();
    manager.CreateES3Resource();
    // Gives the same two level-ups as the AddExp() case above. They raise energy from 30 to 90, 30
    // a level, so a grant may pass the limit that regeneration stops at.
    manager.AddPlayerExp(300);
    EXPECT_EQ(manager.playerLevel, 3);
    EXPECT_EQ(manager.playerExp, 15);
    EXPECT_EQ(manager.energy, 90);
    EXPECT_EQ(File().GetOr("PlayerLv", 0), 3);
    EXPECT_EQ(File().GetOr("Energy", 0), 90);
    // Whole-number division: 1500 / 180 gives 8.
    EXPECT_EQ(manager.GetPlayerExpPercent(), 15 * 100 / 180);

    // Asking for a count is enough to pad the list, which is why its size is 2 before any key is
    // added. An unknown name gives -1, so it can be told from having none.
    EXPECT_EQ(manager.GetGachakeyCount("PG2"), 0);
    EXPECT_EQ(manager.gachaKeyList.size(), 2u);
    EXPECT_EQ(manager.GetGachakeyCount("GOLD"), -1);
    manager.AddGachaKey("PG0", 2);
    manager.AddGachaKey("PG0", -1);
    EXPECT_EQ(File().GetOr("GachaKeyList", std::vector<int>{}), (std::vector<int>{1, 0}));
    EXPECT_EQ(manager.GetGachaKeyIcon("PG0"), "<sprite=10>");
    EXPECT_EQ(manager.GetGachaKeyIcon("PG5"), "");
}

TEST_F(Resources, TheCloudEntryKeepsItsOrderAndRoundTrips) {
    CPlayerResourceManager& manager = Start();
    manager.money = 1200;
    manager.freeCrystal = 3;
    manager.cashCrystal = 4;
    manager.skillChip = 5;
    manager.energy = 24;
    // The half second checks that fractions survive the trip through ISO text.
    manager.energyCountTime = {kNow + 0.5};
    manager.playerLevel = 7;
    manager.playerExp = 60;
    manager.nRFStoneList = {0, 1, 2, 3, 4, 5, 6};
    manager.gachaKeyList = {2, 1};
    manager.purchaseDict["NO_AD_PACK"] = {kNow};
    const std::string packed = manager.GetPackedData();
    // An ordered parse is needed here: the plain json type sorts its members by name and would
    // hide the order they were written in.
    const auto entry = nlohmann::ordered_json::parse(packed);
    std::vector<std::string> members;
    for (const auto& [name, value] : entry.items()) {
        members.push_back(name);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"Money", "FreeCrystal", "CashCrystal", "SkillChip", "Energy",
                                                 "EnergyCountTime", "PlayerLv", "PlayerExp", "RFStone", "GachaKeyList",
                                                 "ProductAd", "PurchaseDict"}));

    // Restored elsewhere: every value back, in one write.
    manager.money = 0;
    manager.nRFStoneList.fill(0);
    manager.purchaseDict.clear();
    ASSERT_TRUE(manager.UnPackData(packed));
    // Comparing the packed texts covers every packed value at once, including those not cleared
    // above.
    EXPECT_EQ(manager.GetPackedData(), packed);
    EXPECT_TRUE(manager.resourceLoaded);
    EXPECT_EQ(File().GetOr("Money", 0), 1200);
    EXPECT_EQ(File().GetOr("RFStone", std::vector<int>{}), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));

    // Missing members take their defaults; numbers may come as text; a stone list is fitted to seven.
    ASSERT_TRUE(manager.UnPackData(R"({"Money":"15","RFStone":[9,9,9,9,9,9,9,9,9]})"));
    EXPECT_EQ(manager.money, 15);
    // A missing level becomes 0 here, not the 1 that a new file gets. Missing energy is set to the
    // full 30 and its clock to now.
    EXPECT_EQ(manager.playerLevel, 0);
    EXPECT_EQ(manager.energy, 30);
    EXPECT_DOUBLE_EQ(manager.energyCountTime.seconds, kNow);
    EXPECT_EQ(manager.nRFStoneList, (std::array<int, 7>{9, 9, 9, 9, 9, 9, 9}));
    EXPECT_TRUE(manager.gachaKeyList.empty());
    // An array parses but is not an entry, and the second text does not parse at all. Both are
    // reported by the return value, without an exception.
    EXPECT_FALSE(manager.UnPackData("[1,2]"));
    EXPECT_FALSE(manager.UnPackData("{not json"));
}

TEST_F(Resources, ADamagedFileIsDeletedAndTheGameQuits) {
    // Placed in the user's folder before the game starts, so the manager finds an existing file
    // that it cannot read.
    testing_game::WriteText(data.Path() / "user1" / "Resources.es3", "\x01\x02 garbage");
    CPlayerResourceManager& manager = Start();
    // Has to exist before the load, since it can check only what is logged while it is listening.
    engine::log::Capture log;
    manager.CreateES3Resource();
    EXPECT_FALSE(manager.resourceLoaded);
    EXPECT_FALSE(File().Exists());
    EXPECT_TRUE(log.Contains("PlayerResources Load Failed", engine::LogLevel::Error));

    // A stored stone list of another length is fitted rather than refused.
    File().Set("RFStone", std::vector<int>{1, 2, 3});
    manager.CreateES3Resource();
    EXPECT_TRUE(manager.resourceLoaded);
    EXPECT_EQ(manager.nRFStoneList, (std::array<int, 7>{1, 2, 3, 0, 0, 0, 0}));
}

}  // namespace
