/*
 * Checks the damage rules in both directions, the player's attack on a target and a hit on the
 * player, as calculations without a running game. Each call takes the stats, the facts of the hit
 * and a source of rolls, and returns a result with the amounts, the text and the sound to use.
 * FixedChance hands out listed rolls and counts them, so the tests fix both the outcome and how
 * many rolls a hit draws. Expected values depend on single precision and on cutting fractions off,
 * so rewriting a formula can change them even where the mathematics stays the same.
 */
#include "run/damage.h"

#include <gtest/gtest.h>

#include "fixed_chance.h"
#include "run/damage_taken.h"

namespace {

using run::PlayerHit;
using run::stPlayerStat;
using testing_run::FixedChance;

// A hero with 800 hit points, so a playerHp of 800 counts as full. Nothing else adds to the
// damage: attack 100 at scale 1 deals exactly 100 until a test tunes a bonus.
stPlayerStat Hero(int atk) {
    stPlayerStat stat;
    stat.Init(0, 0, 800, 5);
    stat.nAtk = atk;
    return stat;
}

TEST(PlayerAttack, DamageFollowsElementsCriticalsBonusesAndTruncation) {
    struct Case {
        const char* what;
        int element;
        int targetElement;
        bool skill;
        float fScale;
        int roll;
        int playerHp;
        void (*tune)(stPlayerStat&);
        int damage;
        const char* text;
    };
    auto none = [](stPlayerStat&) {};
    // A roll is a tenth of a percent and is critical when it lies below the rate: at 12.5 %, roll
    // 124 (12.4) is and 125 isn't. A critical multiplies by 1.5. Elements count for skills only,
    // at 1.2 or 0.8. The low-HP bonus grows with the share of hit points lost: at 1 of 800, 0.5 x
    // 799/800 turns 100 into 149.94, cut to 149.
    const Case cases[] = {
        {"plain swing", 0, 0, false, 1.5f, 0, 800, none, 150, "150"},
        {"critical swing", 0, 0, false, 1.5f, 999, 800, [](stPlayerStat& s) { s.fCriticalRate = 100; }, 225, "225!!"},
        {"12.5 % critical, roll 124", 0, 0, false, 1, 124, 800, [](stPlayerStat& s) { s.fCriticalRate = 12.5f; }, 150,
         "150!!"},
        {"12.5 % critical, roll 125", 0, 0, false, 1, 125, 800, [](stPlayerStat& s) { s.fCriticalRate = 12.5f; }, 100,
         "100"},
        {"a swing never matches elements", 0, 3, false, 1, 0, 800, none, 100, "100"},
        {"fire on nature", 1, 3, true, 1, 0, 800, none, 120, "▲120"},
        {"fire on water", 1, 2, true, 1, 0, 800, none, 80, "▼80"},
        {"water on fire", 2, 1, true, 1, 0, 800, none, 120, "▲120"},
        {"nature on water", 3, 2, true, 1, 0, 800, none, 120, "▲120"},
        {"nature on fire", 3, 1, true, 1, 0, 800, none, 80, "▼80"},
        {"water on light", 2, 4, true, 1, 0, 800, none, 120, "▲120"},
        {"nature on dark", 3, 5, true, 1, 0, 800, none, 120, "▲120"},
        {"fire on light", 1, 4, true, 1, 0, 800, none, 100, "100"},
        {"fire on dark", 1, 5, true, 1, 0, 800, none, 100, "100"},
        {"fire on fire", 1, 1, true, 1, 0, 800, none, 100, "100"},
        {"light on nature", 4, 3, true, 1, 0, 800, none, 100, "100"},
        {"skill bonus", 0, 0, true, 1, 0, 800, [](stPlayerStat& s) { s.fSkillDamageBonus = 0.25f; }, 125, "125"},
        {"skill bonus on a swing", 0, 0, false, 1, 0, 800, [](stPlayerStat& s) { s.fSkillDamageBonus = 0.25f; }, 100,
         "100"},
        {"full hit points", 0, 0, false, 1, 0, 800, [](stPlayerStat& s) { s.fMaxHPMoreAttackBonus = 0.2f; }, 120,
         "120"},
        {"one short of full", 0, 0, false, 1, 0, 799, [](stPlayerStat& s) { s.fMaxHPMoreAttackBonus = 0.2f; }, 100,
         "100"},
        {"1 of 800 hit points", 0, 0, false, 1, 0, 1, [](stPlayerStat& s) { s.fLessHPMoreAttackBonus = 0.5f; }, 149,
         "149"},
        {"low-HP bonus at full", 0, 0, false, 1, 0, 800, [](stPlayerStat& s) { s.fLessHPMoreAttackBonus = 0.5f; }, 100,
         "100"},
        // 800 x 0.01f is 8 in single precision; through double it is just below, and 10 times it truncates to 79.
        {"single precision", 0, 0, false, 0.01f, 0, 800,
         [](stPlayerStat& s) {
             s.nAtk = 800;
             s.fDamageScale = 10;
         },
         80, "80"},
        {"truncated toward zero", 0, 0, false, 0.1f, 0, 800, [](stPlayerStat& s) { s.nAtk = 33; }, 3, "3"},
        {"bonuses stack in order", 1, 3, true, 1.5f, 0, 800,
         [](stPlayerStat& s) {
             // The scale gives the 150 and the full-HP bonus the 165. Of the two factors of 1.5,
             // one is the skill bonus and the other the critical.
             s.fCriticalRate = 100;
             s.fSkillDamageBonus = 0.5f;
             s.fMaxHPMoreAttackBonus = 0.1f;
         },
         // b = 150, then 165; 1.2 x 165 x 1.5 x 1.5 = 445.5
         445, "▲445!!"},
    };
    for (const Case& c : cases) {
        // A new hero for each case, so no tuning carries over to the next.
        stPlayerStat stat = Hero(100);
        c.tune(stat);
        // The target's 1000 hit points exceed every damage in the table, so no case kills. The
        // last 0 turns blood thirst off.
        PlayerHit hit{c.fScale, c.skill, c.element, c.targetElement, 1000, c.playerHp, 0};
        FixedChance chance({c.roll});
        const run::PlayerHitResult result = run::PlayerAttack(stat, hit, chance);
        EXPECT_TRUE(result.bLanded) << c.what;
        EXPECT_EQ(result.nDamage, c.damage) << c.what;
        EXPECT_EQ(result.text, c.text) << c.what;
        EXPECT_EQ(result.bIsCritical, std::string(c.text).ends_with("!!")) << c.what;
        // One roll a hit, even when the critical rate is 0, so a bonus or an element never shifts
        // the rolls that later hits get.
        EXPECT_EQ(chance.Used(), 1u) << c.what;
        // Weapon swings sound their hit; skills leave it to their effect.
        const char* sound = c.skill ? "" : result.bIsCritical ? "Sound/SE_Hit02(3)" : "Sound/SE_Hit02(2)";
        EXPECT_EQ(result.sound, sound) << c.what;
    }
}

TEST(PlayerAttack, MarksCarryTheirColours) {
    // Elements are 1 fire, 2 water, 3 nature, 4 light and 5 dark; 0 is none. The three checks
    // cover advantage, disadvantage and no match.
    EXPECT_EQ(run::MatchElements(1, 3).colour, (run::Colour{255, 118, 0}));
    EXPECT_EQ(run::MatchElements(1, 2).colour, (run::Colour{122, 237, 252}));
    EXPECT_EQ(run::MatchElements(1, 1).colour, (run::Colour{255, 255, 255}));
    // No attack is ever at a disadvantage against light or dark.
    for (int element = 0; element <= 5; ++element) {
        for (int target : {4, 5}) {
            EXPECT_NE(run::MatchElements(element, target).mark, "▼") << element << " on " << target;
        }
    }
}

// A kill needs damage of at least the target's hit points: 100 on 100 kills, 100 on 101 doesn't.
// Both heals are optional, and an empty one differs from a heal of 0. Drain leaves its heal empty
// when it comes to less than one point, while blood thirst reports the 0.
TEST(PlayerAttack, HealsByDrainOnlyOnAKillAndByBloodthirstAlways) {
    stPlayerStat stat = Hero(100);
    stat.fDrain = 10;
    // One roll for each of the four attacks below.
    FixedChance chance({0, 0, 0, 0});
    // 10 % of 800 is 80 in single precision.
    auto kill = run::PlayerAttack(stat, {1, false, 0, 0, 100, 800, 0}, chance);
    EXPECT_TRUE(kill.bKills);
    EXPECT_EQ(kill.drainHeal, 80);
    EXPECT_FALSE(kill.bloodthirstHeal.has_value());
    auto survives = run::PlayerAttack(stat, {1, false, 0, 0, 101, 800, 0}, chance);
    EXPECT_FALSE(survives.bKills);
    EXPECT_FALSE(survives.drainHeal.has_value());
    // A drain worth less than one hit point heals nothing.
    stat.fDrain = 0.1f;
    // 0.1 % of 800 is 0.8, which truncates to 0, so even this kill gives no heal.
    EXPECT_FALSE(run::PlayerAttack(stat, {1, false, 0, 0, 1, 800, 0}, chance).drainHeal.has_value());
    // Blood thirst of 10 % on 9 damage heals (int)0.9 = 0, which still refreshes the bar.
    stat = Hero(9);
    auto thirst = run::PlayerAttack(stat, {1, false, 0, 0, 1000, 800, 10}, chance);
    // An empty optional doesn't equal 0, so this also proves that a heal was reported.
    EXPECT_EQ(thirst.bloodthirstHeal, 0);
}

TEST(PlayerAttack, ADeadTargetTakesNothingAndDrawsNothing) {
    FixedChance chance({});
    // Fire on nature and a blood thirst of 10 would both show in the result if the hit landed. The
    // target's 0 hit points have to stop it before either is worked out.
    const auto result = run::PlayerAttack(Hero(100), {1, false, 1, 3, 0, 800, 10}, chance);
    EXPECT_FALSE(result.bLanded);
    EXPECT_EQ(result.nDamage, 0);
    EXPECT_TRUE(result.text.empty());
    EXPECT_EQ(chance.Used(), 0u);
}

TEST(PlayerTakesHit, DefenceEvasionAndDeath) {
    struct Case {
        const char* what;
        int nDef;
        float fEvasion;
        int roll;
        int hp;
        float damage;
        bool evaded;
        int hpAfter;
        const char* text;
    };
    // Defence takes off a thousandth per point: 200 leaves 0.8 x 100 = 80. The result is truncated
    // before it is subtracted, so 4.99 costs 4 and leaves one of 5. Evasion reads its roll as the
    // critical does, with 124 below 12.5 % and 125 not.
    const Case cases[] = {
        {"defence 200", 200, 0, 0, 800, 100, false, 720, "80"},
        {"defence 1000 blocks", 1000, 0, 0, 800, 100, false, 800, "0"},
        // Beyond 1000 the factor would turn negative and heal; it stops at 0.
        {"defence 1500 does not heal", 1500, 0, 0, 800, 100, false, 800, "0"},
        {"0.9 costs nothing", 0, 0, 0, 800, 0.9f, false, 800, "0"},
        {"evasion 100 evades", 0, 100, 999, 800, 100, true, 800, "Miss"},
        {"evasion 12.5, roll 124", 0, 12.5f, 124, 800, 100, true, 800, "Miss"},
        {"evasion 12.5, roll 125", 0, 12.5f, 125, 800, 100, false, 700, "100"},
        {"the last hit points", 0, 0, 0, 5, 5, false, 0, "5"},
        {"4.99 leaves one", 0, 0, 0, 5, 4.99f, false, 1, "4"},
    };
    for (const Case& c : cases) {
        stPlayerStat stat = Hero(0);
        stat.nDef = c.nDef;
        stat.fEvasionRate = c.fEvasion;
        FixedChance chance({c.roll});
        const run::PlayerHurt hurt = run::PlayerTakesHit(stat, c.hp, false, c.damage, chance);
        EXPECT_TRUE(hurt.bReached) << c.what;
        // An evaded hit still reaches the player and makes its sound; only the damage is left out.
        EXPECT_EQ(hurt.sound, "Sound/Hit Sound") << c.what;
        EXPECT_EQ(hurt.bEvaded, c.evaded) << c.what;
        // Damage counts as taken even when it comes to 0, as with full defence; evading is what
        // prevents it.
        EXPECT_EQ(hurt.bDamageTaken, !c.evaded) << c.what;
        EXPECT_EQ(hurt.nHpAfter, c.hpAfter) << c.what;
        EXPECT_EQ(hurt.bDies, c.hpAfter == 0) << c.what;
        EXPECT_EQ(hurt.text, c.text) << c.what;
        EXPECT_EQ(hurt.colour, c.evaded ? (run::Colour{255, 255, 255}) : (run::Colour{193, 36, 40})) << c.what;
    }
}

TEST(PlayerTakesHit, NoHitPointsOrImmortalIgnoresTheHit) {
    FixedChance chance({});
    // Either condition alone is enough: no hit points left, or immortal at full health. The hit
    // points come back unchanged and no evasion roll is drawn.
    for (auto [hp, immortal] : {std::pair{0, false}, std::pair{800, true}}) {
        const run::PlayerHurt hurt = run::PlayerTakesHit(Hero(0), hp, immortal, 100, chance);
        EXPECT_FALSE(hurt.bReached);
        EXPECT_FALSE(hurt.bDamageTaken);
        EXPECT_EQ(hurt.nHpAfter, hp);
        EXPECT_TRUE(hurt.sound.empty());
    }
    EXPECT_EQ(chance.Used(), 0u);
}

}  // namespace
