#pragma once
// The stream of input the platform hands the UI: pointers in window pixels, the mouse wheel, keys, and
// typed or composed text.
//
// The platform layer turns its own events into these and pushes them into the UI system's queue; the UI
// system reads the queue once a frame, in the input phase. The driver and the tests push the same events,
// so there is one path from a finger to a button.

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {

/// The keys the game reacts to. The platform maps its own key codes onto these and drops the rest.
enum class Key : std::uint8_t {
    Unknown,
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    Space,
    J,
    Escape,
    Num1,
    Num2,
    Num3,
    Backspace,
    Delete,
    Enter,
    Home,
    End,
};

enum class InputKind : std::uint8_t {
    PointerDown,
    PointerMove,
    PointerUp,
    /// The mouse wheel, at the pointer's position.
    Wheel,
    KeyDown,
    KeyUp,
    /// Text the keyboard or the input method has committed.
    Text,
    /// The text an input method is composing (a Hangul syllable being built); empty when it ends.
    Composition,
};

/// Pointer ids the platform gives the mouse; fingers keep the ids of the touch screen.
inline constexpr std::int64_t kMousePointer = -1;

struct InputEvent {
    InputKind kind = InputKind::PointerMove;
    std::int64_t pointer = kMousePointer;
    /// Window pixels from the top-left corner, y down, as the platform reports them.
    glm::vec2 position{0.0f};
    /// Wheel notches; y > 0 is turning away from the user (scrolling up).
    glm::vec2 wheel{0.0f};
    Key key = Key::Unknown;
    /// A key held down long enough to repeat.
    bool repeat = false;
    /// Text: the committed UTF-8 text. Composition: the text being composed.
    std::string text;
    /// Composition: the caret within the composed text, in characters.
    int cursor = 0;

    static InputEvent Down(std::int64_t pointer, glm::vec2 position) {
        return {.kind = InputKind::PointerDown, .pointer = pointer, .position = position};
    }
    static InputEvent Move(std::int64_t pointer, glm::vec2 position) {
        return {.kind = InputKind::PointerMove, .pointer = pointer, .position = position};
    }
    static InputEvent Up(std::int64_t pointer, glm::vec2 position) {
        return {.kind = InputKind::PointerUp, .pointer = pointer, .position = position};
    }
    static InputEvent Scroll(glm::vec2 position, glm::vec2 notches) {
        return {.kind = InputKind::Wheel, .position = position, .wheel = notches};
    }
    static InputEvent KeyPress(Key key, bool down) {
        return {.kind = down ? InputKind::KeyDown : InputKind::KeyUp, .key = key};
    }
    static InputEvent Typed(std::string text) { return {.kind = InputKind::Text, .text = std::move(text)}; }
    static InputEvent Composing(std::string text, int cursor) {
        return {.kind = InputKind::Composition, .text = std::move(text), .cursor = cursor};
    }
};

/// The events of one frame, in the order they happened.
class InputQueue {
public:
    void Push(InputEvent event) { events_.push_back(std::move(event)); }
    bool Empty() const { return events_.empty(); }
    /// Hands over everything queued so far and leaves the queue empty.
    std::vector<InputEvent> Take() {
        std::vector<InputEvent> taken;
        taken.swap(events_);
        return taken;
    }

private:
    std::vector<InputEvent> events_;
};

}  // namespace engine
