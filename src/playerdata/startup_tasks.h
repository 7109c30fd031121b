#pragma once
// The start-up's waits on the online services, each with a bound. A request is tried up to three times,
// three seconds apart, and an attempt left without an answer for ten seconds counts as failed (its late
// answer is ignored). When every try has failed the player sees the load-failure message: its retry starts
// the failed requests again, its quit ends the game. A failure never deletes or overwrites anything: each
// request's owner acts only on a success.
//
// Owned by the online manager, which steps it once per frame on real time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace playerdata {

class CStartupTasks {
public:
    using Done = std::function<void(bool ok)>;
    /// Makes one try and calls `done` once with its outcome; it may be called from a later frame.
    using Attempt = std::function<void(Done done)>;

    static constexpr int kTries = 3;
    static constexpr double kRetryDelay = 3.0;
    static constexpr double kStallSeconds = 10.0;

    explicit CStartupTasks(engine::World& world);
    ~CStartupTasks();

    /// Starts a request now. When every try has failed, `giveUp` runs in place of the message (only the
    /// version read may pass that way, as absent).
    void Run(std::string what, Attempt attempt, std::function<void()> giveUp = {});
    /// Times out stalled attempts and starts the retries that are due.
    void Tick();
    /// The message's retry: every failed request starts afresh with three tries.
    void Retry();
    /// Requests whose tries have all failed, waiting for the player's retry.
    std::vector<std::string> Failed() const;
    /// Requests still trying.
    std::size_t Running() const;
    /// Called when a request has run out of tries (the manager opens the message).
    std::function<void()> onFailure;

private:
    struct Task;
    void Start(Task& task);
    void Finish(std::uint64_t id, std::uint64_t attempt, bool ok);
    Task* FindTask(std::uint64_t id);

    engine::World& world_;
    std::vector<std::unique_ptr<Task>> tasks_;
    std::uint64_t nextId_ = 1;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace playerdata
