// The all-game-info sections and the achievement counters' delayed write.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/kdefine.h"
#include "engine/storage/cached_save_file.h"
#include "online_fakes.h"
#include "playerdata/game_manager_data_load.h"

using Json = nlohmann::ordered_json;

namespace {

class Sections : public testing_online::OnlineGame {
protected:
    // Both nodes have to be in place before Start(). FirstUser marks an existing account, so the
    // start doesn't wipe it as a new one, and the stored id is this device's own, so it isn't
    // taken for a change of device either.
    void SetUp() override {
        db.nodes["/Users/u1/FirstUser"] = "true";
        db.nodes["/Users/u1/Device ID"] = "\"devA\"";
        Start();
        Run(10);
        ASSERT_NE(Game().allDataLoad, nullptr);
    }
    playerdata::CAttendanceLoad& Attendance() { return Game().allDataLoad->attendanceLoad; }
};

// The export keeps one number as text: the last day of the unbroken run of received days from the
// first day on, or -1 for none. The import sets each day up to that number. Flags 1,0,1 therefore
// export as "0" and come back as 1,0,0, so the third day is lost in the round trip.
TEST_F(Sections, AttendanceExportsTheLastReceivedDayAndImportsItAsLeadingFlags) {
    struct Case {
        std::vector<bool> flags;
        const char* index;
    };
    const Case cases[] = {{{true, true, true, false, false, false, false}, "2"},
                          {{false, false, false, false, false, false, false}, "-1"},
                          {{true, true, true, true, true, true, true}, "6"},
                          {{true, false, true, false, false, false, false}, "0"}};
    for (const Case& c : cases) {
        engine::SaveValue list = engine::SaveValue::List();
        for (bool flag : c.flags) {
            list.Add(engine::SaveValue::Bool(flag));
        }
        File("Attendance.es3").Set("ReceiveCheckList", list);
        Json section = Attendance().GetES3ToFBDict();
        EXPECT_EQ(section["Index"], c.index);
        // With the file gone, the flags read back below can come only from the section.
        File("Attendance.es3").DeleteFile();
        Attendance().LoadAttendance(&section);
        auto restored = File("Attendance.es3").Get<std::array<bool, 7>>("ReceiveCheckList");
        ASSERT_TRUE(restored);
        const int index = std::stoi(c.index);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ((*restored)[static_cast<std::size_t>(i)], i <= index) << c.index << " day " << i;
        }
    }
    // Without "Index" the local flags stay; without "LastLogin" it becomes yesterday.
    Json bare = Json::object();
    // The file still holds the last case's flags, so their presence shows that a section without
    // "Index" leaves them alone.
    Attendance().LoadAttendance(&bare);
    EXPECT_TRUE(File("Attendance.es3").Has("ReceiveCheckList"));
    engine::WallClock& clock = world.Clock();
    EXPECT_EQ(File("Attendance.es3").GetOr("LastLogin", engine::UtcTime{}).seconds,
              clock.LocalMidnight(clock.LocalDate().AddDays(-1)));
}

TEST_F(Sections, TheBundleRoundTripsThroughTheCloudAndAMissingMailMemberTakesItsDefault) {
    File("GameInfo.es3").Batch().Set("DoneTutorial", true).Set("Name", "Mira#1").Set("ClearChapterNum", 3).Commit();
    File("MailInfo.es3").Batch().Set("PostNumber", 7).Set("ReceiveList", std::vector<int>{7, 8}).Commit();
    Game().SetAchieveData("KILL_NORMALMONSTER", 4);
    Json bundle = Game().allDataLoad->GetES3ToCloud();
    // ordered_json keeps insertion order, so comparing the dump also fixes the order of the
    // members.
    EXPECT_EQ(bundle["GameInfo"].dump(), R"({"DoneTutorial":true,"Name":"Mira#1","ClearChapterNum":3})");
    // No frame runs between SetAchieveData and the export, so the delayed write isn't due yet and
    // the export must still carry the 4.
    EXPECT_EQ(bundle["Achieve"]["KILL_NORMALMONSTER"], 4);
    bundle["Mail"].erase("ReceiveList");
    bundle["Unknown"] = {{"x", 1}};
    for (const char* name : {"GameInfo.es3", "MailInfo.es3"}) {
        File(name).DeleteFile();
    }
    const std::string text = bundle.dump();
    // The end handler gets the bytes directly, as if a cloud read had just finished. The two files
    // were deleted first, so what they hold afterwards comes from the bundle.
    Game().allDataLoad->CloudLoadAllGameInfoEnd(services::Status::Ok(), {text.begin(), text.end()});
    EXPECT_EQ(File("GameInfo.es3").GetOr("Name", ""), "Mira#1");
    EXPECT_EQ(File("MailInfo.es3").GetOr("PostNumber", 0), 7);
    EXPECT_EQ(File("MailInfo.es3").Get<std::vector<int>>("ReceiveList")->size(), 0U);
    EXPECT_EQ(Game().allDataLoad->GetES3ToCloud()["Unknown"]["x"], 1) << "an unknown section is written back";
}

TEST_F(Sections, TenChangesMakeOneWriteAfterTheLastAndAPauseWritesAtOnce) {
    const std::filesystem::path achieve = data.Path() / "u1" / "Achieve.es3";
    for (int kill = 0; kill < 10; ++kill) {
        Game().SetAchieveData("KILL_NORMALMONSTER", 1);
        Run(6);  // A tenth of a second between kills.
    }
    EXPECT_FALSE(std::filesystem::exists(achieve)) << "nothing is written while the counters change";
    world.GetTime().SetScale(0.0f);  // Paused play still writes on unscaled time.
    Run(70);                         // 1.17 s after the last kill.
    EXPECT_FALSE(std::filesystem::exists(achieve));
    // The write has to fall within these ten frames: the check before them finds no file and the
    // one after them does.
    Run(10);
    ASSERT_TRUE(std::filesystem::exists(achieve));
    EXPECT_EQ(File("Achieve.es3").GetOr("KILL_NORMALMONSTER", 0), 10);
    const auto written = std::filesystem::last_write_time(achieve);
    // Two more seconds, enough for a second delayed write to show up as a changed file time.
    Run(120);
    EXPECT_EQ(std::filesystem::last_write_time(achieve), written) << "one write for the burst";

    Game().SetAchieveData(core::KDefine::ACHIEVE_CLEAR_PROCESSIVITY, 203);
    Game().SetAchieveData(core::KDefine::ACHIEVE_CLEAR_PROCESSIVITY, 105);
    // No frame runs after the two changes, so only the pause itself can have written the value.
    world.Pause();
    EXPECT_EQ(File("Achieve.es3").GetOr("PROCESSIVITY", 0), 105) << "set, not added, and written on pause";
}

TEST_F(Sections, ChapterProgressAndDropRarity) {
    Game().SaveClearChapter(7);
    // The chapter is capped: 7 is stored as 5.
    EXPECT_EQ(File("GameInfo.es3").GetOr("ClearChapterNum", 0), 5);
    // With -1 in memory and no key in the file, GetClearChapter has no value to use. It answers 0
    // and also stores it; the default of -1 in the check below tells a stored 0 from a missing
    // key.
    Game().ClearChapter = -1;
    File("GameInfo.es3").Delete("ClearChapterNum");
    EXPECT_EQ(Game().GetClearChapter(), 0);
    EXPECT_EQ(File("GameInfo.es3").GetOr("ClearChapterNum", -1), 0);
    int common = 0;
    for (int i = 0; i < 4000; ++i) {
        common += Game().GetDropItemRarity(1) == 1 ? 1 : 0;
        EXPECT_EQ(Game().GetDropItemRarity(2), 2) << "both weights 0 always give uncommon";
    }
    // Over 4000 draws at 0.75 the share has a standard deviation of about 0.007, so the margin of
    // 0.03 is more than four of them.
    EXPECT_NEAR(common / 4000.0, 0.75, 0.03);
}

}  // namespace
