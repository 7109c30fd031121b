#include "engine/time/delayed_calls.h"

#include <algorithm>

namespace engine {

CallId DelayedCalls::Add(const Component* owner, double fireAt, std::function<void()> action) {
    const CallId id{nextId_++};
    calls_.push_back({id.value, Handle<Component>(owner), fireAt, std::move(action)});
    return id;
}

void DelayedCalls::Cancel(CallId id) {
    std::erase_if(calls_, [id](const Call& call) { return call.id == id.value; });
    for (Call& call : due_) {
        if (call.id == id.value) {
            call.action = nullptr;
        }
    }
}

void DelayedCalls::CancelAll(const Component* owner) {
    std::erase_if(calls_, [owner](const Call& call) { return call.owner.Get() == owner || !call.owner; });
    for (Call& call : due_) {
        if (call.owner.Get() == owner) {
            call.action = nullptr;
        }
    }
}

void DelayedCalls::FireDue(double now) {
    // Take out what is due first: the calls may add or cancel calls while they run.
    due_.clear();
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->fireAt <= now + 1e-9) {
            due_.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    // Earliest first, then in the order they were made; std::sort needs no buffer, unlike a stable sort.
    std::sort(due_.begin(), due_.end(), [](const Call& a, const Call& b) {
        return a.fireAt < b.fireAt || (a.fireAt == b.fireAt && a.id < b.id);
    });
    for (std::size_t i = 0; i < due_.size(); ++i) {
        if (due_[i].action && due_[i].owner) {
            auto action = std::move(due_[i].action);
            action();
        }
    }
    due_.clear();
}

}  // namespace engine
