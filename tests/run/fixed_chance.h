#pragma once
// A draw source that hands out a fixed list of numbers in order, so that a test decides every roll. A draw
// past the end of the list, or a number outside the asked range, fails the test: the rule drew what it
// should not have.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "run/chance.h"

namespace testing_run {

class FixedChance : public run::Chance {
public:
    explicit FixedChance(std::vector<int> numbers) : numbers_(std::move(numbers)) {}
    int Roll(int low, int high) override {
        if (next_ >= numbers_.size()) {
            ADD_FAILURE() << "unexpected draw " << next_ + 1 << " from " << low << " to " << high;
            return low;
        }
        const int number = numbers_[next_++];
        EXPECT_TRUE(number >= low && number <= high) << number << " outside " << low << " to " << high;
        return number;
    }
    std::size_t Used() const { return next_; }

private:
    std::vector<int> numbers_;
    std::size_t next_ = 0;
};

}  // namespace testing_run
