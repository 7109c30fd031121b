#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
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
// power. The file is always wholly old or wholly new, and a write of which no fault was told survives. With
// the flushes beside the frame the fault of a flush is told later, by the listener or the log.
TEST(SaveFaults, FailingAnyOperationLeavesTheFileWhollyOldOrWhollyNew) {
    for (const bool beside : {false, true}) {
        for (const Scenario& scenario : Scenarios()) {
            const std::optional<SaveValue> before = scenario.oldFile ? std::optional(kOld) : std::nullopt;
            int clean = 0;
            for (int n = 1;; ++n) {
                for (const bool crash : {false, true}) {
                    SCOPED_TRACE(::testing::Message()
                                 << scenario.name << ", operation " << n << (crash ? ", crash" : "")
                                 << (beside ? ", flushed beside" : ""));
                    fakes::MemoryDisk disk;
                    SaveFolder folder("/saves", disk);
                    if (beside) {
                        folder.FlushBeside();
                    }
                    if (scenario.oldFile) {
                        ASSERT_TRUE(
                            folder.File("u1", "GameInfo.es3").Batch().Set("Gold", 5).Set("Name", "Mira").Commit());
                        folder.Drain();
                    }
                    std::vector<StoreResult> told;
                    folder.SetWriteFailureListener([&told](const StoreResult& fault) { told.push_back(fault); });
                    const std::function<StoreResult()> write = scenario.prepare(folder);
                    const int start = disk.Operations();
                    if (clean == 0) {
                        ASSERT_TRUE(write());  // A first run without faults counts the operations of the write.
                        folder.Drain();
                        clean = disk.Operations() - start;
                        ASSERT_GT(clean, 0);
                        break;
                    }
                    disk.FailAt(n, crash);
                    log::Capture capture;
                    const StoreResult result = write();
                    folder.Drain();  // The flushes touch the disk only before this returns.
                    disk.Heal();
                    const std::string path = std::string(scenario.user) + "/GameInfo.es3";
                    const bool reported = !result || !told.empty() || capture.Contains("Input/output error");
                    if (n <= clean) {
                        EXPECT_TRUE(reported);
                        const std::string message = !result ? result.Message() : told.empty() ? "" : told[0].Message();
                        if (!beside) {
                            EXPECT_FALSE(result);
                            EXPECT_NE(message.find(path), std::string::npos) << message;
                            EXPECT_NE(message.find("Input/output error"), std::string::npos) << message;
                        }
                        EXPECT_TRUE(capture.Contains(path, LogLevel::Error));
                        EXPECT_TRUE(capture.Contains("Input/output error", LogLevel::Error));
                    } else {
                        EXPECT_TRUE(result) << result.Message();
                        EXPECT_FALSE(reported);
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
                    if (!reported) {
                        EXPECT_TRUE(durable == scenario.after);
                    }
                }
                if (n > clean) {
                    break;
                }
            }
        }
    }
}

/// The memory disk with a gate before its flushes: closed, a flush waits there until it opens, so that a
/// test sees the files while the flusher waits for the disk, as the frames do. It can fail every flush.
class GatedDisk final : public FileSystem {
public:
    fakes::MemoryDisk disk;
    std::atomic<bool> failFlushes = false;

    void Hold() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

    IoStatus Read(const std::filesystem::path& p, std::string& bytes) override { return disk.Read(p, bytes); }
    IoStatus Probe(const std::filesystem::path& p) override { return disk.Probe(p); }
    IoStatus MakeFolders(const std::filesystem::path& p, bool& created) override {
        return disk.MakeFolders(p, created);
    }
    IoStatus Create(const std::filesystem::path& p, Handle& handle) override { return disk.Create(p, handle); }
    IoStatus Write(Handle handle, std::string_view bytes) override { return disk.Write(handle, bytes); }
    IoStatus Sync(Handle handle) override {
        Wait();
        return failFlushes ? IoStatus::Failure("Input/output error") : disk.Sync(handle);
    }
    IoStatus Close(Handle handle) override {
        if (handle >= kKept) {
            ++released;
            return {};
        }
        return disk.Close(handle);
    }
    /// Hands out a handle of its own for a file that is there; `released` counts those closed.
    IoStatus Keep(const std::filesystem::path& p, Handle& handle) override {
        handle = disk.Probe(p).Ok() ? kKept + kept++ : -1;
        return {};
    }
    std::atomic<int> released = 0;
    IoStatus Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return disk.Rename(from, to);
    }
    IoStatus SyncFolder(const std::filesystem::path& p) override {
        Wait();
        return disk.SyncFolder(p);
    }
    IoStatus Remove(const std::filesystem::path& p) override { return disk.Remove(p); }

private:
    void Wait() {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
    }
    static constexpr Handle kKept = 1000;
    int kept = 0;
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = true;
};

// While the flusher waits for the disk, each file is already in place with its newest contents, whole (what
// a killed process leaves), and later writes follow in order; once drained, the newest contents survive a
// power cut. A flush the disk refuses is told at the next collection, its contents kept and written again.
TEST(SaveFaults, FlushedBesideTheFrameAFileIsInPlaceAtOnceAndDurableOnceDrained) {
    GatedDisk gated;
    const std::string path = "/saves/u1/Resources.es3";
    {
        SaveFolder folder("/saves", gated);
        folder.FlushBeside();
        int told = 0;
        folder.SetWriteFailureListener([&told](const StoreResult&) { ++told; });
        SaveFile file = folder.File("u1", "Resources.es3");
        ASSERT_TRUE(file.Set("Money", 5));  // Its folders are made, and recorded, in the frame.
        folder.Drain();
        gated.Hold();
        ASSERT_TRUE(file.Set("Money", 7));
        ASSERT_TRUE(file.Batch().Set("Money", 9).Set("Energy", 3).Commit());
        // The flusher is held at the gate: the disk is the main thread's alone until it opens.
        SaveFolder reader("/saves", gated);
        EXPECT_EQ(reader.File("u1", "Resources.es3").GetOr("Money", 0), 9);
        EXPECT_EQ(reader.File("u1", "Resources.es3").GetOr("Energy", 0), 3);
        EXPECT_FALSE(gated.disk.Paths().count(path + ".new"));
        EXPECT_EQ(gated.released, 0);  // The files replaced are let go beside the frame, after the flushes.
        gated.Release();
        folder.Drain();
        EXPECT_EQ(gated.released, 2);
        EXPECT_EQ(told, 0);
        EXPECT_FALSE(folder.HasPendingWrites());

        gated.failFlushes = true;
        log::Capture capture;
        ASSERT_TRUE(file.Set("Money", 11));
        folder.Drain();
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(capture.Contains("u1/Resources.es3", LogLevel::Error));
        EXPECT_TRUE(folder.HasPendingWrites());
        EXPECT_EQ(file.GetOr("Money", 0), 11);
        gated.failFlushes = false;
        ASSERT_TRUE(folder.WritePending());
        EXPECT_FALSE(folder.HasPendingWrites());

        // Left to the folder's end: it waits for the flushes before it goes, as a quit does.
        gated.Hold();
        ASSERT_TRUE(file.Set("Energy", 4));
        gated.Release();
    }
    gated.disk.PowerCut();
    SaveFolder restarted("/saves", gated.disk);
    EXPECT_EQ(restarted.File("u1", "Resources.es3").GetOr("Money", 0), 11);
    EXPECT_EQ(restarted.File("u1", "Resources.es3").GetOr("Energy", 0), 4);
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
