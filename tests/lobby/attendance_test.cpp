// The attendance calendar: one day of the week per calendar day on which it shows, in order whatever days
// were missed; a new week after the seventh; nothing on a second visit the same day or when the device's
// clock went back; the grants, the stamp and the reward popup half a second later.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../run/hud_fixture.h"
#include "core/game.h"
#include "core/kdefine.h"
#include "engine/scene/object.h"
#include "engine/storage/save_folder.h"
#include "lobby/attendance_check_popup.h"
#include "lobby/attendance_result_popup.h"
#include "playerdata/player_resource_manager.h"

using core::KDefine;
using lobby::AttendanceFlags;
using lobby::CAttendanceCheckPopup;
using lobby::RunAttendanceRule;

namespace {

// Seconds in a day, the unit of the stored dates the rule compares.
constexpr double kDay = 86400.0;

// Feeds the rule directly, without popup or files. Today is fixed at 0.0, so a last visit of -kDay
// means yesterday and +kDay means tomorrow.
TEST(AttendanceRule, OneOpenDayPerNewCalendarDay) {
    const AttendanceFlags none{};
    const AttendanceFlags firstTwo{true, true, false, false, false, false, false};
    const AttendanceFlags all{true, true, true, true, true, true, true};
    const AttendanceFlags gap{true, false, true, false, false, false, false};
    struct Case {
        const char* what;
        AttendanceFlags flags;
        double last;
        // Zero-based day that was granted, so 2 stands for day 3; -1 means the visit grants
        // nothing.
        int granted;
        AttendanceFlags after;
    };
    // The rule takes the first false flag, however long the absence. With flags 1 and 3 set, the
    // gap case grants index 1 and leaves the third flag as it was. A full week is cleared only
    // when a new day comes, so a second visit on day 7 still sees seven flags.
    const Case cases[] = {
        {"a new account takes day 1", none, -kDay, 0, {true, false, false, false, false, false, false}},
        {"after three days away the next day, not a later one",
         firstTwo,
         -3 * kDay,
         2,
         {true, true, true, false, false, false, false}},
        {"a second visit the same day takes nothing", firstTwo, 0, -1, firstTwo},
        {"a stored date after today takes nothing", firstTwo, kDay, -1, firstTwo},
        {"after day 7 a new week starts at day 1", all, -kDay, 0, {true, false, false, false, false, false, false}},
        {"the finished week waits for a new day", all, 0, -1, all},
        {"the first open day is taken, even behind a received one",
         gap,
         -kDay,
         1,
         {true, true, true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        const lobby::AttendanceVisit visit = RunAttendanceRule(c.flags, c.last, 0.0);
        EXPECT_EQ(visit.granted, c.granted) << c.what;
        EXPECT_EQ(visit.flags, c.after) << c.what;
    }
}

// Entries are zero-based, so table[1] is day 2. Its three stones of kind 5 are what the later
// tests look for to tell that day 2 was paid.
TEST(AttendanceRule, TheWeeksRewards) {
    const auto& table = lobby::AttendanceRewardTable();
    ASSERT_EQ(table.size(), 7u);
    EXPECT_EQ(table[1].second, (std::vector<lobby::AttendanceReward>{{"UPGRADESTONE5", 3}, {"UPGRADESTONE6", 3}}));
    EXPECT_EQ(table[6].second, (std::vector<lobby::AttendanceReward>{{"GACHAKEY", 1}}));
}

// Reads in binary so the bytes reach the test's asset folder unchanged. A file that cannot be
// opened yields an empty string here, and the failure shows up only when the prefab is used.
std::string Shipped(const std::string& path) {
    std::ifstream in(std::filesystem::path(FURY_TEST_DATA_DIR) / path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Attendance : public testing_game::HudFixture {
protected:
    // The prefabs are written and the clock is fixed before the game starts, so nothing in the
    // tests runs on the machine's real date.
    void SetUp() override {
        for (const char* path :
             {"Prefabs/Popup/AttendanceCheckPopup.json", "Prefabs/UI/Popup.json",
              "Prefabs/Popup/AttendanceRewardResultPopup.json", "Prefabs/UI/AttendanceAmountItem.json"}) {
            WriteAsset(path, Shipped(path));
        }
        SetDay(0);
        StartGame().SetUserId("u1");
    }
    // Taken as Unix time, 1.8e9 falls at 08:00 UTC, so the ten added hours make it 18:00. Whole
    // days are added to that, which keeps the hour the same and makes a step of one day exactly
    // one calendar day.
    void SetDay(int day) { world.Clock().SetFixed(1.8e9 + day * kDay + 10 * 3600.0, 0); }
    /// Shows the calendar as the lobby would, on the given day.
    CAttendanceCheckPopup& Visit(int day) {
        // The clock moves first because opening the popup is what runs the visit. The exit before
        // the opening makes it a fresh showing even if the calendar is still up from an earlier
        // visit. The popup is returned even when the visit grants nothing and it has already
        // closed itself.
        SetDay(day);
        Popups().ExitPopup(KDefine::POPUP_ATTENDANCE);
        return *Popups().OpenPopup(KDefine::POPUP_ATTENDANCE)->Get<CAttendanceCheckPopup>();
    }
    engine::SaveFile File() { return core::Game::Of(world).UserFile("Attendance.es3"); }
    // An absent list reads as seven false flags, which is the state of a new account.
    AttendanceFlags Flags() { return File().GetOr("ReceiveCheckList", AttendanceFlags{}); }
    playerdata::CPlayerResourceManager& Wallet() { return playerdata::CPlayerResourceManager::Instance(world); }
    bool Shown(const char* path) { return Popups().GetPopupActive(path); }
    // Needs the result popup to have been opened, since its pointer is used unchecked. That is why
    // the tests run 40 frames after a granting visit before they call this.
    void CloseResult() {
        auto* result = Popups().GetPopup(KDefine::POPUP_ATTENDANCERESULT)->Get<lobby::CAttendanceResultPopup>();
        result->DisAppear();
        result->DisAppear();
    }
};

TEST_F(Attendance, ANewAccountGetsDayOneAndTheRewardPopupHalfASecondLater) {
    const int gold = Wallet().money;
    CAttendanceCheckPopup& popup = Visit(0);
    // The gold is already in the wallet when the visit returns; only the popup that reports it is
    // delayed.
    EXPECT_EQ(Wallet().money, gold + 3000);
    EXPECT_TRUE(Shown(KDefine::POPUP_ATTENDANCE));
    EXPECT_FALSE(Shown(KDefine::POPUP_ATTENDANCERESULT));
    EXPECT_EQ(Flags()[0], true);
    // The stored date is the local midnight of the visit's day, not the moment of the visit, so
    // two visits on one day compare as equal.
    EXPECT_EQ(File().GetOr("LastLogin", engine::UtcTime{}).seconds,
              world.Clock().LocalMidnight(world.Clock().LocalDate()));
    // Half a second is 30 frames at 60 a second. 27 frames fall short of it and 33 pass it, which
    // leaves a few frames of slack on either side.
    Frames(27);
    EXPECT_FALSE(Shown(KDefine::POPUP_ATTENDANCERESULT));
    Frames(6);
    ASSERT_TRUE(Shown(KDefine::POPUP_ATTENDANCERESULT));
    auto* result = Popups().GetPopup(KDefine::POPUP_ATTENDANCERESULT)->Get<lobby::CAttendanceResultPopup>();
    ASSERT_EQ(result->content->ChildCount(), 1u);
    EXPECT_FALSE(result->action) << "attendance leaves nothing to run on closing";
    EXPECT_TRUE(popup.rewardList[0]->checkImage->ActiveSelf());
    EXPECT_FALSE(popup.rewardList[1]->checkImage->ActiveSelf());
    // Day 1 shows a single reward and day 4 shows three, so both a lone item and a row of several
    // are covered.
    EXPECT_EQ(popup.rewardList[0]->itemListParent->ChildCount(), 1u);
    EXPECT_EQ(popup.rewardList[3]->itemListParent->ChildCount(), 3u);
}

TEST_F(Attendance, TheSameDayGrantsNothingAndClosesAtOnce) {
    Visit(0);
    Frames(40);
    CloseResult();
    const int gold = Wallet().money;
    Visit(0);
    EXPECT_FALSE(Shown(KDefine::POPUP_ATTENDANCE));
    // Waits past the half second again, so a reward popup that was merely scheduled late would be
    // caught too.
    Frames(40);
    EXPECT_FALSE(Shown(KDefine::POPUP_ATTENDANCERESULT));
    EXPECT_EQ(Wallet().money, gold);
    EXPECT_EQ(Flags(), (AttendanceFlags{true, false, false, false, false, false, false}));
}

TEST_F(Attendance, AWeekOfVisitsGrantsEveryDayThenStartsAgain) {
    int gold = Wallet().money;
    const int crystals = Wallet().freeCrystal;
    const int cash = Wallet().cashCrystal;
    const auto stones = Wallet().nRFStoneList;
    const int keys = Wallet().GetGachakeyCount("PG2");
    // Days away in between change nothing: each visit takes the next day.
    const int visits[] = {0, 1, 4, 5, 9, 10, 11};
    // Seven visits spread over twelve calendar days take days 1 to 7 in order. Each result is
    // closed before the next visit so that its popup cannot be mistaken for a later one.
    for (int day : visits) {
        Visit(day);
        Frames(40);
        CloseResult();
    }
    // Totals over the whole week: gold comes on three of the days and crystals on two, and the
    // crystals go to the free balance while the bought one stays put. Each of the six stone kinds
    // gains 3.
    EXPECT_EQ(Wallet().money, gold + 3000 + 4000 + 5000);
    EXPECT_EQ(Wallet().freeCrystal, crystals + 20 + 40);
    EXPECT_EQ(Wallet().cashCrystal, cash);
    for (int kind = 1; kind <= 6; ++kind) {
        EXPECT_EQ(Wallet().nRFStoneList[static_cast<std::size_t>(kind)], stones[static_cast<std::size_t>(kind)] + 3)
            << "stone kind " << kind;
    }
    EXPECT_EQ(Wallet().GetGachakeyCount("PG2"), keys + 1);
    EXPECT_EQ(Flags(), (AttendanceFlags{true, true, true, true, true, true, true}));
    gold = Wallet().money;
    // The eighth visit clears the seven flags and takes day 1 in the same step, so the saved list
    // has one flag set rather than none.
    CAttendanceCheckPopup& popup = Visit(12);
    EXPECT_EQ(Wallet().money, gold + 3000);
    EXPECT_EQ(Flags(), (AttendanceFlags{true, false, false, false, false, false, false}));
    // The stamps of the finished week stay on screen; the calendar never takes one off.
    EXPECT_TRUE(popup.rewardList[6]->checkImage->ActiveSelf());
}

TEST_F(Attendance, AClockMovedBackGrantsNothingAndTakesTodayAsTheLastVisit) {
    Visit(5);
    Frames(40);
    CloseResult();
    const int gold = Wallet().money;
    // Day 2 lies before the stored day 5, so nothing is granted, yet the stored date is pulled
    // back to day 2. Were it left at day 5, the visit on day 3 would still count as the past and
    // grant nothing until day 6.
    Visit(2);
    EXPECT_FALSE(Shown(KDefine::POPUP_ATTENDANCE));
    EXPECT_EQ(Wallet().money, gold);
    EXPECT_EQ(File().GetOr("LastLogin", engine::UtcTime{}).seconds,
              world.Clock().LocalMidnight(world.Clock().LocalDate()));
    const int stones = Wallet().nRFStoneList[5];
    Visit(3);
    EXPECT_EQ(Wallet().nRFStoneList[5], stones + 3) << "the next day after the clock came right is day 2";
    EXPECT_EQ(Flags(), (AttendanceFlags{true, true, false, false, false, false, false}));
}

// A file that cannot be read must not pass for a new account: that would pay day 1 again and write
// over whatever the player had.
TEST_F(Attendance, ADamagedFileIsKeptAndGrantsNothing) {
    const std::filesystem::path path = saves.Root() / File().Path();
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // visit reads it.
    std::ofstream(path) << "not a save file";
    const int gold = Wallet().money;
    Visit(0);
    EXPECT_EQ(Wallet().money, gold);
    EXPECT_FALSE(Shown(KDefine::POPUP_ATTENDANCE));
    std::ifstream in(path);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "not a save file");
}

}  // namespace

TEST_F(Attendance, ADayPaidButNotMarkedIsMarkedWithoutPayingAgain) {
    // The reward and its stamp went in one write; the kill came before the day was marked.
    SetDay(0);
    const engine::UtcTime today{world.Clock().LocalMidnight(world.Clock().LocalDate())};
    // Sets up the state between the two writes: the wallet's file says today is paid, while the
    // attendance file has no flag yet. The stamp uses local midnight, the same form as the stored
    // date of the last visit.
    core::Game::Of(world).UserFile("Resources.es3").Set(lobby::kAttendancePaidKey, today);
    const int gold = Wallet().money;
    Visit(0);
    EXPECT_EQ(Wallet().money, gold);
    // The visit still marks the day and still shows the reward popup, as CloseResult below relies
    // on; only the payment is left out.
    EXPECT_EQ(Flags(), (AttendanceFlags{true, false, false, false, false, false, false}));
    Frames(40);
    CloseResult();
    // The next day pays, and its stamp lies in the same file as the stones it paid.
    const int stones = Wallet().nRFStoneList[5];
    Visit(1);
    EXPECT_EQ(Wallet().nRFStoneList[5], stones + 3);
    const engine::SaveFile resources = core::Game::Of(world).UserFile("Resources.es3");
    EXPECT_EQ(resources.GetOr(lobby::kAttendancePaidKey, engine::UtcTime{}).seconds,
              world.Clock().LocalMidnight(world.Clock().LocalDate()));
    // If the stones were not saved, the empty fallback makes at() throw, which fails the test
    // instead of reading past the end.
    EXPECT_EQ(resources.GetOr("RFStone", std::vector<int>{}).at(5), stones + 3);
}
