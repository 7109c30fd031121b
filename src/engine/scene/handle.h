#pragma once
// Handles: references that read as empty once their target is gone.
//
// Managers, pools and popups outlive scenes and keep references to scene objects and components. A raw
// pointer would dangle; a Handle holds a slot index and the slot's generation and resolves to nothing once
// the target has been destroyed. Every object and component is Trackable and owns one slot while it lives.

#include <cstdint>
#include <type_traits>

namespace engine {

class Trackable {
public:
    Trackable();
    virtual ~Trackable();
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;

    std::uint32_t SlotIndex() const { return slot_; }
    std::uint32_t SlotGeneration() const { return generation_; }
    /// False once the target has been marked destroyed, even while its memory is still around.
    inline bool IsAlive() const;

protected:
    /// Empties every handle to this target at once; the memory may be released later.
    void Untrack();

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

namespace detail {

struct Slot {
    Trackable* target = nullptr;
    std::uint32_t generation = 1;
};

/// Where the process's slot table stands, for resolving handles inline: physics and contacts resolve
/// thousands a step. Slot 0 is never handed out and never has a target.
struct SlotView {
    const Slot* slots = nullptr;
    std::uint32_t count = 0;
};
extern SlotView slotView;

inline Trackable* ResolveSlot(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= slotView.count) {
        return nullptr;
    }
    const Slot& entry = slotView.slots[slot];
    return entry.generation == generation ? entry.target : nullptr;
}

}  // namespace detail

inline bool Trackable::IsAlive() const {
    return detail::ResolveSlot(slot_, generation_) == this;
}

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* target) {  // NOLINT(google-explicit-constructor): handles stand in for pointers.
        if (target != nullptr) {
            slot_ = target->SlotIndex();
            generation_ = target->SlotGeneration();
        }
    }
    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other)
        : Handle(static_cast<const T*>(other.Get())) {}  // NOLINT

    T* Get() const {
        static_assert(std::is_base_of_v<Trackable, T>, "handles point at objects and components");
        if (generation_ == 0) {
            return nullptr;
        }
        return static_cast<T*>(detail::ResolveSlot(slot_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { slot_ = generation_ = 0; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
