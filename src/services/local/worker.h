#pragma once
// The one thread that does the disk work of a LocalServices, so that the main thread never waits on the
// file. Tasks run one at a time in the order posted; between them, when the queue runs dry and at least
// every `idleEvery`, the idle task runs (the database's look for other devices' changes).

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace services::local {

class Worker {
public:
    using Task = std::function<void()>;

    Worker(Task idle, std::chrono::milliseconds idleEvery);
    /// Finishes every task posted so far, then stops.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Post(Task task);
    /// Waits until every task posted before this call has run.
    void Drain();

private:
    void Run();

    Task idle_;
    std::chrono::milliseconds idleEvery_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<Task> tasks_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace services::local
