// The driver's disk: the machine's own, which a script can fill up, so that every save the game makes
// from then on fails as on a phone whose storage is full, until the script frees it again.
//
// For the kills at random moments it also counts the operations that change the disk (making a folder,
// creating, writing, flushing, closing, renaming, removing): with FURY_KILL_AT_WRITE=N in the environment
// the process kills itself with SIGKILL just before the Nth, so that a kill can land at any step of any
// save; with FURY_WRITE_COUNT=FILE the count is written to FILE when the driver ends.

#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "driver/driver.h"

namespace driver {
namespace {

class FillableDisk final : public engine::FileSystem {
public:
    bool full = false;

    FillableDisk() {
        if (const char* at = std::getenv("FURY_KILL_AT_WRITE")) {
            killAt_ = std::strtol(at, nullptr, 10);
        }
    }
    ~FillableDisk() override {
        if (const char* file = std::getenv("FURY_WRITE_COUNT")) {
            std::ofstream(file) << changes_.load() << "\n";
        }
    }

    engine::IoStatus Read(const std::filesystem::path& path, std::string& bytes) override {
        return disk_->Read(path, bytes);
    }
    engine::IoStatus Probe(const std::filesystem::path& path) override { return disk_->Probe(path); }
    engine::IoStatus MakeFolders(const std::filesystem::path& path, bool& created) override {
        Change();
        if (full && disk_->Probe(path).NotFound()) {
            return NoSpace();
        }
        return disk_->MakeFolders(path, created);
    }
    engine::IoStatus Create(const std::filesystem::path& path, Handle& handle) override {
        Change();
        return disk_->Create(path, handle);
    }
    engine::IoStatus Write(Handle handle, std::string_view bytes) override {
        Change();
        // A full disk takes the file's first bytes and no more.
        return full ? NoSpace() : disk_->Write(handle, bytes);
    }
    engine::IoStatus Sync(Handle handle) override {
        Change();
        return disk_->Sync(handle);
    }
    engine::IoStatus Close(Handle handle) override {
        Change();
        return disk_->Close(handle);
    }
    engine::IoStatus Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        Change();
        return disk_->Rename(from, to);
    }
    engine::IoStatus SyncFolder(const std::filesystem::path& path) override {
        Change();
        return disk_->SyncFolder(path);
    }
    engine::IoStatus Remove(const std::filesystem::path& path) override {
        Change();
        return disk_->Remove(path);
    }
    engine::IoStatus Keep(const std::filesystem::path& path, Handle& handle) override {
        return disk_->Keep(path, handle);  // Reads only: no change to the disk.
    }

private:
    void Change() {
        if (++changes_ == killAt_) {
            ::raise(SIGKILL);
        }
    }
    static engine::IoStatus NoSpace() { return engine::IoStatus::Failure("No space left on device"); }
    std::unique_ptr<engine::FileSystem> disk_ = engine::MakeDiskFileSystem();
    std::atomic<long> changes_ = 0;  // the save store flushes from a thread of its own
    long killAt_ = 0;
};

}  // namespace

void Driver::AddDiskCommands() {
    auto disk = std::make_shared<FillableDisk>();
    options_.fileSystem = disk.get();
    disk_ = disk;
    commands_["disk"] = [disk](const Step& step, std::string& error) {
        // disk full|free: every save from now on fails for want of space, or the space is back.
        if (!Need(step, 1, 1, error) || (step.args[0] != "full" && step.args[0] != "free")) {
            error = "use: disk full|free";
            return false;
        }
        disk->full = step.args[0] == "full";
        return true;
    };
}

}  // namespace driver
