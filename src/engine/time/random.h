#pragma once
// A seedable random source. Play uses one; cosmetic chance (particles, sparkles) uses another, so that
// whether a frame is drawn never changes a run.

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t Next();
    /// Whole numbers from `low` up to but not including `high`; `low` when the range is empty.
    int Range(int low, int high);
    /// Numbers from `low` to `high`, both included.
    float Range(float low, float high);
    /// 0 to 1, both included.
    float Value();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace engine
