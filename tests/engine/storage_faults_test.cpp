#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/storage/cached_save_file.h"
#include "storage_memory_disk.h"

using namespace engine;

namespace {

// What a reader finds in the file: nothing, or its values. A damaged file fails the test at once.
std::optional<SaveValue> Contents(SaveFolder& folder, const std::string& user) {
    const ReadResult<SaveValue> values = folder.File(user, "GameInfo.es3").Values();
    EXPECT_TRUE(values || values.Status() == StoreStatus::NoFile) << values.Message();
    return values ? std::optional(*values) : std::nullopt;
}

SaveValue Entries(std::initializer_list<std::pair<const char*, SaveValue>> entries) {
    SaveValue record = SaveValue::Record();
    for (const auto& [key, value] : entries) {
        record.Put(key, value);
    }
    return record;
}

struct Scenario {
    const char* name;
    const char* user;
    bool oldFile;
    /// Makes the write under test, after the old state is in place; it may hold what it needs.
    std::function<std::function<StoreResult()>(SaveFolder&)> prepare;
    std::optional<SaveValue> after;
};

const SaveValue kOld = Entries({{"Gold", SaveValue::Int(5)}, {"Name", SaveValue::Text("Mira")}});

std::vector<Scenario> Scenarios() {
    return {
        {"a batch over an old file", "u1", true,
         [](SaveFolder& folder) {
             return [&folder] {
                 auto batch = folder.File("u1", "GameInfo.es3").Batch();
                 batch.Set("Gold", 6).Set("Energy", 24).Delete("Name");
                 return batch.Commit();
             };
         },
         Entries({{"Gold", SaveValue::Int(6)}, {"Energy", SaveValue::Int(24)}})},
        {"the first file of a new player on a new disk", "u2", false,
         [](SaveFolder& folder) { return [&folder] { return folder.File("u2", "GameInfo.es3").Set("Gold", 1); }; },
         Entries({{"Gold", SaveValue::Int(1)}})},
        {"a cached file's save", "u1", true,
         [](SaveFolder& folder) {
             auto cache = std::make_shared<CachedSaveFile>(folder.File("u1", "GameInfo.es3"));
             EXPECT_TRUE(cache->Set("Gold", 7));
             return [cache] { return cache->Save(); };
         },
         Entries({{"Gold", SaveValue::Int(7)}, {"Name", SaveValue::Text("Mira")}})},
        {"a key's deletion", "u1", true,
         [](SaveFolder& folder) { return [&folder] { return folder.File("u1", "GameInfo.es3").Delete("Name"); }; },
         Entries({{"Gold", SaveValue::Int(5)}})},
        {"the file's deletion", "u1", true,
         [](SaveFolder& folder) { return [&folder] { return folder.File("u1", "GameInfo.es3").DeleteFile(); }; },
         std::nullopt},
    };
}

// For every N: fail the Nth disk operation of the write, or let the machine go down there, then cut the
// power. The file is always wholly old or wholly new, and a write that reports success survives.
TEST(SaveFaults, FailingAnyOperationLeavesTheFileWhollyOldOrWhollyNew) {
    for (const Scenario& scenario : Scenarios()) {
        const std::optional<SaveValue> before = scenario.oldFile ? std::optional(kOld) : std::nullopt;
        int clean = 0;
        for (int n = 1;; ++n) {
            for (const bool crash : {false, true}) {
                SCOPED_TRACE(::testing::Message() << scenario.name << ", operation " << n << (crash ? ", crash" : ""));
                fakes::MemoryDisk disk;
                SaveFolder folder("/saves", disk);
                if (scenario.oldFile) {
                    ASSERT_TRUE(folder.File("u1", "GameInfo.es3").Batch().Set("Gold", 5).Set("Name", "Mira").Commit());
                }
                const std::function<StoreResult()> write = scenario.prepare(folder);
                const int start = disk.Operations();
                if (clean == 0) {
                    ASSERT_TRUE(write());  // A first run without faults counts the operations of the write.
                    clean = disk.Operations() - start;
                    ASSERT_GT(clean, 0);
                    break;
                }
                disk.FailAt(n, crash);
                log::Capture capture;
                const StoreResult result = write();
                disk.Heal();
                if (n <= clean) {
                    EXPECT_FALSE(result);
                    EXPECT_NE(result.Message().find(std::string(scenario.user) + "/GameInfo.es3"), std::string::npos)
                        << result.Message();
                    EXPECT_NE(result.Message().find("Input/output error"), std::string::npos) << result.Message();
                    EXPECT_TRUE(capture.Contains("Input/output error", LogLevel::Error));
                } else {
                    EXPECT_TRUE(result) << result.Message();
                }
                if (!crash) {
                    const std::optional<SaveValue> live = Contents(folder, scenario.user);
                    EXPECT_TRUE(live == before || live == scenario.after);
                    if (result) {
                        EXPECT_TRUE(live == scenario.after);
                    }
                }
                disk.PowerCut();
                // Read as the next start reads it: a refused write kept in memory is gone with the power.
                SaveFolder restarted("/saves", disk);
                const std::optional<SaveValue> durable = Contents(restarted, scenario.user);
                EXPECT_TRUE(durable == before || durable == scenario.after);
                if (result) {
                    EXPECT_TRUE(durable == scenario.after);
                }
            }
            if (n > clean) {
                break;
            }
        }
    }
}

// A full disk refuses every write: the refused contents are what the game reads and changes from then on,
// the file on the disk stays the old one, and once there is room they are written, changes and all.
TEST(SaveFaults, ARefusedWriteIsKeptAndWrittenOnceThereIsRoom) {
    fakes::MemoryDisk disk;
    SaveFolder folder("/saves", disk);
    SaveFile file = folder.File("u1", "Resources.es3");
    ASSERT_TRUE(file.Set("Money", 5));
    int told = 0;
    folder.SetWriteFailureListener([&told](const StoreResult& fault) {
        ++told;
        EXPECT_EQ(fault.Status(), StoreStatus::IoFailure);
    });
    const std::optional<std::string> old = disk.Peek("/saves/u1/Resources.es3");
    log::Capture capture;
    disk.SetFull(true);
    EXPECT_EQ(file.Set("Money", 7).Status(), StoreStatus::IoFailure);
    EXPECT_EQ(file.Batch().Set("Energy", 3).Commit().Status(), StoreStatus::IoFailure);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(file.GetOr("Money", 0), 7);
    EXPECT_EQ(file.GetOr("Energy", 0), 3);
    EXPECT_TRUE(folder.HasPendingWrites());
    EXPECT_FALSE(folder.WritePending());
    EXPECT_TRUE(capture.Contains("No space left on device", LogLevel::Error));
    disk.SetFull(false);
    EXPECT_EQ(disk.Peek("/saves/u1/Resources.es3"), old);
    ASSERT_TRUE(folder.WritePending());
    EXPECT_FALSE(folder.HasPendingWrites());
    disk.PowerCut();
    SaveFolder restarted("/saves", disk);
    EXPECT_EQ(restarted.File("u1", "Resources.es3").GetOr("Money", 0), 7);
    EXPECT_EQ(restarted.File("u1", "Resources.es3").GetOr("Energy", 0), 3);
}

// Without the two syncs a crash loses a write that reported success, or leaves an empty file.
TEST(SaveFaults, TheMemoryDiskCatchesAMissingSync) {
    fakes::MemoryDisk disk;
    disk.Put("/saves/u1/GameInfo.es3", "old");
    FileSystem::Handle handle = 0;
    ASSERT_TRUE(disk.Create("/saves/u1/GameInfo.es3.new", handle).Ok());
    ASSERT_TRUE(disk.Write(handle, "new").Ok());
    ASSERT_TRUE(disk.Close(handle).Ok());
    ASSERT_TRUE(disk.Rename("/saves/u1/GameInfo.es3.new", "/saves/u1/GameInfo.es3").Ok());
    ASSERT_TRUE(disk.SyncFolder("/saves/u1").Ok());  // The folder, but not the file.
    disk.PowerCut();
    EXPECT_EQ(disk.Peek("/saves/u1/GameInfo.es3"), "");
}

}  // namespace
