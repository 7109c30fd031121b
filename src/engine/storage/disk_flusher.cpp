/*
 * Runs queued flush jobs on one thread and collects their results. Submit queues a job and wakes
 * Run, which settles it and stores a Done for TakeFinished to hand over; Drain waits for the queue
 * to run dry. `mutex_` guards the queue, the results and both flags.
 */
#include "engine/storage/disk_flusher.h"

#include <utility>

namespace engine {

// `thread_` is declared last, so the mutex, the conditions and the queue exist before Run starts
// to use them.
DiskFlusher::DiskFlusher(FileSystem& fileSystem) : fileSystem_(fileSystem), thread_([this] { Run(); }) {}

DiskFlusher::~DiskFlusher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void DiskFlusher::Submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void DiskFlusher::Drain() {
    std::unique_lock lock(mutex_);
    // `running_` covers the job that has left the queue but is not settled yet.
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

std::vector<DiskFlusher::Done> DiskFlusher::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void DiskFlusher::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            return;  // Stopping, and every job is done.
        }
        const Job job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        // Unlocked while the disk works, so that Submit and TakeFinished need not wait for it.
        lock.unlock();
        Done done = Settle(job);
        lock.lock();
        running_ = false;
        finished_.push_back(std::move(done));
        if (jobs_.empty()) {
            idle_.notify_all();
        }
    }
}

DiskFlusher::Done DiskFlusher::Settle(const Job& job) {
    Done done{job.id, IoStatus::Success(), ""};
    if (job.handle >= 0) {
        const IoStatus flushed = fileSystem_.Sync(job.handle);
        const IoStatus closed = fileSystem_.Close(job.handle);
        // Close has run whatever Sync reported, so the handle is released either way; a flush
        // fault is reported ahead of a close fault.
        if (!flushed.Ok()) {
            done = {job.id, flushed, "flushing the new copy to the disk failed"};
        } else if (!closed.Ok()) {
            done = {job.id, closed, "closing the new copy failed"};
        }
    }
    // Skipped after a fault above, which therefore stays the one reported.
    if (done.io.Ok() && !job.folder.empty()) {
        const IoStatus durable = fileSystem_.SyncFolder(job.folder);
        if (!durable.Ok()) {
            done = {job.id, durable, "flushing its folder failed"};
        }
    }
    if (job.replaced >= 0) {
        fileSystem_.Close(job.replaced);  // Only read from: its close tells nothing of the write.
    }
    return done;
}

}  // namespace engine
