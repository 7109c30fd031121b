/*
 * Drives a CachedSaveFile over an in-memory disk and compares three views of the same data: the
 * cache, a SaveFile on the same path, and the raw bytes on the disk. Changes made through the
 * cache show in the other two views only after Save. The tests also delete or damage the file
 * beneath a cache, to pin down what it keeps and what it refuses to write.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/storage/cached_save_file.h"
#include "storage_memory_disk.h"

using namespace engine;

namespace {

constexpr const char* kAchieve = "/saves/u1/Achieve.es3";

// Members are built in the order they are declared, so disk has to come before saves, and saves
// before file.
class CachedSaves : public ::testing::Test {
protected:
    fakes::MemoryDisk disk;
    SaveFolder saves{"/saves", disk};
    SaveFile file = saves.File("u1", "Achieve.es3");
};

TEST_F(CachedSaves, LoadsOnceChangesInMemoryAndWritesOnlyWhenAsked) {
    ASSERT_TRUE(file.Set("KILL_NORMALMONSTER", 5));
    ASSERT_TRUE(file.Set("ClearList", std::vector<std::string>{"A1"}));
    CachedSaveFile cache(file);
    ASSERT_TRUE(cache.Loaded());

    // Counted after the cache has loaded, so that the load's own disk access stays out of the
    // comparison.
    const int before = disk.Operations();
    for (int kill = 0; kill < 10; ++kill) {
        // Each turn reads back the value the last one set, so ten turns take the stored 5 to 15.
        ASSERT_TRUE(cache.Set("KILL_NORMALMONSTER", cache.GetOr("KILL_NORMALMONSTER", 0) + 1));
    }
    ASSERT_TRUE(cache.Set("PROCESSIVITY", 203));
    ASSERT_TRUE(cache.Delete("ClearList"));
    EXPECT_TRUE(cache.Has("PROCESSIVITY"));
    EXPECT_EQ(cache.Keys(), (std::vector<std::string>{"KILL_NORMALMONSTER", "PROCESSIVITY"}));
    EXPECT_EQ(disk.Operations(), before);  // Not a single disk operation.
    EXPECT_EQ(*file.Get<int>("KILL_NORMALMONSTER"), 5);

    ASSERT_TRUE(cache.Save());
    EXPECT_EQ(*file.Get<int>("KILL_NORMALMONSTER"), 15);
    EXPECT_EQ(*file.Get<int>("PROCESSIVITY"), 203);
    EXPECT_FALSE(file.Has("ClearList"));
}

TEST_F(CachedSaves, KeepsItsValuesWhenTheFileIsDeletedAndSaveMakesItAgain) {
    CachedSaveFile cache(file);
    EXPECT_EQ(cache.Get<int>("PLAY_CHAPTER").Status(), StoreStatus::NoFile);
    ASSERT_TRUE(cache.Set("PLAY_CHAPTER", 2));
    // One unsaved Set is enough to turn the answer from NoFile into NoKey.
    EXPECT_EQ(cache.Get<int>("Other").Status(), StoreStatus::NoKey);
    ASSERT_TRUE(cache.Save());

    // The account reset deletes the file.
    ASSERT_TRUE(file.DeleteFile());
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(*cache.Get<int>("PLAY_CHAPTER"), 2);
    ASSERT_TRUE(cache.Set("GACHA_EQUIPMENT", 1));
    // Save writes every value held, not just the latest change, so PLAY_CHAPTER returns beside
    // GACHA_EQUIPMENT.
    ASSERT_TRUE(cache.Save());
    EXPECT_EQ(*file.Get<int>("PLAY_CHAPTER"), 2);
    EXPECT_EQ(*file.Get<int>("GACHA_EQUIPMENT"), 1);

    // Another folder over a fresh disk: the user folder is made too.
    fakes::MemoryDisk other;
    SaveFolder elsewhere("/saves", other);
    CachedSaveFile moved(elsewhere.File("u2", "Achieve.es3"));
    ASSERT_TRUE(moved.Set("PLAY_CHAPTER", 1));
    ASSERT_TRUE(moved.Save());
    EXPECT_TRUE(other.Peek("/saves/u2/Achieve.es3"));
}

TEST_F(CachedSaves, ADamagedFileIsReportedAndKeptUntilTheGameDeletesIt) {
    disk.Put(kAchieve, "{\"version\": 1, \"values\": {\"PLAY_");
    // Capturing starts before the cache is built, because building it is what reads the damaged
    // file.
    log::Capture capture;
    CachedSaveFile cache(file);
    EXPECT_EQ(cache.Loaded().Status(), StoreStatus::Corrupt);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_EQ(cache.Get<int>("PLAY_CHAPTER").Status(), StoreStatus::Corrupt);
    EXPECT_FALSE(cache.Has("PLAY_CHAPTER"));
    EXPECT_EQ(cache.Set("PLAY_CHAPTER", 1).Status(), StoreStatus::Corrupt);
    const StoreResult saved = cache.Save();
    EXPECT_EQ(saved.Status(), StoreStatus::Corrupt);
    EXPECT_NE(saved.Message().find("u1/Achieve.es3"), std::string::npos);
    EXPECT_EQ(disk.Peek(kAchieve).value_or(""), "{\"version\": 1, \"values\": {\"PLAY_");

    ASSERT_TRUE(file.DeleteFile());
    // The cache looks at the disk again here; finding no file counts as success and clears the
    // Corrupt state.
    ASSERT_TRUE(cache.Reload());
    ASSERT_TRUE(cache.Set("PLAY_CHAPTER", 1));
    ASSERT_TRUE(cache.Save());
    EXPECT_EQ(*file.Get<int>("PLAY_CHAPTER"), 1);
}

TEST_F(CachedSaves, RefusesAValueThatCannotBeStoredAndStaysSaveable) {
    CachedSaveFile cache(file);
    ASSERT_TRUE(cache.Set("Volume", 0.5f));
    // NaN is refused by Set itself and 0.5 stays in place, so the later Save has nothing bad to
    // trip over.
    EXPECT_EQ(cache.Set("Volume", std::nanf("")).Status(), StoreStatus::BadValue);
    ASSERT_TRUE(cache.Save());
    EXPECT_EQ(*file.Get<float>("Volume"), 0.5f);
}

}  // namespace
