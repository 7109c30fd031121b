/*
 * Keeps started coroutines in a vector in start order and resumes each one when the wait noted in
 * its promise is over. A co_await reaches SuspendFor, which notes the kind of wait with its frame
 * or wake time; the two frame passes ask Ready and then call Resume. Stopping only marks an entry
 * dead. While depth_ is above zero, Resume, Stop and StopAll leave the erasing to the outermost
 * call, because the loops hold indices into the vector.
 */
#include "engine/time/scheduler.h"

#include <exception>

#include "engine/log.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            // A Routine owns its coroutine until Release, so the one held so far is destroyed
            // before the new one is taken.
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. The exception ends here, so the coroutine goes on to
        // its final suspend and Resume finds it done.
        throw;
    } catch (const std::exception& error) {
        log::Error("a routine failed: {}", error.what());
    } catch (...) {
        log::Error("a routine failed with an unknown exception");
    }
}

namespace detail {
void SuspendFor(Routine::promise_type& promise, WaitKind kind, double seconds) {
    promise.wait = kind;
    if (promise.scheduler == nullptr) {
        return;
    }
    promise.frameOfWait = promise.scheduler->Frame();
    if (kind == WaitKind::ScaledSeconds || kind == WaitKind::RealSeconds) {
        promise.wakeAt = promise.scheduler->Now(kind) + seconds;
    }
    // If asked in the end step of frame 7, the wait notes frame 8, and Ready holds it back until
    // then.
    if (kind == WaitKind::EndOfFrame && promise.scheduler->InEndOfFrame()) {
        // Asked from the end of a frame: that means the end of the next one.
        promise.frameOfWait++;
    }
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

double RoutineScheduler::Now(WaitKind kind) const {
    return kind == WaitKind::RealSeconds ? time_.Real() : time_.Scaled();
}

RoutineId RoutineScheduler::Start(Routine routine, const Component* owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    // Must come before Resume, as the first co_await already reads the frame and the clock through
    // it.
    handle.promise().scheduler = this;
    const RoutineId id{nextId_++};
    entries_.push_back({id, handle, owner});
    Resume(entries_.size() - 1);
    // Looked up afresh: Resume may have erased the entry, or left it marked dead when this call
    // came from inside another routine.
    const Entry* entry = Find(id);
    if (entry == nullptr || entry->dead) {
        return {};
    }
    return id;
}

void RoutineScheduler::Resume(std::size_t index) {
    depth_++;
    entries_[index].running = true;
    const RoutineId id = entries_[index].id;
    Routine::Handle handle = entries_[index].handle;
    // Cleared so that an old wait cannot count as over; a routine that suspends without noting a
    // new one stays unready.
    handle.promise().wait = WaitKind::None;
    handle.resume();
    // The vector may have grown while the routine ran.
    Entry* entry = Find(id);
    // Compact spares running entries, so the id is still found after a routine has stopped itself.
    entry->running = false;
    if (handle.done()) {
        entry->dead = true;
    }
    depth_--;
    if (depth_ == 0) {
        Compact();
    }
}

bool RoutineScheduler::Ready(const Entry& entry, bool endOfFrame) const {
    const auto& promise = entry.handle.promise();
    switch (promise.wait) {
        case WaitKind::NextFrame:
            // A wait begun in frame 7 is over from frame 8 on, so a routine looping on NextFrame
            // runs once a frame.
            return !endOfFrame && time_.Frame() > promise.frameOfWait;
        case WaitKind::EndOfFrame:
            return endOfFrame && time_.Frame() >= promise.frameOfWait;
        case WaitKind::ScaledSeconds:
        case WaitKind::RealSeconds:
            // The small tolerance keeps rounding in the summed frame times from costing a wait one
            // more frame.
            return !endOfFrame && Now(promise.wait) + 1e-9 >= promise.wakeAt;
        case WaitKind::Condition:
            return !endOfFrame && promise.test(promise.testContext);
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrame() {
    // Routines started during the pass are appended past this count; Start has already run them to
    // their first wait.
    const std::size_t count = entries_.size();
    // Held above zero for the whole loop, so that no Resume inside it compacts the vector and
    // shifts the entries still to come.
    depth_++;
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.dead || entry.running || !Ready(entry, false)) {
            continue;
        }
        Resume(i);
    }
    depth_--;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    inEndOfFrame_ = true;
    const std::size_t count = entries_.size();
    depth_++;
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.dead || entry.running || !Ready(entry, true)) {
            continue;
        }
        Resume(i);
    }
    depth_--;
    inEndOfFrame_ = false;
    Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
    if (Entry* entry = Find(id)) {
        entry->dead = true;
    }
    if (depth_ == 0) {
        Compact();
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == owner) {
            entry.dead = true;
        }
    }
    if (depth_ == 0) {
        Compact();
    }
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    const Entry* entry = Find(id);
    return entry != nullptr && !entry->dead;
}

std::size_t RoutineScheduler::Count() const {
    std::size_t count = 0;
    for (const Entry& entry : entries_) {
        count += entry.dead ? 0 : 1;
    }
    return count;
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](Entry& entry) {
        // A coroutine may be destroyed only while suspended, so a running one waits for a later
        // call. Erasing keeps the others in start order.
        if (entry.dead && !entry.running) {
            entry.handle.destroy();
            return true;
        }
        return false;
    });
}

void RoutineScheduler::Clear() {
    for (Entry& entry : entries_) {
        entry.dead = true;
    }
    depth_ = 0;
    Compact();
    entries_.clear();
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
    for (Entry& entry : entries_) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) const {
    for (const Entry& entry : entries_) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace engine
