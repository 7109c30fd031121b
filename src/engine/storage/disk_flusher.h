#pragma once
// The thread that waits for the disk on the save store's behalf. A save puts its new file in place within
// the frame (the kernel then holds every byte, so a killed game loses nothing); making it survive a power
// cut (flushing the file, then its folder) takes the disk tens of milliseconds, and that waiting happens
// here, beside the frames. Jobs run one at a time in the order given. Owned by a SaveFolder.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/file_system.h"

namespace engine {

class DiskFlusher {
public:
    /// What one job has to make durable: an open file (flushed, then closed) and the folder whose entries
    /// changed; then the file it replaced, kept open so that freeing its space waits here, is closed.
    /// Any of them may be missing: a handle below 0, an empty folder.
    struct Job {
        std::uint64_t id = 0;
        FileSystem::Handle handle = -1;
        std::filesystem::path folder;
        FileSystem::Handle replaced = -1;
    };
    /// A finished job; `step` names what failed when `io` is not Ok.
    struct Done {
        std::uint64_t id = 0;
        IoStatus io;
        std::string step;
    };

    explicit DiskFlusher(FileSystem& fileSystem);
    /// Finishes every job given so far, then stops.
    ~DiskFlusher();
    DiskFlusher(const DiskFlusher&) = delete;
    DiskFlusher& operator=(const DiskFlusher&) = delete;

    void Submit(Job job);
    /// Waits until every job given before this call is finished.
    void Drain();
    /// The jobs finished since the last call, in order.
    std::vector<Done> TakeFinished();

private:
    void Run();
    Done Settle(const Job& job);

    FileSystem& fileSystem_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    std::vector<Done> finished_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
