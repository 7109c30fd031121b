#include "engine/scene/handle.h"

#include <vector>

namespace engine {

namespace detail {
constinit SlotView slotView;
}

namespace {

using detail::Slot;

// One slot table for the process. Generations only grow, so a handle kept from an application that has
// been torn down stays empty after a new one starts in the same process.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // Slot 0 is never handed out.
    return slots;
}

std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

}  // namespace

Trackable::Trackable() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (free.empty()) {
        slot_ = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
        detail::slotView = {slots.data(), static_cast<std::uint32_t>(slots.size())};
    } else {
        slot_ = free.back();
        free.pop_back();
    }
    slots[slot_].target = this;
    generation_ = slots[slot_].generation;
}

Trackable::~Trackable() {
    Untrack();
}

void Trackable::Untrack() {
    if (slot_ == 0) {
        return;
    }
    auto& entry = Slots()[slot_];
    entry.target = nullptr;
    entry.generation++;
    FreeSlots().push_back(slot_);
    slot_ = 0;
}

}  // namespace engine
