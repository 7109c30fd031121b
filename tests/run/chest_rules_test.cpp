// What a chest throws out and what the devil chest offers, as plain rules.
#include <gtest/gtest.h>

#include <vector>

#include "run/chest_rules.h"

namespace {

using run::ChestDrop;
using run::EDropItem;

/// Draws handed out in order: whole numbers and decimals each from their own list.
struct ListedDraws {
    std::vector<int> wholes;
    std::vector<float> reals;
    std::size_t nextWhole = 0;
    std::size_t nextReal = 0;
    int grades = 0;

    run::ChestDraws Draws() {
        return {[this](int low, int high) {
                    EXPECT_LT(nextWhole, wholes.size()) << "an unexpected whole draw";
                    const int n = nextWhole < wholes.size() ? wholes[nextWhole++] : low;
                    EXPECT_TRUE(n >= low && n <= high) << n;
                    return n;
                },
                [this](float low, float high) {
                    EXPECT_LT(nextReal, reals.size()) << "an unexpected decimal draw";
                    const float x = nextReal < reals.size() ? reals[nextReal++] : low;
                    EXPECT_TRUE(x >= low && x <= high) << x;
                    return x;
                },
                [this] {
                    ++grades;
                    return 2;
                }};
    }
};

TEST(ChestRules, HeartsFirstThenTwentyRoundsEachRollingEveryKindOnOneDraw) {
    const run::ChestDropRates rates{
        .nGoldRate = 40, .fItemRate = 3.0f, .fStoneRate = 8.0f, .nChipRate = 2, .nGoldAmount = 20};
    ListedDraws listed;
    listed.wholes = {2};  // two hearts
    // Round 1 beats every chance (stone kind 5); round 2 only gold's (0.8 x 20 = 16); round 3 gold and the stone
    // but not the item (30 is not above 30) nor the chip; the rest beat nothing (400 is not above 400).
    listed.reals = {0.0f, 1.2f, 399.9f, 0.8f, 30.0f, 1.0f};
    listed.wholes.push_back(5);
    listed.wholes.push_back(1);
    for (int round = 3; round < run::kChestRounds; ++round) {
        listed.reals.push_back(round == 3 ? 400.0f : 1000.0f);
    }
    const std::vector<ChestDrop> drops = run::RollChestDrops(rates, listed.Draws());
    const std::vector<ChestDrop> expected = {
        {EDropItem::E_HEART, 0},     {EDropItem::E_HEART, 0},     {EDropItem::E_MONEY, 24},
        {EDropItem::E_EQUIPMENT, 2}, {EDropItem::E_SKILLCHIP, 0}, {EDropItem::E_UPGRADESTONE, 5},
        {EDropItem::E_MONEY, 16},    {EDropItem::E_MONEY, 20},    {EDropItem::E_UPGRADESTONE, 1},
    };
    EXPECT_EQ(drops, expected);
    EXPECT_EQ(listed.grades, 1);
    EXPECT_EQ(listed.nextReal, listed.reals.size()) << "one roll a round, plus one for each money amount";
}

TEST(ChestRules, FiveDevilChestsADayAndTheCountStartsAgainTheNextDay) {
    const engine::UtcTime today{86400.0 * 20000};
    const engine::UtcTime yesterday{today.seconds - 86400.0};
    std::optional<run::SDevilChestCount> count;
    EXPECT_TRUE(run::DevilChestLeft(count, today)) << "never taken";
    for (int taken = 1; taken <= 5; ++taken) {
        count = run::NextDevilChestCount(count, today);
        EXPECT_EQ(*count, (run::SDevilChestCount{today, taken}));
        EXPECT_EQ(run::DevilChestLeft(count, today), taken < 5) << taken;
    }
    EXPECT_EQ(run::NextDevilChestCount(count, today), (run::SDevilChestCount{today, 5})) << "a sixth is not counted";
    // Yesterday's five leave today open, and today's first reward starts the count again.
    const std::optional<run::SDevilChestCount> old = run::SDevilChestCount{yesterday, 5};
    EXPECT_TRUE(run::DevilChestLeft(old, today));
    EXPECT_EQ(run::NextDevilChestCount(old, today), (run::SDevilChestCount{today, 1}));
}

TEST(ChestRules, TheDevilPaysByItsRoll) {
    struct Case {
        int r;
        run::DevilChestReward reward;
    };
    for (const Case& c :
         {Case{0, {true, 20}}, Case{9, {true, 20}}, Case{10, {true, 10}}, Case{29, {true, 10}}, Case{30, {false, 2000}},
          Case{59, {false, 2000}}, Case{60, {false, 1000}}, Case{99, {false, 1000}}}) {
        EXPECT_EQ(run::RollDevilChestReward(c.r), c.reward) << c.r;
    }
}

}  // namespace
