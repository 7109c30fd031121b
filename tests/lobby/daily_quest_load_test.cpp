// The daily-quest store: a fresh day, the cloud restore's pruning, and counting on after a restart.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../playerdata/online_fakes.h"
#include "lobby/daily_quest_load.h"

using lobby::CDailyQuestLoad;
using Json = nlohmann::ordered_json;

namespace {

// Stores made in one test share nothing but the DailyQuest.es3 file, which is how a restart of the
// game is played out without restarting the world.
class DailyQuests : public testing_online::OnlineGame {
protected:
    void SetUp() override {
        Start();
        core::Game::Of(world).SetUserId("u1");
    }
    CDailyQuestLoad Store() { return CDailyQuestLoad(world, File("DailyQuest.es3").Path()); }
};

TEST_F(DailyQuests, AFreshDayHasTheFiveQuestsAndZeroCounters) {
    CDailyQuestLoad store = Store();
    // A null section means there is no cloud data to restore, so the store builds the day from its
    // own defaults.
    store.LoadDailyQuest(nullptr);
    EXPECT_TRUE(store.bIsLoadEnd);
    ASSERT_EQ(store.dailyQuestList.size(), 5U);
    EXPECT_EQ(store.dailyQuestList[0],
              (std::pair<std::string, lobby::SDailyQuest>{"GACHA_EQUIPMENT", {false, {"CRYSTAL|2"}}}));
    // There is one counter more than there are quests, so the two lists can't be assumed to match
    // entry for entry.
    EXPECT_EQ(store.questKeyAmount.size(), 6U);
    Json section = store.GetES3ToFBDict();
    EXPECT_EQ(section["QuestKeyAmountList"]["CLEAR_COUNT"], 0);
    EXPECT_EQ(section["ReceiveList"].dump(), "[false,false]");
    EXPECT_TRUE(section["DailyQuestLastLogin"].is_string());
}

TEST_F(DailyQuests, TheSameDaysRestartKeepsCountersClaimsAndBonusFlags) {
    CDailyQuestLoad before = Store();
    before.LoadDailyQuest(nullptr);
    before.AddQuestKeyAmount("USE_SKILL", 4, false);
    before.ChangeDailyQuestListValue({true, {"ENERGY|5"}}, "USE_SKILL", true);
    before.SetReceiveList(0, true);

    // Built while the first store is still alive and never told about it: whatever it knows after
    // LoadSameDay was written to the file by the calls above.
    CDailyQuestLoad after = Store();
    after.LoadSameDay();
    after.AddQuestKeyAmount("USE_SKILL", 1, false);
    // 4 from before the restart and 1 after it. A store that started afresh would give 1.
    EXPECT_EQ(*after.Counter("USE_SKILL"), 5);
    EXPECT_TRUE(after.bReceiveArray[0]);
    EXPECT_EQ(after.dailyQuestList, before.dailyQuestList);
    // This third store has had no load call, so the 5 comes from the file: AddQuestKeyAmount saves
    // as it counts.
    EXPECT_EQ(*Store().GetES3ToFBDict()["QuestKeyAmountList"].find("USE_SKILL"), 5);
}

TEST_F(DailyQuests, TheCloudRestoreDropsUnknownKeysAndRestartsAPartHoldingAnEarlierVersionsQuests) {
    struct Case {
        Json section;
        std::size_t quests;
        int useSkill;  // -1: no counter
    };
    // The quest list and the counters are judged separately. Row one loses only OTHER and NOPE. In
    // row two ENTER_RUNEDUNGEON brings back the five default quests while USE_SKILL keeps its 3.
    // In row three UPGRADE_RUNE resets the counters, so USE_SKILL drops from 3 to 0, and the
    // absent list becomes the default five.
    const Case cases[] = {
        {{{"DailyQuestList", {{"USE_SKILL", {{"Item1", true}, {"Item2", {"ENERGY|5"}}}}, {"OTHER", {}}}},
          {"QuestKeyAmountList", {{"USE_SKILL", 3}, {"NOPE", 9}}}},
         1,
         3},
        {{{"DailyQuestList", {{"ENTER_RUNEDUNGEON", {{"Item1", true}}}}}, {"QuestKeyAmountList", {{"USE_SKILL", 3}}}},
         5,
         3},
        {{{"QuestKeyAmountList", {{"UPGRADE_RUNE", 1}, {"USE_SKILL", 3}}}}, 5, 0},
    };
    for (const Case& c : cases) {
        CDailyQuestLoad store = Store();
        store.LoadDailyQuest(&c.section);
        EXPECT_EQ(store.dailyQuestList.size(), c.quests) << c.section.dump();
        EXPECT_EQ(store.Counter("NOPE"), nullptr);
        // Stops the test here on a missing counter, because the next line dereferences the
        // pointer.
        ASSERT_NE(store.Counter("USE_SKILL"), nullptr);
        EXPECT_EQ(*store.Counter("USE_SKILL"), c.useSkill) << c.section.dump();
        EXPECT_TRUE(store.bIsLoadEnd);
    }
}

}  // namespace
