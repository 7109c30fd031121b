/*
 * Each draw advances a 64-bit state and scrambles the value it held before; ranges and floats take
 * one draw each, so the order of calls shapes the results.
 */
#include "engine/time/random.h"

namespace engine {

// PCG32 (XSH RR): small, fast, and the same stream on every platform.
void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    // Forced odd, which the generator needs to reach its full period.
    increment_ = (seed << 1u) | 1u;
    Next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    Next();
}

std::uint32_t Random::Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int low, int high) {
    if (high <= low) {
        // An empty range uses up no draw.
        return low;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    // Scales the draw instead of taking a remainder: for 0 to 6, a draw of 2147483648 gives 3.
    return static_cast<int>(low + static_cast<std::int64_t>((static_cast<std::uint64_t>(Next()) * span) >> 32u));
}

float Random::Value() {
    return static_cast<float>(Next() / 4294967295.0);
}

float Random::Range(float low, float high) {
    return low + (high - low) * Value();
}

}  // namespace engine
