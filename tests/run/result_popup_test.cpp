// The result screen: how far a run got and what it stores, and the loot paid once, with the stored run gone
// as soon as it is paid.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/game_manager.h"
#include "core/kdefine.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "equipment/equip_manager.h"
#include "hud_fixture.h"
#include "lobby/shipped.h"
#include "playerdata/player_resource_manager.h"
#include "run/gameover_popup.h"
#include "run/run_end.h"

using core::KDefine;
using playerdata::CPlayerResourceManager;
using run::EDropItem;

namespace {

// The rate counts rooms left behind, not the one died in: one full floor plus 2 of 7 rooms is
// 1.2857 floors, and divided by 4 that is 0.3214. Progress adds the rate in percent to 100 per
// chapter, so chapter 1 gives 132. Experience rounds down: 40 x 0.3214 = 12.86 gives 12.
TEST(RunResult, ProgressEventsAndExperienceFollowTheRate) {
    // Dying in the third room of floor 2 of 4, seven rooms a floor.
    EXPECT_NEAR(run::ClearRate(false, 3, 7, 2, 4), 0.3214f, 1e-4f);
    EXPECT_EQ(run::ClearRate(false, 1, 7, 1, 4), 0.0f);
    EXPECT_EQ(run::ClearRate(true, 1, 7, 1, 4), 1.0f);
    EXPECT_EQ(run::ChapterProgress(1, 0.3214f), 132);
    EXPECT_EQ(run::ChapterProgress(2, 1.0f), 300);
    struct Case {
        int old, progress;
        std::vector<std::string> events;
    };
    // The old value is exclusive and the new one inclusive: reaching 133 sends the first event,
    // and starting from 133 does not send it again.
    const Case cases[] = {
        {100, 200, {"Chapter1_1", "Chapter1_2", "Chapter1_3"}},
        {100, 133, {"Chapter1_1"}},
        {133, 170, {"Chapter1_2"}},
        {250, 150, {}},  // an earlier chapter replayed
        {100, 100, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run::ProgressEvents(c.old, c.progress), c.events) << c.old << " to " << c.progress;
    }
    EXPECT_EQ(run::RunExperience(1.0f, 1), 40);
    EXPECT_EQ(run::RunExperience(0.0f, 3), 0);
    EXPECT_EQ(run::RunExperience(0.3214f, 1), 12);
}

class ResultPopup : public testing_game::HudFixture {
protected:
    // The shipped prefabs are written before the game starts. DoneTutorial marks an ordinary run,
    // which the guided-run test undoes, and the 1000 money is the base for the sums below.
    void SetUp() override {
        for (const char* path : {"Prefabs/Popup/GameOverPopup.json", "Prefabs/Drop/RewardAmountItem.json",
                                 "Prefabs/Equipments/EquipmentItem.json"}) {
            WriteAsset(path, testing_game::Shipped(path));
        }
        services::Services services;
        services.device = &device;
        StartGame(services).SetUserId("player-1");
        core::CGameManager::Instance(world).localizeString = "_EN";
        UserFile("GameInfo.es3").Set("DoneTutorial", true);
        Resources().money = 1000;
    }
    engine::SaveFile UserFile(const char* name) { return saves.File("player-1", name); }
    CPlayerResourceManager& Resources() { return CPlayerResourceManager::Instance(world); }
    core::CGameManager& Game() { return core::CGameManager::Instance(world); }
    run::CGameoverPopup& Result() { return *Popups().GetPopup(KDefine::POPUP_GAMEOVER)->Get<run::CGameoverPopup>(); }
    /// A stored run with its loot, as a room entry leaves it.
    void StoreRun() {
        // The run marker and the loot go into one batch, so a single commit stores both.
        engine::SaveBatch batch = UserFile("GameInfo.es3").Batch();
        batch.Set("ProgressData", 1);
        Game().SaveTempStorage(batch);
        ASSERT_TRUE(batch.Commit());
    }
    std::vector<std::string> ListNames() {
        std::vector<std::string> names;
        // Inactive children are skipped, so the list holds just the items on show.
        for (const engine::Object* item : Result().dropRewardContent->Children()) {
            if (item->ActiveSelf()) {
                names.push_back(item->Name());
            }
        }
        return names;
    }
};

TEST_F(ResultPopup, TheLootIsPaidOnceAndTheStoredRunGoesWhenItIsPaid) {
    Game().AddDropList(250, EDropItem::E_MONEY, 0);
    Game().AddDropList(3, EDropItem::E_UPGRADESTONE, 2);
    StoreRun();
    run::OpenRunResult(world, false);
    EXPECT_EQ(Resources().money, 1250);
    EXPECT_EQ(Resources().nRFStoneList[2], 3);
    EXPECT_EQ(UserFile("Resources.es3").GetOr("Money", 0), 1250);
    // Paying removes the run's own keys and leaves the rest of the file, as DoneTutorial shows.
    for (const char* key : {"ProgressData", "DropMoney", "RFStoneList", "EquipStorage", "SkillPower", "DamageCount"}) {
        EXPECT_FALSE(UserFile("GameInfo.es3").Has(key)) << key;
    }
    EXPECT_TRUE(UserFile("GameInfo.es3").Has("DoneTutorial"));
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"RewardMoney", "RewardArmorRFStone"}));
    EXPECT_EQ(Result().dropRewardContent->Find("RewardMoney")->GetInChildren<engine::Label>(true)->Text(), "x250");

    // A second end of the same run (a death behind the defeat) pays nothing more and adds no item.
    run::OpenRunResult(world, true);
    Frames(5);
    EXPECT_EQ(Resources().money, 1250);
    EXPECT_EQ(ListNames().size(), 2u);
    // The first end was a defeat with no progress. A victory would give a rate of 1, so 0 shows
    // that the second call did not replace the first result.
    EXPECT_EQ(Result().fClearRate, 0.0f);
}

TEST_F(ResultPopup, TheGuidedRunsVictoryOnlyMarksItDoneAndPaysItsLoot) {
    // Without this key the run counts as the guided one. Its victory sets the key but leaves
    // chapter, progress and experience as they were, while the loot is still paid: 1000 + 120.
    UserFile("GameInfo.es3").Delete("DoneTutorial");
    Game().AddDropList(120, EDropItem::E_MONEY, 0);
    run::OpenRunResult(world, true);
    EXPECT_TRUE(UserFile("GameInfo.es3").GetOr("DoneTutorial", false));
    EXPECT_EQ(Game().nProcessivity, 100) << "no chapter progress";
    EXPECT_EQ(Resources().expStored, 0) << "no experience";
    EXPECT_FALSE(UserFile("GameInfo.es3").Has("ClearChapterNum")) << "no chapter unlocked";
    EXPECT_EQ(UserFile("Setting.es3").GetOr("ChapterNum", 1), 1);
    EXPECT_EQ(Resources().money, 1120);
}

TEST_F(ResultPopup, NothingCollectedShowsNothingAndPaysNothing) {
    run::OpenRunResult(world, false);
    Frames(2);
    EXPECT_TRUE(ListNames().empty());
    EXPECT_EQ(Resources().money, 1000);
    EXPECT_TRUE(Result().emptyText->ActiveSelf());
}

TEST_F(ResultPopup, ATouchBeforeTheGaugeIsFullDoesNothingAndLeavingPutsTheListAway) {
    Game().AddDropList(40, EDropItem::E_MONEY, 0);
    run::OpenRunResult(world, true);  // A victory's gauge fills to the end: 1.2 a second, real time.
    engine::Object& popup = Result().GetObject();
    Result().TouchLobbyReturn();
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_FALSE(Result().CanLeave());
    Frames(1);
    EXPECT_EQ(Scale(), 0.0f) << "play stands still behind the result";
    // At 1.2 a second the gauge needs about 0.83 s, or 50 frames, so 70 are enough. It has to run
    // on real time, since the scale is 0 behind the result.
    Frames(70);
    ASSERT_TRUE(Result().CanLeave());
    EXPECT_EQ(Result().fillText->Text(), "100%");
    EXPECT_EQ(Result().fillGauge->FillAmount(), 1.0f);
    // Looked up before leaving, because afterwards the item is no longer below the list and could
    // not be found there.
    engine::Object* item = Result().dropRewardContent->Find("RewardMoney");
    ASSERT_NE(item, nullptr);
    Result().TouchLobbyReturn();
    EXPECT_FALSE(popup.ActiveSelf());
    EXPECT_FALSE(item->ActiveSelf());
    EXPECT_NE(item->Parent(), Result().dropRewardContent.Get()) << "the item goes back to its pool";
    EXPECT_EQ(Game().GetDropAmount(EDropItem::E_MONEY, 0), 0);
    Frames(70);
    EXPECT_EQ(Scale(), 1.0f);
    // The 40 were paid when the result opened. Leaving clears the collected loot and must not pay
    // it a second time.
    EXPECT_EQ(Resources().money, 1040);
}

}  // namespace
