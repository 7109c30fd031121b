// The pattern bosses' attack choice: which entry each draw answers, tables that draw nothing, a draw over
// many turns following the weights, and the summons that go with their boss.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "enemies/attack_pattern.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_manager.h"
#include "enemy_fixture.h"
#include "engine/time/random.h"

namespace {

using enemies::PatternForRoll;

// Draws start at 1 and go up to the total. The weights 3, 1, 1 add up to 3, 4, 5 along the table,
// so draws 1 to 3 choose entry 0, draw 4 entry 1 and draw 5 entry 2.
TEST(AttackPattern, EachDrawAnswersTheFirstEntryWhoseShareHoldsIt) {
    const std::vector<int> weights{3, 1, 1};
    const int expected[] = {0, 0, 0, 1, 2};
    for (int roll = 1; roll <= 5; ++roll) {
        EXPECT_EQ(PatternForRoll(weights, roll), expected[roll - 1]) << "r = " << roll;
    }
    EXPECT_EQ(enemies::TotalPatternWeight(weights), 5);
}

TEST(AttackPattern, AnEntryOfWeightZeroIsNeverDrawnAndAnEmptyTableDrawsNothing) {
    struct Case {
        const char* what;
        std::vector<int> weights;
        int roll, chosen;
    };
    // The answer -1 means no entry. With {2, 0, 2} the sums run 2, 2, 4, so draw 3 skips the zero
    // and lands on entry 2. If -4 were added in the last case, the sums would be -4 and -2 and
    // draw 1 would find nothing.
    const Case cases[] = {
        {"a first entry of weight 0 is passed over", {0, 5, 5, 5}, 1, 1},
        {"the last share", {0, 5, 5, 5}, 15, 3},
        {"a zero in the middle", {2, 0, 2}, 3, 2},
        {"all zero", {0, 0, 0}, 1, -1},
        {"no table", {}, 1, -1},
        {"a draw past the total", {1, 1}, 3, -1},
        {"a negative weight counts as none", {-4, 2}, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PatternForRoll(c.weights, c.roll), c.chosen) << c.what;
    }
}

TEST(AttackPattern, ManyDrawsFollowTheWeights) {
    const std::vector<int> weights{0, 5, 5, 10};
    // The fixed seed makes the run repeatable.
    engine::Random random(7);
    std::array<int, 4> seen{};
    for (int i = 0; i < 4000; ++i) {
        const int index = enemies::SelectPattern(weights, enemies::TotalPatternWeight(weights), random);
        // Stops the test before an answer of -1 could be used as an array index.
        ASSERT_GE(index, 1);
        ++seen[static_cast<std::size_t>(index)];
    }
    EXPECT_EQ(seen[0], 0);
    // Weight 5 of 20 is a quarter of 4000 draws. The margins are more than four standard
    // deviations wide.
    EXPECT_NEAR(seen[1], 1000, 120);
    EXPECT_NEAR(seen[2], 1000, 120);
    EXPECT_NEAR(seen[3], 2000, 150);
    EXPECT_EQ(enemies::SelectPattern(std::vector<int>{0, 0}, 0, random), -1) << "a total of 0 draws 1";
}

}  // namespace

namespace {

class BossSummons : public testing_enemies::EnemyFixture {};

TEST_F(BossSummons, TheSummonsStillUpGoWithTheirBossAndEachCountsAsAKill) {
    std::vector<engine::Handle<run::CLivingEntity>> summons;
    for (int i = 0; i < 3; ++i) {
        summons.emplace_back(Take("Grunt").Get<enemies::CEnemyHealth>());
    }
    summons[1]->Damaged(1000000.0f);
    ASSERT_FALSE(summons[1]->IsAlive());
    // Read after the first death, so the two added kills come from KillSummons alone.
    const int kills = KillCount();
    enemies::KillSummons(summons, 1000000.0f);
    EXPECT_TRUE(summons.empty());
    EXPECT_EQ(KillCount(), kills + 2) << "one already dead is skipped";
    EXPECT_EQ(Manager().GetActiveChildCount(), 0);
}

}  // namespace
