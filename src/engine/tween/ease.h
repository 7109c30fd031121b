#pragma once
// How a tween spreads its change over its duration.

namespace engine {

/// QuadOut is the default: quick at first, settling gently onto the end value. Linear keeps a constant
/// speed; QuadIn starts slowly and arrives at full speed.
enum class Ease { QuadOut, Linear, QuadIn };

/// Eased progress for progress `t` in 0..1; exactly 0 at 0 and exactly 1 at 1.
constexpr float ApplyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            break;
    }
    const float rest = 1.0f - t;
    return 1.0f - rest * rest;
}

}  // namespace engine
