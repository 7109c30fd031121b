// Sign-in, the version gate, the one-device rule and the start-up data load against fake services.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/storage/cached_save_file.h"
#include "online_fakes.h"
#include "playerdata/firebase_auth.h"
#include "playerdata/firebase_remote_config.h"
#include "playerdata/game_manager_data_load.h"
#include "playerdata/load_fail_popup.h"
#include "playerdata/startup_tasks.h"
#include "playerdata/update_check_popup.h"

using playerdata::CFirebaseManager;
using Json = nlohmann::ordered_json;

namespace {

// Plain text order would get several of these wrong: "1.0.10" sorts before "1.0.9", and "2.0.0"
// after "10.0.0". A letter in a number, as in "1.0.1b", makes the comparison fall back to text. An
// empty required version is never newer, and "1.0" isn't newer than "1.0.0".
TEST(VersionGate, DottedNumbersCompareNumberByNumberOtherTextsAsText) {
    struct Case {
        const char* required;
        const char* current;
        bool newer;
    };
    const Case cases[] = {
        {"1.0.10", "1.0.9", true},  {"1.0.9", "1.0.10", false},  {"1.0.10", "1.0.10", false},
        {"1.1", "1.0.10", true},    {"1.0", "1.0.0", false},     {"2.0.0", "10.0.0", false},
        {"1.0.1b", "1.0.1a", true}, {"1.0.1a", "1.0.1b", false}, {"", "1.0.0", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(playerdata::IsNewerVersion(c.required, c.current), c.newer) << c.required << " vs " << c.current;
    }
}

// The helpers only fill the fakes and the save files, so call them before Start(); the frames run
// afterwards carry the start through its steps.
class Startup : public testing_online::OnlineGame {
public:
    /// An existing account, last signed in on this device, with every local file.
    void ExistingAccountHere() {
        db.nodes["/Users/u1/FirstUser"] = "true";
        db.nodes["/Users/u1/Device ID"] = "\"devA\"";
        db.nodes["/Mail/CurrentPostNumber"] = "10";
        // With all seven files here, a start on the same device reads no game info from the cloud.
        // Tests remove or damage one of them to force a restore.
        for (const char* name : {"Achieve.es3", "MailInfo.es3", "DailyQuest.es3", "GameInfo.es3", "Attendance.es3",
                                 "Equip.es3", "Skills.es3"}) {
            File(name).Set("Here", true);
        }
        // The local name and mail number differ from those CloudGameInfo is given, so a later read
        // shows which side a value came from.
        File("GameInfo.es3").Set("Name", "Local#1");
        File("MailInfo.es3").Set("PostNumber", 3);
    }
    /// The all-game-info entry the cloud holds.
    void CloudGameInfo(const std::string& name) {
        // Only three sections are present. Mail number 4 stands against the local 3, and the quest
        // counter of 3 has no local counterpart.
        Json payload = {{"GameInfo", {{"Name", name}, {"ClearChapterNum", 2}}},
                        {"Mail", {{"PostNumber", 4}}},
                        {"DailyQuest", {{"QuestKeyAmountList", {{"USE_SKILL", 3}}}}}};
        cloud.entries["AllGameManagerData"] = payload.dump();
    }
    bool LoadFailShown() { return world.FindActive("LoadFailPopup") != nullptr; }
};

// Only a newer version read successfully holds the sign-in; no node, an older version or a read
// that keeps failing lets the player through. The cases place the running version at 1.0.9 or
// above and below 1.0.11.
TEST_F(Startup, TheVersionGateHoldsTheSignInOnlyForANewerVersion) {
    struct Case {
        const char* ver;  // nullptr: no node; "fail": the read keeps failing
        bool signsIn;
    };
    // One world per case: the gate runs once per process.
    for (const Case& c :
         {Case{nullptr, true}, Case{"\"1.0.9\"", true}, Case{"\"1.0.11\"", false}, Case{"fail", true}}) {
        // A fixture made by hand needs a TestBody, which is pure virtual in gtest. gtest calls
        // SetUp only on the fixtures it creates itself, so Go does all the preparation here.
        struct Fresh : testing_online::OnlineGame {
            void TestBody() override {}
            void Go(const Case& c) {
                if (c.ver != nullptr && std::string(c.ver) == "fail") {
                    db.failing.insert("/Ver");
                } else if (c.ver != nullptr) {
                    db.nodes["/Ver"] = c.ver;
                }
                engine::log::Capture quiet;
                Start();
                // 720 frames of 0.05 s make 36 s of play, which leaves time for the failing read
                // to use up its tries.
                Run(60 * 12, 0.05);
                EXPECT_EQ(account.accountSignIns > 0, c.signsIn) << (c.ver ? c.ver : "no node");
                EXPECT_EQ(world.FindActive("UpdateCheckPopup") != nullptr, !c.signsIn);
                EXPECT_EQ(world.FindActive("LoadFailPopup"), nullptr) << "a failed version read passes";
            }
        } game;
        game.Go(c);
    }
}

TEST_F(Startup, TheStorePageOpensFromTheUpdatePromptAndAnEmptyAddressOpensNothing) {
    db.nodes["/Ver"] = "\"9.0\"";
    settings.storePage = "store-page";
    Start();
    Run(5);
    engine::Object* popup = world.FindActive("UpdateCheckPopup");
    ASSERT_NE(popup, nullptr);
    // The handler is called directly in place of a click. It opens the address from the settings,
    // which therefore has to be set before this point.
    popup->Get<playerdata::CUpdateCheckPopup>()->OnClickOKButton();
    EXPECT_EQ(device.opened, std::vector<std::string>{"store-page"});
    EXPECT_TRUE(popup->ActiveSelf()) << "the prompt stays";
}

TEST_F(Startup, AnAlreadySignedInPlatformUserGoesOnToTheAccount) {
    // Set before Start(), so the start finds the platform user already there and still has to
    // carry on to the account sign-in.
    account.platformSignedIn = true;
    Start();
    Run(10);
    EXPECT_EQ(CFirebaseManager::Instance(world).GetUser(), "u1");
    EXPECT_EQ(core::Game::Of(world).UserId(), "u1");
}

// No stored id counts as the same device, another id as a different one. A left-over mark
// overrides a matching id: "devA" with the mark is still different, because the earlier restore
// never finished.
TEST_F(Startup, TheDeviceRuleComparesTheStoredIdAndAnUnfinishedRestoreCountsAsAnotherDevice) {
    struct Case {
        const char* stored;  // nullptr: no record
        bool pendingMark;
        bool different;
    };
    const Case cases[] = {
        {nullptr, false, false}, {"\"devA\"", false, false}, {"\"devB\"", false, true}, {"\"devA\"", true, true}};
    for (const Case& c : cases) {
        struct Fresh : testing_online::OnlineGame {
            void TestBody() override {}
        } game;
        if (c.stored != nullptr) {
            game.db.nodes["/Users/u1/Device ID"] = c.stored;
        }
        if (c.pendingMark) {
            game.saves.File("u1", core::CGameManager::RESTORE_PENDING_FILE).Set("Pending", true);
        }
        // Holding this read also keeps the mark in place for the checks below, since a start that
        // goes through clears it once the restore is done.
        game.db.stalling.insert("/Users/u1/FirstUser");  // The data load is not the point here.
        game.Start();
        game.Run(10);
        core::CGameManager& manager = core::CGameManager::Instance(game.world);
        EXPECT_TRUE(manager.bIsCheckDifferentDevice);
        EXPECT_EQ(manager.bIsDifferentDevice, c.different) << (c.stored ? c.stored : "none") << c.pendingMark;
        // The order matters if the game ends between the two writes. With the mark first, the next
        // start finds the mark and restores; with the id first, it would find its own id and no
        // mark, and keep the old local files.
        EXPECT_EQ(game.saves.File("u1", core::CGameManager::RESTORE_PENDING_FILE).Exists(), c.different)
            << "the mark is written before this device's id";
        EXPECT_EQ(game.db.nodes["/Users/u1/Device ID"], "\"devA\"");
    }
}

TEST_F(Startup, AnotherDevicesIdArrivingSignsOutAndQuits) {
    ExistingAccountHere();
    Start();
    Run(10);
    ASSERT_FALSE(world.QuitRequested());
    // Writing the node stands for a change arriving while the game runs. The first write repeats
    // this device's id to show that the arrival of a value alone doesn't sign out; only a
    // different id does.
    db.Set({"Users", "u1", "Device ID"}, "\"devA\"", {});
    Run(3);
    EXPECT_FALSE(world.QuitRequested()) << "this device's own id changes nothing";
    db.Set({"Users", "u1", "Device ID"}, "\"devB\"", {});
    Run(3);
    EXPECT_TRUE(world.QuitRequested());
    EXPECT_FALSE(account.platformSignedIn);
}

// No FirstUser node exists, which is what makes the account new. The wipe covers the cloud entries
// and the local files, and FirstUser is written last. Were it recorded earlier, a start cut short
// during the wipe would next time look like an existing account that still has old data.
TEST_F(Startup, ANewAccountIsWipedAndRecordedOnlyOnceTheWriteIsConfirmed) {
    db.nodes["/Mail/CurrentPostNumber"] = "10";
    for (const char* name : {"GameInfo.es3", "Achieve.es3", "Setting.es3"}) {
        File(name).Set("Old", 1);
    }
    CloudGameInfo("Old#1");
    cloud.entries["EquipAndSkills"] = "{}";
    cloud.entries["Resources"] = "{}";
    // Holds the write unconfirmed, so the state between the wipe and its confirmation can be
    // checked.
    db.stallWrites.insert("/Users/u1/FirstUser");
    Start();
    Run(20);
    EXPECT_TRUE(cloud.entries.empty()) << "the three cloud entries are deleted";
    EXPECT_FALSE(File("GameInfo.es3").Exists());
    EXPECT_FALSE(File("Setting.es3").Has("Old"));
    EXPECT_TRUE(File("Setting.es3").Has("EffectVolume")) << "the volumes are written again after the wipe";
    // Uses count because the index operator would create the node it looks for.
    EXPECT_EQ(db.nodes.count("/Users/u1/FirstUser"), 0U);
    ASSERT_EQ(db.heldWrites.size(), 1U) << "FirstUser is written after the wipe";
    EXPECT_FALSE(Game().allDataLoad->SectionsLoaded()) << "the start waits for the write's confirmation";
    db.ReleaseWrites();
    Run(10);
    EXPECT_EQ(db.nodes["/Users/u1/FirstUser"], "true");
    EXPECT_TRUE(Game().allDataLoad->SectionsLoaded());
    EXPECT_EQ(cloud.readCount["AllGameManagerData"], 1) << "only the deletion's check read it";
}

// A restore replaces local values only once the cloud data has arrived, and the mark stays until
// it is done. A game closed halfway therefore restores again at its next start.
TEST_F(Startup, AnotherDeviceRestoresFromTheCloudAndClearsItsMarkWhenDone) {
    ExistingAccountHere();
    db.nodes["/Users/u1/Device ID"] = "\"devB\"";
    CloudGameInfo("Cloud#7");
    cloud.stallReads.insert("AllGameManagerData");
    Start();
    Run(20);
    // The id is already this device's while the restore is still out, so from here on the mark
    // alone tells that the restore is owed.
    EXPECT_EQ(db.nodes["/Users/u1/Device ID"], "\"devA\"");
    EXPECT_TRUE(File(core::CGameManager::RESTORE_PENDING_FILE).Exists()) << "kept while the restore is out";
    EXPECT_EQ(File("GameInfo.es3").GetOr("Name", ""), "Local#1");
    cloud.stallReads.clear();
    // 320 frames of 0.05 s are 16 s. The stall was lifted just before, but the read already under
    // way stays stuck, so the restore has to come from a second try.
    Run(20 * 16, 0.05);  // The stalled read times out and is tried again.
    EXPECT_EQ(File("GameInfo.es3").GetOr("Name", ""), "Cloud#7") << "the cloud wins over the local files";
    EXPECT_EQ(File("MailInfo.es3").GetOr("PostNumber", 0), 4);
    EXPECT_TRUE(Game().IsAllLoad());
    EXPECT_FALSE(File(core::CGameManager::RESTORE_PENDING_FILE).Exists());
}

TEST_F(Startup, TheSameDeviceRestoresWhenAFileIsMissingOrDamagedAndKeepsTheDamagedOneAside) {
    for (bool damaged : {false, true}) {
        // Each pass needs its own world and files, and deriving from Startup brings the helpers
        // along.
        struct Fresh : Startup {
            void TestBody() override {}
        } game;
        game.ExistingAccountHere();
        game.CloudGameInfo("Cloud#7");
        const std::filesystem::path daily = game.data.Path() / "u1" / "DailyQuest.es3";
        if (damaged) {
            // The text breaks off inside a key, so the file exists but can't be parsed.
            testing_game::WriteText(daily, "{\"version\": 1, \"val");
        } else {
            std::filesystem::remove(daily);
        }
        engine::log::Capture capture;
        game.Start();
        game.Run(30);
        EXPECT_EQ(game.cloud.readCount["AllGameManagerData"], 1) << damaged;
        // Only the missing file comes from the entry: the files that are there may be newer than it.
        EXPECT_EQ(game.File("GameInfo.es3").GetOr("Name", ""), "Local#1");
        auto counters = game.File("DailyQuest.es3").Get<lobby::CDailyQuestLoad::Counters>("QuestKeyAmountList");
        ASSERT_TRUE(counters) << counters.Message();
        // The 3 comes from the cloud entry, as the local file had no counters. GameInfo keeps its
        // local name in the same start, so the restore works file by file.
        EXPECT_EQ(counters->front(), std::make_pair(std::string("USE_SKILL"), 3));
        // A damaged file is kept under an added suffix; a file that was merely missing leaves
        // nothing to keep.
        EXPECT_EQ(std::filesystem::exists(daily.string() + ".damaged"), damaged);
    }
}

TEST_F(Startup, AllFilesHereOnTheSameDeviceReadNoCloudAndKeepTheDaysCounters) {
    ExistingAccountHere();
    File("DailyQuest.es3")
        .Set("DailyQuestList", lobby::CDailyQuestLoad::QuestList{{"USE_SKILL", {false, {"ENERGY|5"}}}});
    // The stored 4 has to survive the start. If the start cleared the day's counters, the single
    // step below would end at 1 and not at 5.
    File("DailyQuest.es3").Set("QuestKeyAmountList", lobby::CDailyQuestLoad::Counters{{"USE_SKILL", 4}});
    Start();
    Run(30);
    EXPECT_EQ(cloud.readCount["AllGameManagerData"], 0);
    EXPECT_TRUE(Game().IsAllLoad());
    Game().AddDailyQuestKeyAmount("USE_SKILL", 1, false);
    auto counters = File("DailyQuest.es3").Get<lobby::CDailyQuestLoad::Counters>("QuestKeyAmountList");
    ASSERT_TRUE(counters);
    EXPECT_EQ(counters->front().second, 5) << "a restart the same day counts on from the stored counter";
}

// A read that fails says nothing about whether the account exists, so it must not lead to the wipe
// that a missing node causes. After three tries the player is asked, and until then the local
// files and the cloud stay as they were.
TEST_F(Startup, AFailedFirstUserReadRetriesThenAsksAndDeletesNothing) {
    for (bool stall : {false, true}) {
        struct Fresh : Startup {
            void TestBody() override {}
        } game;
        game.ExistingAccountHere();
        (stall ? game.db.stalling : game.db.failing).insert("/Users/u1/FirstUser");
        engine::log::Capture capture;
        game.Start();
        game.Run(20 * 7, 0.05);  // 7 s: three failed tries for a failing read.
        if (stall) {
            EXPECT_FALSE(game.LoadFailShown()) << "a stalled try counts as failed only after 10 s";
            // Another 40 s, enough for three tries of 10 s each and the waits between them.
            game.Run(20 * 40, 0.05);
        }
        // Exactly three: once the popup is up, no further read is made until the player asks for
        // one.
        EXPECT_EQ(game.db.reads["/Users/u1/FirstUser"], 3) << stall;
        EXPECT_TRUE(game.LoadFailShown()) << stall;
        EXPECT_TRUE(game.cloud.deleted.empty()) << "a failed read is never taken for a new account";
        EXPECT_EQ(game.File("GameInfo.es3").GetOr("Name", ""), "Local#1");
        EXPECT_FALSE(game.Game().IsAllLoad());
        // The fakes have to answer again before Retry() is called, or the new round would fail
        // like the first.
        game.db.failing.clear();
        game.db.stalling.clear();
        game.world.FindActive("LoadFailPopup")->Get<playerdata::CLoadFailPopup>()->Retry();
        game.Run(30);
        EXPECT_FALSE(game.LoadFailShown());
        EXPECT_TRUE(game.Game().IsAllLoad()) << "the retry goes on with the start";
        EXPECT_TRUE(game.cloud.deleted.empty());
    }
}

// The current post is 10. With no number or -1 the player starts at 10 + 1 = 11 and skips the old
// mail. A stored 5 is kept and, being no later than 10, has the content read. A stored 12 is past
// the current post, so there is nothing to read.
TEST_F(Startup, TheMailNumberStartsANewPlayerAfterTheCurrentPost) {
    struct Case {
        int stored;  // -2: no key
        int expected;
        bool readsContent;
    };
    for (const Case& c : {Case{-2, 11, false}, Case{-1, 11, false}, Case{5, 5, true}, Case{12, 12, false}}) {
        struct Fresh : Startup {
            void TestBody() override {}
        } game;
        game.ExistingAccountHere();
        // The post's key carries quotes of its own inside the JSON string and still has to be read
        // as number 5. The "bad" key isn't a number and is left out, so one mail remains.
        game.db.nodes["/Mail/MailContent"] = R"({"\"5\"": {"Mail_Content": "hi"}, "bad": {}})";
        if (c.stored == -2) {
            game.File("MailInfo.es3").Delete("PostNumber");
        } else {
            game.File("MailInfo.es3").Set("PostNumber", c.stored);
        }
        engine::log::Capture capture;
        game.Start();
        game.Run(30);
        EXPECT_EQ(game.File("MailInfo.es3").GetOr("PostNumber", 0), c.expected) << c.stored;
        EXPECT_EQ(game.db.reads["/Mail/MailContent"], c.readsContent ? 1 : 0) << c.stored;
        EXPECT_EQ(game.Game().mailContentDict.size(), c.readsContent ? 1U : 0U);
        EXPECT_TRUE(game.Game().IsAllLoad());
    }
}

// The tag is made from the counter, and the counter then moves on by one. A tag the player typed
// is dropped: "ab#cd" at counter 1 becomes "ab#69P01". Without a node the result equals that of a
// counter at 0. The nodes hold JSON text, hence the quotes inside the values.
TEST_F(Startup, TheNicknameTakesTheCountersTagAndAMissingCounterIsStartedFirst) {
    struct Case {
        const char* counter;  // nullptr: no node
        const char* requested;
        const char* nickname;
        const char* next;
    };
    for (const Case& c : {Case{"\"0\"", "ab", "ab#59P01", "\"1\""}, Case{"\"1\"", "ab#cd", "ab#69P01", "\"2\""},
                          Case{nullptr, "ab", "ab#59P01", "\"1\""}}) {
        struct Fresh : Startup {
            void TestBody() override {}
        } game;
        game.ExistingAccountHere();
        if (c.counter != nullptr) {
            game.db.nodes["/SharpName"] = c.counter;
        }
        game.Start();
        game.Run(10);
        CFirebaseManager::Instance(game.world).AddName(c.requested);
        game.Run(5);
        EXPECT_EQ(game.File("GameInfo.es3").GetOr("Name", ""), c.nickname);
        EXPECT_EQ(game.db.nodes["/SharpName"], c.next);
    }
}

}  // namespace
