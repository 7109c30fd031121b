#include "run/fury.h"

#include <gtest/gtest.h>

namespace {

using run::FuryCombo;
using run::stPlayerStat;

stPlayerStat Hero() {
    stPlayerStat stat;
    stat.Init(0, 0, 800, 5);
    return stat;
}

TEST(FuryCombo, TheMultiplierGrowsWithTheComboUpToItsCap) {
    FuryCombo combo;
    stPlayerStat stat = Hero();
    // The first hit brings the amount itself; each further hit 2 % more, up to 1.5 at the 26th.
    combo.AddFury(stat, 0.1f);
    EXPECT_FLOAT_EQ(stat.fcurrentFury, 0.1f);
    for (int hit = 2; hit <= 25; ++hit) {
        combo.AddFury(stat, 0);
    }
    EXPECT_FLOAT_EQ(combo.FuryMultiplier(0), 1.48f);
    combo.AddFury(stat, 0);
    EXPECT_EQ(combo.nCurrentRatioCombo, 26);
    EXPECT_FLOAT_EQ(combo.FuryMultiplier(0), 1.5f);
    // The 27th and later hits keep the 26th's multiplier, the fury bonus on top; the counter goes on.
    combo.AddFury(stat, 0);
    EXPECT_EQ(combo.nCurrentRatioCombo, 26);
    EXPECT_EQ(combo.nCurrentCombo, 27);
    EXPECT_FLOAT_EQ(combo.FuryMultiplier(0.1f), 1.6f);
    const float before = stat.fcurrentFury;
    combo.AddFury(stat, 1);
    EXPECT_FLOAT_EQ(stat.fcurrentFury, before + 1.5f);
    // Being hurt breaks the combo: the next gain is at the first step again.
    combo.ResetCombo();
    EXPECT_EQ(combo.nCurrentCombo, 0);
    EXPECT_FALSE(combo.bIsComboChk);
    combo.AddFury(stat, 1);
    EXPECT_FLOAT_EQ(stat.fcurrentFury, before + 2.5f);
}

TEST(FuryCombo, FuryStaysBetween0And10AndFlashesOnAWholeStep) {
    FuryCombo combo;
    stPlayerStat stat = Hero();
    EXPECT_FALSE(combo.AddFury(stat, 0.5f).bWholeChanged);
    EXPECT_TRUE(combo.AddFury(stat, 0.6f).bWholeChanged);  // 0.5 + 0.6 x 1.02 passes 1
    for (int i = 0; i < 20; ++i) {
        combo.AddFury(stat, 3);
    }
    EXPECT_EQ(stat.fcurrentFury, 10);
    EXPECT_FALSE(combo.AddFury(stat, 3).bWholeChanged);  // already full
    FuryCombo::ConsumeFury(stat, 4);
    EXPECT_EQ(stat.fcurrentFury, 6);
    FuryCombo::ConsumeFury(stat, 7);
    EXPECT_EQ(stat.fcurrentFury, 0);
}

TEST(FuryCombo, TheComboBreaksTwoSecondsAfterTheLastHit) {
    FuryCombo combo;
    EXPECT_FALSE(combo.Tick(5));  // no combo running
    combo.AddCombo();
    EXPECT_FALSE(combo.Tick(1.5f));
    combo.AddCombo();  // a hit restarts the window
    EXPECT_FALSE(combo.Tick(1.5f));
    EXPECT_EQ(combo.nCurrentCombo, 2);
    EXPECT_TRUE(combo.Tick(0.5f));  // 2 s since the last hit
    EXPECT_EQ(combo.nCurrentCombo, 0);
    EXPECT_EQ(combo.nCurrentRatioCombo, 0);
    EXPECT_EQ(combo.fCurrentComboTimer, combo.fOriginComboTimer);
    EXPECT_FALSE(combo.Tick(10));
}

}  // namespace
