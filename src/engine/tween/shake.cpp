#include "engine/tween/shake.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A uniform number in 0..1 for each swing, without state, so that any moment of the shake (a long frame,
// a yoyo loop playing it backwards) can be evaluated directly.
float Hash01(std::uint64_t seed, std::uint64_t index) {
    std::uint64_t z = seed + (index + 1) * 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30u)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27u)) * 0x94d049bb133111ebULL;
    z ^= z >> 31u;
    return static_cast<float>(static_cast<double>(z >> 11u) / 9007199254740992.0);
}

constexpr float kRadiansPerDegree = 0.017453292f;

// Where swing `i` reaches; the rest points 0 and `swings` are the resting place itself.
glm::vec2 SwingPoint(std::uint64_t seed, int swings, const ShakeStyle& style, bool oneAxis, int i) {
    if (i <= 0 || i >= swings) {
        return glm::vec2(0.0f);
    }
    const float size = style.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
    // Each swing heads back the way the last one came, turned by up to `randomness` degrees.
    const float axis = oneAxis ? 0.0f : Hash01(seed, 0) * 360.0f;
    const float stray = (Hash01(seed, static_cast<std::uint64_t>(i)) * 2.0f - 1.0f) * style.randomness;
    const float degrees = axis + 180.0f * static_cast<float>(i % 2) + stray;
    const float radians = degrees * kRadiansPerDegree;
    return size * glm::vec2(std::cos(radians), oneAxis ? 0.0f : std::sin(radians));
}

}  // namespace

int ShakeSwings(const ShakeStyle& style, float seconds) {
    const double swings = std::round(static_cast<double>(std::max(style.vibrato, 0.0f)) * std::max(seconds, 0.0f));
    return static_cast<int>(std::clamp(swings, 2.0, 1e9));
}

glm::vec2 ShakeOffset(std::uint64_t seed, int swings, const ShakeStyle& style, bool oneAxis, float t) {
    const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(swings);
    const int swing = std::min(static_cast<int>(at), swings - 1);
    const float within = at - static_cast<float>(swing);
    const glm::vec2 a = SwingPoint(seed, swings, style, oneAxis, swing);
    const glm::vec2 b = SwingPoint(seed, swings, style, oneAxis, swing + 1);
    return a * (1.0f - within) + b * within;
}

}  // namespace engine
