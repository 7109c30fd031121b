#pragma once
// Runs the routines of one world in start order and keeps their waits.

#include <cstdint>
#include <vector>

#include "engine/time/routine.h"
#include "engine/time/time.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the routine to its first wait and keeps it; a routine that ends at once gives an empty id.
    RoutineId Start(Routine routine, const Component* owner);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

    /// The routine step of a frame: resumes every routine whose wait is over.
    void ResumeFrame();
    /// After drawing work: resumes the routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    void Clear();

    // Used by the waits.
    double Now(WaitKind kind) const;
    std::uint64_t Frame() const { return time_.Frame(); }
    bool InEndOfFrame() const { return inEndOfFrame_; }

private:
    struct Entry {
        RoutineId id;
        Routine::Handle handle;
        const Component* owner;
        bool running = false;
        bool dead = false;
    };
    bool Ready(const Entry& entry, bool endOfFrame) const;
    void Resume(std::size_t index);
    void Compact();
    Entry* Find(RoutineId id);
    const Entry* Find(RoutineId id) const;

    const Time& time_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace engine
