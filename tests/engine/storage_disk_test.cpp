/*
 * Runs the save classes against the real file system, in a temporary folder made for each test and
 * removed after it. The tests write through SaveFile or plant obstacles with std::filesystem, then
 * check the raw text and the full list of paths as well as the returned statuses. That way a stray
 * file or a changed byte shows even when the calls report what was expected.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/storage/cached_save_file.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A save folder on the machine's own disk, inside a fresh temporary folder.
class DiskSaves : public ::testing::Test {
protected:
    // mkdtemp replaces the X characters in the string it is given, so outer_ is taken from pattern
    // only afterwards. root_ is only named here, not created, which lets the tests see who makes
    // it.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "furybound-saves-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        outer_ = pattern;
        root_ = outer_ / "data";
    }
    void TearDown() override { fs::remove_all(outer_); }

    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // not an error.
    static std::string Slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Walks outer_ rather than root_, so that a file written beside the save folder is seen too.
    // Folders are listed as well, and the sort is needed because directory iteration has no fixed
    // order.
    std::vector<std::string> Listing() const {
        std::vector<std::string> paths;
        for (const auto& entry : fs::recursive_directory_iterator(outer_)) {
            paths.push_back(fs::relative(entry.path(), outer_).string());
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    fs::path outer_;
    fs::path root_;
};

TEST_F(DiskSaves, WritesReadableFilesThatOutliveTheFolderObject) {
    {
        SaveFolder saves(root_);  // The folder itself is made on the first write.
        SaveFile resources = saves.File("u1", "Resources.es3");
        auto batch = resources.Batch();
        // The number is seconds since 1970 in UTC: 1772357412.25 is 2026-03-01T09:30:12.25Z, the
        // text looked for below. A quarter second is exact in binary, so it can be compared with
        // == after reading.
        batch.Set("Money", 1200).Set("Volume", 0.7f).Set("EnergyCountTime", UtcTime{1772357412.25});
        batch.Set("RFStone", std::array<int, 7>{0, 3, 0, 0, 0, 1, 0});
        batch.Set("PurchaseDict", std::map<std::string, UtcTime>{{"NO_AD_PACK", UtcTime{1772290800.0}}});
        ASSERT_TRUE(batch.Commit());
        ASSERT_TRUE(saves.File("Language.es3").Set("Language", "_KO"));
    }
    // The list is exact, so a temporary file left behind by a write would fail here.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"data", "data/Language.es3", "data/u1", "data/u1/Resources.es3"}));
    const std::string text = Slurp(root_ / "u1" / "Resources.es3");
    EXPECT_NE(text.find(R"("Money": {"int": 1200})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("EnergyCountTime": {"time": "2026-03-01T09:30:12.25Z"})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("PurchaseDict": {"map": {"NO_AD_PACK": {"time": "2026-02-28T15:00:00Z"}}})"),
              std::string::npos)
        << text;

    // The first folder object is gone by now, so these values can only come from the files.
    SaveFolder again(root_);
    SaveFile resources = again.File("u1", "Resources.es3");
    EXPECT_EQ(*resources.Get<int>("Money"), 1200);
    // 0.7 has no exact binary form, so equality holds only if the stored text brings back the very
    // same float.
    EXPECT_EQ(*resources.Get<float>("Volume"), 0.7f);
    EXPECT_EQ(resources.Get<UtcTime>("EnergyCountTime")->seconds, 1772357412.25);
    EXPECT_EQ(again.File("Language.es3").GetOr("Language", "_EN"), "_KO");

    // A cached file on the real disk survives its file's deletion too.
    CachedSaveFile cache(resources);
    ASSERT_TRUE(resources.DeleteFile());
    EXPECT_FALSE(fs::exists(root_ / "u1" / "Resources.es3"));
    ASSERT_TRUE(cache.Save());
    EXPECT_EQ(*resources.Get<int>("Money"), 1200);
}

TEST_F(DiskSaves, AFailingDiskIsReportedWithTheFileAndTheCause) {
    SaveFolder saves(root_);
    SaveFile gameInfo = saves.File("u1", "GameInfo.es3");
    // A folder where the file should be: it cannot be read, and cannot be replaced.
    fs::create_directories(root_ / "u1" / "GameInfo.es3");
    log::Capture capture;
    const auto name = gameInfo.Get<std::string>("Name");
    EXPECT_EQ(name.Status(), StoreStatus::IoFailure);
    EXPECT_NE(name.Message().find("Could not read save file \"u1/GameInfo.es3\": Is a directory"), std::string::npos)
        << name.Message();
    // Works because the obstacle is an empty folder; u1 itself stays.
    fs::remove(root_ / "u1" / "GameInfo.es3");

    // A file where the user folder should be.
    std::ofstream(root_ / "u2") << "not a folder";
    const StoreResult set = saves.File("u2", "GameInfo.es3").Set("Name", "Mira");
    EXPECT_EQ(set.Status(), StoreStatus::IoFailure);
    EXPECT_NE(set.Message().find("Could not save \"u2/GameInfo.es3\": making its folder failed"), std::string::npos)
        << set.Message();
    // The capture also covers the failed read above, so the check names u2 to be sure that this
    // write was logged.
    EXPECT_TRUE(capture.Contains("u2/GameInfo.es3", LogLevel::Error));
    EXPECT_EQ(Slurp(root_ / "u2"), "not a folder");
}

TEST_F(DiskSaves, ADamagedFileStaysByteForByte) {
    fs::create_directories(root_ / "u1");
    // Three braces open and one closes. The Gold entry is complete, yet reading it must still give
    // Corrupt: nothing is salvaged from a damaged file.
    const std::string damaged = "{\"version\": 1, \"values\": {\"Gold\": {\"int\": 5}";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before anything reads it.
    std::ofstream(root_ / "u1" / "GameInfo.es3", std::ios::binary) << damaged;
    SaveFolder saves(root_);
    SaveFile gameInfo = saves.File("u1", "GameInfo.es3");
    EXPECT_EQ(gameInfo.Get<int>("Gold").Status(), StoreStatus::Corrupt);
    EXPECT_EQ(gameInfo.Set("Gold", 6).Status(), StoreStatus::Corrupt);
    EXPECT_EQ(Slurp(root_ / "u1" / "GameInfo.es3"), damaged);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"data", "data/u1", "data/u1/GameInfo.es3"}));
}

TEST_F(DiskSaves, NothingIsWrittenOutsideTheFolder) {
    SaveFolder saves(root_);
    // Joined to root_ unchecked, ".." and "a/../.." would lead to outer_, and "/tmp" would replace
    // the whole path, as std::filesystem does with an absolute right-hand side.
    for (const char* userId : {"..", "../..", "/tmp", "a/../.."}) {
        EXPECT_EQ(saves.File(userId, "GameInfo.es3").Set("Gold", 1).Status(), StoreStatus::BadPath);
    }
    EXPECT_EQ(saves.File("../GameInfo.es3").Set("Gold", 1).Status(), StoreStatus::BadPath);
    // Not even the data folder exists, so names are refused before any folder is made.
    EXPECT_EQ(Listing(), std::vector<std::string>{});
}

}  // namespace
