#pragma once
// Calls that fire after a delay of scaled time, owned by a component.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {

class DelayedCalls {
public:
    CallId Add(const Component* owner, double fireAt, std::function<void()> action);
    void Cancel(CallId id);
    void CancelAll(const Component* owner);
    /// Fires every call due at `now`, earliest first, then in the order they were made.
    void FireDue(double now);
    std::size_t Count() const { return calls_.size(); }
    void Clear() { calls_.clear(); }

private:
    struct Call {
        std::uint64_t id;
        Handle<Component> owner;
        double fireAt;
        std::function<void()> action;
    };
    std::vector<Call> calls_;
    std::vector<Call> due_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
