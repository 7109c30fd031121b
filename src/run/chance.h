#pragma once
// The whole numbers the run's rules draw. Each rule takes one of these instead of reaching for a random
// source of its own, so that a test can fix the draws and a run replays from its seed.

namespace engine {
class Random;
}

namespace run {

/// Whole numbers from `low` to `high`, both ends included.
class Chance {
public:
    virtual ~Chance() = default;
    virtual int Roll(int low, int high) = 0;
};

/// The play source: the engine's seeded random numbers.
class RandomChance : public Chance {
public:
    explicit RandomChance(engine::Random& random) : random_(random) {}
    int Roll(int low, int high) override;

private:
    engine::Random& random_;
};

}  // namespace run
