/*
 * Keeps a list of requests, each tried until it succeeds, gives up or waits for the player. Run
 * and Tick lead to Start, which hands the attempt a callback; the answer, or a timeout found by
 * Tick, goes to Finish, which removes the task, sets the time of its next try or marks it failed.
 * Callbacks may run at once and change the list, so tasks are found by id rather than held across
 * a call.
 */
#include "playerdata/startup_tasks.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene/world.h"

namespace playerdata {

struct CStartupTasks::Task {
    std::uint64_t id = 0;
    std::string what;
    Attempt attempt;
    std::function<void()> giveUp;
    int tries = 0;
    std::uint64_t attemptNumber = 0;
    bool waiting = false;   // An attempt is out.
    bool failed = false;    // Out of tries; waits for the player.
    double deadline = 0.0;  // Real time at which the attempt counts as failed.
    double retryAt = -1.0;  // Real time of the next try; negative when none is due.
};

CStartupTasks::CStartupTasks(engine::World& world) : world_(world) {}

// Defined here because destroying the task list needs the complete Task type, which the header
// only declares.
CStartupTasks::~CStartupTasks() = default;

void CStartupTasks::Run(std::string what, Attempt attempt, std::function<void()> giveUp) {
    auto task = std::make_unique<Task>();
    task->id = nextId_++;
    task->what = std::move(what);
    task->attempt = std::move(attempt);
    task->giveUp = std::move(giveUp);
    Task& started = *task;
    tasks_.push_back(std::move(task));
    Start(started);
}

void CStartupTasks::Start(Task& task) {
    task.waiting = true;
    task.failed = false;
    task.retryAt = -1.0;
    task.deadline = world_.GetTime().Real() + kStallSeconds;
    // The callback carries plain numbers and a weak token instead of the task: the token expires
    // with this object, and the id and attempt number let Finish recognise an outdated answer.
    const std::uint64_t id = task.id;
    const std::uint64_t attempt = ++task.attemptNumber;
    std::weak_ptr<int> alive = life_;
    // The attempt may answer at once or in a later frame; a copy keeps it callable if the list changes.
    Attempt call = task.attempt;
    call([this, alive, id, attempt](bool ok) {
        if (alive.lock()) {
            Finish(id, attempt, ok);
        }
    });
}

CStartupTasks::Task* CStartupTasks::FindTask(std::uint64_t id) {
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [id](const auto& task) { return task->id == id; });
    return it == tasks_.end() ? nullptr : it->get();
}

void CStartupTasks::Finish(std::uint64_t id, std::uint64_t attempt, bool ok) {
    Task* task = FindTask(id);
    // A second answer to the same attempt is dropped here too, because the first one cleared the
    // waiting flag.
    if (task == nullptr || !task->waiting || task->attemptNumber != attempt) {
        return;  // Answered after it was counted as stalled.
    }
    task->waiting = false;
    if (ok) {
        std::erase_if(tasks_, [id](const auto& t) { return t->id == id; });
        return;
    }
    // With no answers at all, a task started at 0 s times out at 10, 23 and 36 s at the earliest:
    // ten seconds per try and three between tries.
    ++task->tries;
    if (task->tries < kTries) {
        engine::log::Warning("{} failed (try {} of {}); trying again", task->what, task->tries, kTries);
        task->retryAt = world_.GetTime().Real() + kRetryDelay;
        return;
    }
    if (task->giveUp) {
        engine::log::Warning("{} failed {} times; going on without it", task->what, kTries);
        // Moved out before the task is erased, since the task owns the function; it runs last
        // because it may start new requests.
        auto giveUp = std::move(task->giveUp);
        std::erase_if(tasks_, [id](const auto& t) { return t->id == id; });
        giveUp();
        return;
    }
    engine::log::Warning("{} failed {} times; asking the player", task->what, kTries);
    task->failed = true;
    if (onFailure) {
        onFailure();
    }
}

void CStartupTasks::Tick() {
    const double now = world_.GetTime().Real();
    // Ids are gathered first, as Finish and Start can erase or add tasks and would invalidate a
    // loop over the list.
    std::vector<std::uint64_t> due;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> stalled;
    for (const auto& task : tasks_) {
        if (task->waiting && now >= task->deadline) {
            stalled.emplace_back(task->id, task->attemptNumber);
        } else if (!task->waiting && !task->failed && task->retryAt >= 0.0 && now >= task->retryAt) {
            due.push_back(task->id);
        }
    }
    for (auto [id, attempt] : stalled) {
        if (Task* task = FindTask(id)) {
            engine::log::Warning("{} has had no answer for {} s", task->what, kStallSeconds);
        }
        Finish(id, attempt, false);
    }
    for (std::uint64_t id : due) {
        if (Task* task = FindTask(id)) {
            Start(*task);
        }
    }
}

void CStartupTasks::Retry() {
    std::vector<std::uint64_t> failed;
    for (const auto& task : tasks_) {
        if (task->failed) {
            failed.push_back(task->id);
        }
    }
    for (std::uint64_t id : failed) {
        if (Task* task = FindTask(id)) {
            // Only the tries start over; attemptNumber keeps counting, so answers from the earlier
            // round stay outdated.
            task->tries = 0;
            Start(*task);
        }
    }
}

std::vector<std::string> CStartupTasks::Failed() const {
    std::vector<std::string> names;
    for (const auto& task : tasks_) {
        if (task->failed) {
            names.push_back(task->what);
        }
    }
    return names;
}

// Tasks between two tries count as running as well.
std::size_t CStartupTasks::Running() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& task) { return !task->failed; }));
}

}  // namespace playerdata
