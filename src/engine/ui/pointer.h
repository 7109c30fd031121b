#pragma once
// Pointer events and the handlers that receive them.
//
// Each finger (and the mouse) is a pointer with its own id. A pointer stays with the element it pressed:
// its up and click go there even when it moves away. Events go to every live component of the receiving
// object that handles them, in component order:
//   - down and up to the nearest object (the touched one or an ancestor) with a down handler;
//   - click to the nearest click handler, when the pointer comes up over it without having dragged;
//   - a press that moves past a small threshold becomes a drag: it fires no click, the pressed element
//     gets its up at once, and the drag goes to the nearest object with a drag handler. That handler may
//     hand it on to the next one up (a vertical list inside a horizontal pager) from its begin-drag hook.
//   - the mouse wheel to the nearest scroll handler under the pointer.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Object;
class Canvas;
class RectTransform;

struct PointerEvent {
    std::int64_t pointer = 0;
    /// Window pixels from the bottom-left corner, y up.
    glm::vec2 screen{0.0f};
    glm::vec2 pressScreen{0.0f};
    /// The movement of the last frame, in window pixels: a drag's step, or at its end the last frame's
    /// movement before release.
    glm::vec2 delta{0.0f};
    /// Wheel notches, y > 0 away from the user.
    glm::vec2 scroll{0.0f};
    /// The point under the pointer on the plane of the pressed canvas, and where the press was.
    glm::vec3 world{0.0f};
    glm::vec3 pressWorld{0.0f};
    /// The object the press hit first (the touched graphic), and its canvas.
    Object* pressed = nullptr;
    Canvas* canvas = nullptr;
    bool dragging = false;

    /// From a begin-drag hook: this drag goes to the next drag handler above instead.
    void HandOn() { handOn_ = true; }
    bool HandedOn() const { return handOn_; }
    void ClearHandOn() { handOn_ = false; }
    /// The pointer's point in an element's own space.
    glm::vec2 LocalIn(const RectTransform& rect) const;

private:
    bool handOn_ = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    /// At the press, before any drag: a scroll view stops gliding under a finger.
    virtual void OnPotentialDrag(PointerEvent& /*event*/) {}
    virtual void OnBeginDrag(PointerEvent& /*event*/) {}
    virtual void OnDrag(PointerEvent& /*event*/) {}
    virtual void OnEndDrag(PointerEvent& /*event*/) {}
    /// Starts dragging at the first movement, with no threshold (a slider's knob).
    virtual bool DragsAtOnce() const { return false; }
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEvent& event) = 0;
};

/// The nearest object from `from` upwards (itself included) with a live component handling H.
template <class H>
Object* FindHandlerObject(Object* from);

/// Sends an event to every live component of `target` that handles it, in component order; false when
/// none did. The receivers are gathered first, as handles, because a handler may destroy, hide or move
/// the object and its components while the event goes round.
template <class H>
bool SendPointerEvent(Object* target, void (H::*hook)(PointerEvent&), PointerEvent& event);

}  // namespace engine

#include <vector>

#include "engine/scene/object.h"

namespace engine {

template <class H>
Object* FindHandlerObject(Object* from) {
    for (Object* at = from; at != nullptr; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            if (component->IsLive() && dynamic_cast<H*>(component.get()) != nullptr) {
                return at;
            }
        }
    }
    return nullptr;
}

template <class H>
bool SendPointerEvent(Object* target, void (H::*hook)(PointerEvent&), PointerEvent& event) {
    if (target == nullptr) {
        return false;
    }
    std::vector<Handle<Component>> receivers;
    for (const auto& component : target->Components()) {
        if (component->IsLive() && dynamic_cast<H*>(component.get()) != nullptr) {
            receivers.emplace_back(component.get());
        }
    }
    bool sent = false;
    for (const auto& handle : receivers) {
        Component* component = handle.Get();
        if (component == nullptr || !component->IsLive()) {
            continue;
        }
        (dynamic_cast<H*>(component)->*hook)(event);
        sent = true;
    }
    return sent;
}

}  // namespace engine
