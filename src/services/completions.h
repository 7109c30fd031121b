#pragma once
// How the online services answer: never inside the call that asked, always on the main thread in a later
// frame, in the order the requests were made.
//
// A service posts each completion here (from any thread); the application runs what has arrived at the start
// of every frame, before the game's routines look at their flags, and also while the game is paused, so a
// completion that only raises a flag is seen the same frame.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace services {

class CompletionQueue {
public:
    /// Queues a completion. Posted during a frame's run, it waits for the next frame.
    void Post(std::function<void()> completion);
    /// Runs the completions posted before this call, in order; returns how many ran.
    int RunArrived();
    /// Completions that have arrived and not run yet.
    std::size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace services
