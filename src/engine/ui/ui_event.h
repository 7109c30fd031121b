#pragma once
// Listeners of a control's events (a click, a new toggle state, a slider value), added in code.
//
// A listener may name the object or component it belongs to: once that is destroyed the listener is
// skipped, so a popup that outlives a scene never calls into a dead screen. Listeners may add and remove
// listeners, and destroy the control, while they run; those added during a call run from the next one.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/content/template.h"
#include "engine/scene/handle.h"

namespace engine {

class World;

template <class... Args>
class UiEvent {
public:
    using Id = std::uint64_t;

    Id Add(std::function<void(Args...)> listener, const Trackable* owner = nullptr) {
        const Id id = nextId_++;
        listeners_.push_back({id, std::move(listener), Handle<Trackable>(owner), owner != nullptr});
        return id;
    }
    void Remove(Id id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    }
    void Clear() { listeners_.clear(); }
    std::size_t Count() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        // A copy, so that listeners may change the list (or destroy the control) while it runs.
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& listener : snapshot) {
            if (!listener.hasOwner || listener.owner) {
                listener.call(args...);
            }
        }
    }

private:
    struct Listener {
        Id id;
        std::function<void(Args...)> call;
        Handle<Trackable> owner;
        bool hasOwner;
    };
    std::vector<Listener> listeners_;
    Id nextId_ = 1;
};

/// Calls operations bound in content, in order. A binding that names no argument, on an operation that
/// takes one of `value`'s kind, gets `value`: a toggle passes its new state, a slider its value.
void InvokeBindings(World& world, const std::vector<OperationBinding>& bindings, const OperationArgument& value = {});

}  // namespace engine
