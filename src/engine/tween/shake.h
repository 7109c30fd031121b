#pragma once
// The noise of a shake: a position or an angle swinging back and forth around where it rests, and settling
// back onto it exactly at the end.

#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

/// How a shake moves. `vibrato` is swings per second; `randomness` is how far, in degrees, each swing may
/// stray from straight back along the last one (0 shakes along one line, 180 in any direction); with
/// `fadeOut` the swings shrink steadily to nothing by the end.
struct ShakeStyle {
    float vibrato = 10.0f;
    float randomness = 90.0f;
    bool fadeOut = true;
};

/// How many swings a shake of this style makes over `seconds`: at least two, out and back.
int ShakeSwings(const ShakeStyle& style, float seconds);

/// The offset at progress `t` (0..1) of a shake of strength 1 along each axis: zero at both ends, at most 1
/// long. The same seed gives the same shake. A shake along one axis (an angle) uses x only.
glm::vec2 ShakeOffset(std::uint64_t seed, int swings, const ShakeStyle& style, bool oneAxis, float t);

}  // namespace engine
