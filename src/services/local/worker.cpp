/*
 * Runs posted tasks on one thread, which holds the mutex except while a task or the idle call
 * executes, so either may call Post. The stop flag is looked at only once the queue is empty.
 */
#include "services/local/worker.h"

namespace services::local {

Worker::Worker(Task idle, std::chrono::milliseconds idleEvery)
    : idle_(std::move(idle)), idleEvery_(idleEvery), thread_([this] { Run(); }) {}

Worker::~Worker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Worker::Post(Task task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void Worker::Drain() {
    std::unique_lock lock(mutex_);
    drained_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

void Worker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        while (!tasks_.empty()) {
            Task task = std::move(tasks_.front());
            tasks_.pop_front();
            running_ = true;
            lock.unlock();
            task();
            // Frees the task's captures while unlocked and before Drain can return.
            task = nullptr;
            lock.lock();
            running_ = false;
        }
        drained_.notify_all();
        if (stopping_)
            return;
        lock.unlock();
        if (idle_)
            idle_();
        lock.lock();
        // A task posted during the idle call notified nobody, so the queue is checked again before
        // sleeping.
        if (tasks_.empty() && !stopping_)
            wake_.wait_for(lock, idleEvery_);
    }
}

}  // namespace services::local
