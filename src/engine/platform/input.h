#pragma once
// What the player does, as the engine hears it: pointers, keys, typed and composed text, the wheel, and what
// happens to the window. The window turns the system's events into these once a frame; nothing here knows
// where they came from, so tests and the driver can make their own.
//
// Positions are window pixels from the bottom-left, y up: the space of Camera::ScreenToWorld. The mouse is
// finger 0; touches are fingers 1 and up, each keeping its number from down to up.

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>

namespace engine {

// clang-format off
enum class Key : std::uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Left, Right, Up, Down,
    Space, Escape, Enter, Backspace,
};
// clang-format on

struct InputEvent {
    enum class Type : std::uint8_t {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Text,         ///< Typed text, UTF-8, once it is final.
        Composition,  ///< Text the input method is still composing (a Hangul syllable); empty when it ends.
        Wheel,
        Resized,  ///< The window's drawable size changed.
        Paused,   ///< The window was minimised (or the app sent away): the game stops.
        Resumed,
        Quit,
    };
    Type type = Type::Quit;

    // Pointers.
    int finger = 0;
    glm::vec2 position{0.0f};
    /// A pointer that let go because the window lost focus, not by the player's hand.
    bool cancelled = false;

    // Keys.
    Key key = Key::Unknown;
    bool repeat = false;

    // Text and composition; the cursor and selection count characters into the composed text.
    std::string text;
    int cursor = 0;
    int selection = 0;

    /// Wheel steps, y up (away from the player).
    glm::vec2 wheel{0.0f};
    /// The new drawable size in pixels.
    glm::ivec2 size{0};
};

}  // namespace engine
