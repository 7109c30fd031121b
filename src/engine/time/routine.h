#pragma once
// Routines: member-function coroutines that wait across frames.
//
//     engine::Routine CDoor::Open() {
//         co_await engine::Seconds(0.5);
//         co_await engine::Until([this] { return bUnlocked; });
//     }
//     StartRoutine(Open());
//
// A routine runs to its first wait inside the call that starts it, resumes in start order, and ends for
// good when its object is deactivated. Write `co_await` only as a whole statement or as the initialiser of
// a local: the compiler we build with mishandles it inside conditions and ?:. A routine must be a member
// function: a capturing lambda that is itself a coroutine dangles.

#include <coroutine>
#include <cstdint>
#include <type_traits>

namespace engine {

class RoutineScheduler;

enum class WaitKind { None, NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Condition };

class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        RoutineScheduler* scheduler = nullptr;
        WaitKind wait = WaitKind::None;
        double wakeAt = 0.0;            // Seconds on the clock the wait counts on.
        std::uint64_t frameOfWait = 0;  // The frame in which the wait began.
        bool (*test)(const void*) = nullptr;
        const void* testContext = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

/// Identifies a started routine; stopping a stale one does nothing.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

namespace detail {
void SuspendFor(Routine::promise_type& promise, WaitKind kind, double seconds);
}

/// Resumes in the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFor(h.promise(), WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

/// Resumes after this frame's drawing work; waited from there, at the end of the next frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFor(h.promise(), WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

/// Waits seconds of scaled game time: it freezes while the game is paused.
struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFor(h.promise(), WaitKind::ScaledSeconds, seconds); }
    void await_resume() const noexcept {}
};

/// Waits seconds of real time, which goes on during a pause.
struct RealSeconds {
    double seconds;
    explicit RealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SuspendFor(h.promise(), WaitKind::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};

/// Waits until the condition holds; it is tested once a frame and passes at once when already true.
/// Capture `this`, references or plain values only: owning captures are miscompiled in coroutines.
template <class F>
struct Until {
    static_assert(std::is_trivially_destructible_v<F>, "capture this, references or plain values");
    F condition;
    explicit Until(F f) : condition(f) {}
    bool await_ready() { return condition(); }
    void await_suspend(Routine::Handle h) {
        auto& promise = h.promise();
        promise.test = [](const void* self) { return static_cast<const Until*>(self)->condition(); };
        promise.testContext = this;
        detail::SuspendFor(promise, WaitKind::Condition, 0);
    }
    void await_resume() const noexcept {}
};

/// Waits while the condition holds.
template <class F>
struct While {
    static_assert(std::is_trivially_destructible_v<F>, "capture this, references or plain values");
    F condition;
    explicit While(F f) : condition(f) {}
    bool await_ready() { return !condition(); }
    void await_suspend(Routine::Handle h) {
        auto& promise = h.promise();
        promise.test = [](const void* self) { return !static_cast<const While*>(self)->condition(); };
        promise.testContext = this;
        detail::SuspendFor(promise, WaitKind::Condition, 0);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
