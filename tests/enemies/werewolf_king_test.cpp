// The werewolf king, chapter 3's boss: his forced howls on top of the weighted draw, and, as the game ships
// him, each of his four attacks against a player character who counts the hits he takes, the landing circle
// that stays on the ground while he flies, the tornado's five seconds, the rocks he walks over in every
// life, and a second life after a first cut short in the sky.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <glm/geometric.hpp>

#include "core/game_manager.h"
#include "core/sound.h"
#include "enemies/danger_effect.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_sight.h"
#include "enemies/werewolf_ai.h"
#include "enemies/werewolf_king_ai.h"
#include "engine/animation/animator.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/tilemap_collider.h"
#include "engine/storage/cached_save_file.h"
#include "engine/time/random.h"
#include "run/map.h"
#include "run/map_manager.h"
#include "shipped_room.h"

using enemies::CWerewolfKingAI;
using testing_attacks::CCountingHealth;
using testing_enemies::ShippedRoom;

namespace {

// --- The forced howls ------------------------------------------------------------------------------------

constexpr int kMax = 1000;

// One call of the pattern function: the index the weighted draw came up with, his hit points at
// that moment, and the index that must come back. The indices follow his table: 0 howls, 1 leaps,
// 2 scratches, 3 spins as a tornado.
struct Choice {
    int drawn;
    int hp;
    int played;
};

// The choices of a fight are played in order on one shared state, so a row's expected result
// depends on the rows before it. Moving or removing a row can change what the later ones should
// give.
struct Fight {
    const char* what;
    std::vector<Choice> choices;
};

// Half and a quarter of kMax are 500 and 250, and both bounds count as reached: at 501 the draw
// still stands, at 500 he howls. Each bound forces one howl, and a choice plays at most one, so a
// fall from 600 to 200 needs two choices to work both off before the draw counts again.
TEST(WerewolfKingPattern, HowlsAtHalfAndAQuarterWhateverTheDrawAndNeverAgainAfter) {
    // Each fight is a series of choices from a fresh life; -1 in `played` means "one of 1, 2 and 3".
    const Fight fights[] = {
        {"above half the draw stands, a drawn howl too", {{1, 1000, 1}, {0, 600, 0}, {3, 501, 3}}},
        {"a table that never draws the howl still howls at half and at a quarter",
         {{2, 700, 2}, {1, 500, 0}, {3, 400, 3}, {2, 300, 2}, {1, 250, 0}, {2, 100, 2}}},
        {"taken from 60 % to 20 % at one blow: the next two choices both howl",
         {{3, 600, 3}, {2, 200, 0}, {1, 200, 0}, {3, 200, 3}}},
        {"after both, a drawn howl gives way to one of the others",
         {{1, 400, 0}, {2, 240, 0}, {0, 240, -1}, {0, 100, -1}}},
        {"the last forced howl stands even when the draw was a howl", {{1, 450, 0}, {0, 200, 0}, {0, 200, -1}}},
    };
    // The function keeps its memory in `pending` and `done`, which it changes through its
    // arguments. They are set anew for each fight and carried from choice to choice inside it;
    // resetting them per choice would make 400 hit points howl again right after the howl at 500.
    for (const Fight& fight : fights) {
        engine::Random random(11);
        int pending = 2;
        bool done = false;
        for (std::size_t i = 0; i < fight.choices.size(); ++i) {
            const Choice& c = fight.choices[i];
            const int played = enemies::WerewolfKingPattern(c.drawn, c.hp, kMax, pending, done, random);
            // The replacement for a drawn howl is random, so only its range can be checked. A howl
            // would come back as 0 and fail the lower bound.
            if (c.played < 0) {
                EXPECT_GE(played, 1) << fight.what << ", choice " << i;
                EXPECT_LE(played, 3) << fight.what << ", choice " << i;
            } else {
                EXPECT_EQ(played, c.played) << fight.what << ", choice " << i;
            }
        }
    }
}

// Starts with both forced howls spent, so each drawn 0 must be swapped. Over 3000 draws each of
// the three others should come up about 1000 times; the standard deviation is about 26, which
// leaves the margin of 110 more than four deviations wide.
TEST(WerewolfKingPattern, AfterBothHowlsADrawnHowlBecomesLeapScratchOrTornadoAlike) {
    engine::Random random(3);
    int pending = 0;
    bool done = true;
    std::array<int, 4> seen{};
    for (int i = 0; i < 3000; ++i) {
        ++seen[static_cast<std::size_t>(enemies::WerewolfKingPattern(0, 100, kMax, pending, done, random))];
    }
    EXPECT_EQ(seen[0], 0);
    for (int index = 1; index <= 3; ++index) {
        EXPECT_NEAR(seen[static_cast<std::size_t>(index)], 1000, 110) << index;
    }
}

// --- As the game ships him -------------------------------------------------------------------------------

class WerewolfKing : public ShippedRoom {
protected:
    CWerewolfKingAI& King(engine::Object& king) { return *king.Get<CWerewolfKingAI>(); }
    enemies::CEnemyHealth& Health(engine::Object& king) { return *king.Get<enemies::CEnemyHealth>(); }
    /// Only this attack is ever drawn.
    void OnlyDraw(CWerewolfKingAI& brain, int pattern) {
        for (std::size_t i = 0; i < brain.patternWeight.size(); ++i) {
            brain.patternWeight[i].patternWeight = static_cast<int>(i) == pattern ? 5 : 0;
        }
        // The sum is stored beside the table and not worked out from it here, so changing weights
        // means changing this too: 5 + 0 + 0 + 0 = 5.
        brain.allWeight = 5;
    }
    /// His table as shipped, but the howl never drawn: weights (0, 5, 5, 5).
    void NeverDrawTheHowl(CWerewolfKingAI& brain) {
        for (std::size_t i = 0; i < brain.patternWeight.size(); ++i) {
            brain.patternWeight[i].patternWeight = i == 0 ? 0 : 5;
        }
        // The same sum for this table: 0 + 5 + 5 + 5 = 15.
        brain.allWeight = 15;
    }
    /// The next attack he starts: its index, or -1 when none starts in time.
    int NextAttack(CWerewolfKingAI& brain, double seconds) {
        // An attack already running is waited out first, for up to 8 seconds, so that calling this
        // in the middle of one gives the attack after it. Without this wait the second check below
        // would be true at once and the same attack would be counted twice.
        if (!RunUntil([&] { return !brain.bIsAttack; }, 8.0)) {
            return -1;
        }
        // The index is read in the frame the attack flag goes up, while it still belongs to this
        // attack. Running out of time gives -1, which is no index of the table.
        return RunUntil([&] { return brain.bIsAttack; }, seconds) ? brain.nPatternIndex : -1;
    }
    bool Active(const char* name) { return world.FindActive(name) != nullptr; }
    int ActiveSummons() {
        int count = 0;
        // Counted from the enemies under the manager and not from the king's own summonList, so a
        // test can hold one against the other. Werewolves that are switched off are left out.
        for (engine::Object* child : enemies::CEnemyManager::Instance(world).GetObject().Children()) {
            count += child->ActiveSelf() && child->Get<enemies::CWerewolfAI>() != nullptr ? 1 : 0;
        }
        return count;
    }
    // The count lives in the achievements file and reads as 0 while the key is absent. Tests
    // compare it before and after an event, so the starting value does not matter.
    int KillCount() { return core::CGameManager::Instance(world).GetES3AchieveFile().GetOr("KILL_NORMALMONSTER", 0); }
};

TEST_F(WerewolfKing, IsBuiltAsABossWithHisTableInOrder) {
    MakePlayer({0.0f, 3.0f});
    engine::Object& king = Spawn("WerewolfKing");
    ExpectBuiltAsEnemiesAre(king);
    CWerewolfKingAI& brain = King(king);
    EXPECT_TRUE(brain.bIsSuperArmor);
    EXPECT_TRUE(brain.bIsStunImmune);
    EXPECT_TRUE(brain.bIsStatusEffectImmune);
    EXPECT_TRUE(brain.IsUseAttackDelay);
    EXPECT_NE(king.Get<enemies::CBossEnemyHealth>(), nullptr) << "his hit points show in the boss bar";
    ASSERT_EQ(brain.patternWeight.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // Attacks are picked and reported by their place in the table, so the place must equal the
        // attack's own number. Reordering the shipped table would make index 0 something other
        // than the howl, and the forced howls with it.
        EXPECT_EQ(static_cast<int>(brain.patternWeight[static_cast<std::size_t>(i)].myAttackPattern), i);
        EXPECT_GT(brain.patternWeight[static_cast<std::size_t>(i)].patternWeight, 0);
    }
    EXPECT_EQ(brain.allWeight, enemies::TotalPatternWeight(enemies::PatternWeights(brain.patternWeight)));
    ASSERT_NE(brain.dangerCircle.Get(), nullptr);
    EXPECT_FALSE(brain.dangerCircle->GetObject().ActiveSelf()) << "the circle shows only for a leap";
    EXPECT_GT(brain.dangerCircle->fBaseDamage, 0.0f);
    ASSERT_NE(brain.myAttackCollider.Get(), nullptr);
    EXPECT_NE(dynamic_cast<enemies::CEnemyBodyAttackCollider*>(brain.myAttackCollider.Get()), nullptr);
    // Whole-number division: an attack of 10 would give the tornado 2, not 2.5. The tornado test
    // expects its hits to be rounded the same way.
    EXPECT_EQ(brain.myAttackCollider->nAttackStat, brain.nAtk / 4) << "the tornado hurts a quarter";
    EXPECT_NE(brain.attackPivot.Get(), nullptr);
    EXPECT_NE(brain.howlingPoint.Get(), nullptr);
    EXPECT_EQ(king.Get<engine::Body>()->Type(), engine::BodyType::Kinematic);

    // Walking into him never pushes him, even while he stands howling.
    OnlyDraw(brain, 0);
    ASSERT_TRUE(RunUntil([&] { return brain.bIsAttack; }, 6.0));
    engine::Object& pusher = MakePlayer({king.Position().x - 1.2f, king.Position().y + 0.6f}).GetObject();
    pusher.SetName("Pusher");
    const glm::vec3 stood = king.Position();
    // The pusher starts 1.2 units to his left and walks right. Its velocity is set again before
    // each frame, so a contact that stops it does not end the push, and the king is under pressure
    // through all 40 frames.
    for (int frame = 0; frame < 40; ++frame) {
        pusher.Get<engine::Body>()->SetVelocity({4.0f, 0.0f});
        Frames(1);
    }
    EXPECT_LT(glm::length(king.Position() - stood), 0.001f);
}

TEST_F(WerewolfKing, WithNothingToDrawHeOnlyChases) {
    CCountingHealth& hero = MakePlayer({3.0f, 0.0f});
    engine::Object& king = Spawn("WerewolfKing");
    CWerewolfKingAI& brain = King(king);
    for (auto& entry : brain.patternWeight) {
        entry.patternWeight = 0;
    }
    brain.allWeight = 0;
    bool attacked = false;
    // The condition returns false every time, so the run lasts the full 4 seconds and the lambda
    // serves only to look at the attack flag each frame. An attack that began and ended in between
    // would still be remembered.
    RunUntil(
        [&] {
            attacked = attacked || brain.bIsAttack;
            return false;
        },
        4.0);
    EXPECT_FALSE(attacked);
    EXPECT_EQ(brain.nPatternIndex, -1);
    // He comes out at the origin with the hero 3 units away, so a distance under 2 shows he
    // walked.
    EXPECT_LT(glm::length(glm::vec2(king.Position()) - glm::vec2(hero.GetObject().Position())), 2.0f) << "he came";
    EXPECT_TRUE(hero.hits.empty());
}

TEST_F(WerewolfKing, HowlsUpAWerewolfThatChasesAtOnce) {
    MakePlayer({2.0f, 0.0f});
    engine::Object& king = Spawn("WerewolfKing");
    CWerewolfKingAI& brain = King(king);
    OnlyDraw(brain, 0);
    ASSERT_EQ(NextAttack(brain, 6.0), 0);
    // The howl goes in steps: the effect first, then the werewolf enters summonList, then the
    // attack ends. Each wait picks up where the last one stopped, so the order is checked along
    // with the time limits.
    ASSERT_TRUE(RunUntil([&] { return ShownEffects("FX_Howling") > 0; }, 1.0));
    ASSERT_TRUE(RunUntil([&] { return !brain.summonList.empty(); }, 1.5));
    ASSERT_EQ(ActiveSummons(), 1);
    auto* summoned = brain.summonList.front()->GetObject().Get<enemies::CWerewolfAI>();
    ASSERT_NE(summoned, nullptr);
    // Checked while the king is still howling, with no further frames run, so the summoned
    // werewolf must be given its target as it is called up and not find it later by itself.
    EXPECT_TRUE(summoned->GetEnemySight()->IsInSight()) << "it sees the hero the moment it comes";
    EXPECT_TRUE(summoned->bIsMoving);
    ASSERT_TRUE(RunUntil([&] { return !brain.bIsAttack; }, 2.0));
    // nSummonCount holds the forced howls still owed. At full health neither bound has been
    // reached, so it stays at 2 although a werewolf was called.
    EXPECT_EQ(brain.nSummonCount, 2) << "a drawn howl is not one of the forced two";
}

TEST_F(WerewolfKing, LeapsIntoTheSkyAndCrashesDownOnTheCircleWhichStaysOnTheGround) {
    CCountingHealth& hero = MakePlayer({2.5f, 1.0f});
    engine::Object& king = Spawn("WerewolfKing");
    CWerewolfKingAI& brain = King(king);
    OnlyDraw(brain, 1);
    ASSERT_EQ(NextAttack(brain, 6.0), 1);
    const glm::vec3 takeOff = king.Position();
    // bIsLeap goes up once he is at the top of the jump, so height, dust and the switched-off
    // collider can all be read in this one frame.
    ASSERT_TRUE(RunUntil([&] { return brain.bIsLeap; }, 1.5));
    EXPECT_NEAR(king.Position().y - takeOff.y, CWerewolfKingAI::kLeapHeight, 0.01f);
    EXPECT_EQ(ShownEffects("FX_JumpDust"), 1);
    EXPECT_FALSE(king.Get<engine::Collider>()->Enabled()) << "no blow reaches him up there";

    ASSERT_TRUE(RunUntil([&] { return brain.dangerCircle->GetObject().ActiveSelf(); }, 1.0));
    // Copied, because landPoint goes back to zero when the attack ends, and the checks after the
    // descent still need the spot.
    const glm::vec3 mark = brain.landPoint;
    EXPECT_LT(glm::length(glm::vec2(mark) - glm::vec2(hero.GetObject().Position())), 0.01f) << "aimed at him";
    ASSERT_TRUE(RunUntil([&] { return brain.IsLanding(); }, 1.0));
    const double descentFrom = Now();
    const glm::vec3 high = king.Position();
    // The circle hangs below him in the template; through the descent it must not move with him.
    bool circleStayed = true;
    // The circle's world position is compared in every frame of the fall. Looking only at the end
    // would miss a circle that dropped along with him, since the two meet on the ground anyway.
    ASSERT_TRUE(RunUntil(
        [&] {
            const glm::vec3 circle = brain.dangerCircle->GetObject().Position();
            circleStayed = circleStayed && glm::length(glm::vec2(circle) - glm::vec2(mark)) < 0.001f;
            return !brain.IsLanding();
        },
        3.5));
    EXPECT_TRUE(circleStayed);
    EXPECT_GT(high.y - mark.y, 29.0f);
    EXPECT_NEAR(Now() - descentFrom, 2.5, 0.1) << "30 units at 12 a second";
    EXPECT_LT(glm::length(glm::vec2(king.Position()) - glm::vec2(mark)), 0.01f);
    EXPECT_TRUE(king.Get<engine::Collider>()->Enabled());
    EXPECT_EQ(ShownEffects("FX_Land"), 1);
    // The blow may come a few frames after the landing, so it gets 0.2 seconds. The count is
    // looked at again once the attack is over, which would show a second bite from a circle left
    // active.
    ASSERT_TRUE(RunUntil([&] { return hero.hits.size() == 1; }, 0.2)) << "he stood in the circle";
    EXPECT_EQ(hero.hits[0], static_cast<float>(brain.nAtk));
    ASSERT_TRUE(RunUntil([&] { return !brain.bIsAttack; }, 1.5));
    EXPECT_EQ(hero.hits.size(), 1u) << "the circle bites once";
    EXPECT_FALSE(brain.dangerCircle->GetObject().ActiveSelf());
    EXPECT_EQ(brain.landPoint, glm::vec3(0.0f));

    // A hero who walks out of the circle in time is not hurt.
    ASSERT_EQ(NextAttack(brain, 6.0), 1);
    // Once the descent has begun the landing point is fixed, so moving the hero 2.5 units aside
    // now takes him out of the circle. The count must stay at the one hit of the first leap.
    ASSERT_TRUE(RunUntil([&] { return brain.IsLanding(); }, 2.0));
    hero.GetObject().SetPosition(brain.landPoint + glm::vec3(2.5f, 0.0f, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return !brain.bIsAttack; }, 4.0));
    EXPECT_EQ(hero.hits.size(), 1u);
}

TEST_F(WerewolfKing, VanishesInSmokeAndRakesFromBesideTheHero) {
    CCountingHealth& hero = MakePlayer({-4.0f, 2.0f});
    engine::Object& king = Spawn("WerewolfKing");
    CWerewolfKingAI& brain = King(king);
    // The hero stands about 4.5 units off (4 across, 2 up), and is put in sight directly, so the
    // attack does not depend on the king noticing him first.
    brain.GetEnemySight()->InSightPlayer();
    OnlyDraw(brain, 2);
    ASSERT_EQ(NextAttack(brain, 8.0), 2);
    ASSERT_TRUE(RunUntil([&] { return ShownEffects("FX_Smoke") > 0; }, 1.0));
    // Measured in the frame the smoke shows, so he must already have been moved by then. The
    // distance covers both axes; the side he appears on is left open.
    const float besideHim = glm::length(glm::vec2(king.Position()) - glm::vec2(hero.GetObject().Position()));
    EXPECT_NEAR(besideHim, 1.0f, 0.01f) << "a step off him";
    // A negative x scale turns him to the left, which is right only when he stands to the hero's
    // right. With the hero at x = -4 and the king at x = -3 both sides are true; with the king at
    // x = -5 both are false.
    EXPECT_EQ(king.LocalScale().x<0.0f, king.Position().x> hero.GetObject().Position().x) << "facing him";
    const double appeared = Now();
    ASSERT_TRUE(RunUntil([&] { return ShownEffects("FX_Scratch") > 0; }, 1.5));
    EXPECT_GE(Now() - appeared, 0.5) << "time to read the raised claw";
    ASSERT_TRUE(RunUntil([&] { return !hero.hits.empty(); }, 0.3));
    EXPECT_EQ(hero.hits[0], static_cast<float>(brain.nAtk));
    ASSERT_TRUE(RunUntil([&] { return !brain.bIsAttack; }, 1.5));
    EXPECT_EQ(hero.hits.size(), 1u);
}

TEST_F(WerewolfKing, SpinsAfterTheHeroForFiveSecondsHurtingByTouch) {
    CCountingHealth& hero = MakePlayer({2.0f, 0.0f});
    engine::Object& king = Spawn("WerewolfKing");
    CWerewolfKingAI& brain = King(king);
    OnlyDraw(brain, 3);
    ASSERT_EQ(NextAttack(brain, 6.0), 3);
    ASSERT_TRUE(RunUntil([&] { return ShownEffects("FX_JumpDust") > 0; }, 0.5));
    // The wind sound exists only while he spins, so its appearance serves as the start of the
    // clock for the five seconds.
    ASSERT_TRUE(RunUntil([&] { return brain.sound.Get() != nullptr; }, 1.5)) << "the wind blows";
    const double spinFrom = Now();
    // Put 3 units away at the start of the spin, the hero can only be hurt once the king has
    // travelled to him. At least two hits then show that touching goes on hurting and is not
    // limited to one blow a spin.
    hero.GetObject().SetPosition(king.Position() + glm::vec3(3.0f, 0.0f, 0.0f));
    engine::Animator& anim = *king.Get<engine::Animator>();
    ASSERT_TRUE(RunUntil([&] { return anim.GetBool("TornadoEnd"); }, 6.0));
    EXPECT_NEAR(Now() - spinFrom, CWerewolfKingAI::kTornadoSeconds, 0.05);
    EXPECT_GE(hero.hits.size(), 2u) << "he caught up and kept touching";
    for (float hit : hero.hits) {
        EXPECT_EQ(hit, static_cast<float>(brain.nAtk / 4));
    }
    // The outer myAttackCollider is the component that deals the damage, the inner one its physics
    // collider. The inner one must be off once the spin is over, or touching him would go on
    // hurting.
    EXPECT_FALSE(brain.myAttackCollider->myAttackCollider->Enabled());
    EXPECT_EQ(brain.sound.Get(), nullptr) << "the wind is stopped";
    ASSERT_TRUE(RunUntil([&] { return !brain.bIsAttack; }, 1.5));
    EXPECT_FALSE(anim.GetBool("TornadoEnd"));
}

TEST_F(WerewolfKing, AtHalfAndAQuarterHeHowlsEvenWhenHisTableNeverDoes) {
    MakePlayer({2.0f, 0.0f});
    engine::Object& king = Spawn("WerewolfKing");
    CWerewolfKingAI& brain = King(king);
    enemies::CEnemyHealth& health = Health(king);
    NeverDrawTheHowl(brain);
    EXPECT_NE(NextAttack(brain, 6.0), 0);
    // From 60 % to 20 % at one blow: the next two attacks are howls.
    health.Damaged(static_cast<float>(health.nCurrentHp - health.nMaxHp * 6 / 10));
    // The attack begun at full health ends inside this call, so the choice checked here is the
    // first one made at 60 %.
    EXPECT_NE(NextAttack(brain, 8.0), 0) << "60 % is above half";
    // The damage is the distance to the wanted level, not a share of the maximum: with 1000 at
    // most and 600 left, 600 - 200 = 400. Multiplying before dividing keeps the whole-number
    // result exact to the point.
    health.Damaged(static_cast<float>(health.nCurrentHp - health.nMaxHp * 2 / 10));
    EXPECT_EQ(NextAttack(brain, 8.0), 0);
    EXPECT_EQ(NextAttack(brain, 8.0), 0);
    EXPECT_TRUE(brain.bIsSummon);
    // The second howl has only just started when NextAttack returns, so its werewolf needs a
    // moment more to join the first.
    ASSERT_TRUE(RunUntil([&] { return brain.summonList.size() == 2; }, 2.0));
    EXPECT_EQ(ActiveSummons(), 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(NextAttack(brain, 8.0), 0);
    }
}

TEST_F(WerewolfKing, ASecondLifeAfterOneCutShortInTheSkyStartsAsTheFirst) {
    MakePlayer({2.0f, 0.0f});
    engine::Object& king = Spawn("WerewolfKing");
    CWerewolfKingAI& brain = King(king);
    enemies::CEnemyHealth& health = Health(king);
    NeverDrawTheHowl(brain);
    // Both howls used, three werewolves up, then taken off in the middle of a leap (the room left).
    health.Damaged(static_cast<float>(health.nMaxHp * 8 / 10));
    // With 20 % left both bounds are passed at once, and the two howls come one after the other.
    // This brings two of the three werewolves.
    ASSERT_EQ(NextAttack(brain, 6.0), 0);
    ASSERT_EQ(NextAttack(brain, 8.0), 0);
    OnlyDraw(brain, 0);
    ASSERT_TRUE(brain.bIsSummon);
    ASSERT_NE(NextAttack(brain, 8.0), 0) << "after both, a drawn howl gives way";
    // The third werewolf is entered in summonList by hand, since no further howl will come in this
    // life. Being in that list is what ties a werewolf to the king when he leaves.
    brain.summonList.push_back(Spawn("Werewolf01").Get<enemies::CEnemyHealth>());
    ASSERT_TRUE(RunUntil([&] { return !brain.bIsAttack; }, 8.0));
    ASSERT_EQ(ActiveSummons(), 3);
    OnlyDraw(brain, 1);
    ASSERT_EQ(NextAttack(brain, 6.0), 1);
    ASSERT_TRUE(RunUntil([&] { return brain.IsLanding(); }, 2.0));
    // Read just before he is switched off, so the difference holds only what his leaving adds: one
    // kill for each of the three werewolves.
    const int kills = KillCount();
    // No frame is run before the checks that follow, so all the tidying must happen inside this
    // call.
    king.SetActive(false);
    EXPECT_EQ(ActiveSummons(), 0) << "his werewolves go with him";
    EXPECT_EQ(KillCount(), kills + 3) << "each counts as a kill";
    EXPECT_TRUE(brain.summonList.empty());
    EXPECT_FALSE(brain.dangerCircle->GetObject().ActiveSelf());
    EXPECT_EQ(brain.nPatternIndex, -1);
    EXPECT_EQ(king.LocalScale(), glm::vec3(1.0f));

    // Back from the pool: the same object, whole, with both howls pending again.
    enemies::CEnemyManager::Instance(world).PushEnemyObject("WerewolfKing", king, king.LocalScale());
    engine::Object& again = Spawn("WerewolfKing");
    // The pool has to hand back the very same object, otherwise the checks below would look at a
    // fresh king and prove nothing about what a first life leaves behind.
    ASSERT_EQ(&again, &king);
    EXPECT_EQ(brain.nSummonCount, 2);
    EXPECT_FALSE(brain.bIsSummon);
    EXPECT_FALSE(brain.bIsLeap);
    EXPECT_FALSE(brain.IsLanding());
    EXPECT_EQ(brain.landPoint, glm::vec3(0.0f));
    EXPECT_TRUE(king.Get<engine::Collider>()->Enabled());
    EXPECT_FALSE(brain.myAttackCollider->myAttackCollider->Enabled());
    EXPECT_EQ(health.nCurrentHp, health.nMaxHp);
    EXPECT_EQ(king.Get<engine::Animator>()->GetInt("AttackPattern"), 0);
    // He was cut off high above the ground, so a height kept from the first life would show here.
    EXPECT_LT(glm::length(king.Position()), 0.01f) << "on the ground where the pool put him";
    brain.patternWeight[0].patternWeight = 0;
    brain.patternWeight[1].patternWeight = 5;
    brain.allWeight = 5;
    // This takes him from full to 40 %, below half but above a quarter, so one forced howl is due.
    // Only the leap can be drawn, so a 0 cannot come from the table.
    health.Damaged(static_cast<float>(health.nMaxHp * 6 / 10));
    EXPECT_EQ(NextAttack(brain, 8.0), 0) << "the first forced howl is pending again";
}

TEST_F(WerewolfKing, PassesOverTheRocksOfTheRoomHeComesOutInEveryLife) {
    engine::Object& roomObject = world.CreateInactive("Room");
    auto& room = roomObject.Add<run::CMap>();
    engine::Object& topLeft = world.CreateObject("TopLeft");
    topLeft.SetPosition({-6.0f, 6.0f, 0.0f});
    engine::Object& bottomRight = world.CreateObject("BottomRight");
    bottomRight.SetPosition({6.0f, -6.0f, 0.0f});
    room.topLeft = &topLeft;
    room.bottomRight = &bottomRight;
    // The corners are set while the room is still inactive, and switching it on makes it the
    // manager's current map. That has to come before the king is spawned, as the rocks he passes
    // over are those of the current room.
    roomObject.SetActive(true);
    ASSERT_EQ(run::CMapManager::Instance(world).CurrentMap(), &room);
    // Makes a box on the Obstacle layer. Whether it belongs to the room is decided by the parent
    // alone, so the same helper serves for rocks inside and outside it.
    const auto rock = [&](glm::vec2 at, engine::Object* parent) -> engine::Collider& {
        engine::Object& block = world.CreateObject("Rock", parent);
        block.SetLayer(world.Layers().Find("Obstacle"));
        block.SetPosition({at.x, at.y, 0.0f});
        return block.Add<engine::BoxCollider>();
    };
    // The room's rocks are its obstacle tile layer, as rooms draw them, under the room.
    engine::Object& rocks = world.CreateObject("Obstacles", &roomObject);
    rocks.SetLayer(world.Layers().Find("Obstacle"));
    rocks.Add<engine::Tilemap>().Set({3, 3}, 1);
    engine::Collider& first = rocks.Add<engine::TilemapCollider>();
    // On the same layer but with no parent, and beyond the corners at 6 units. If he ignored the
    // whole layer instead of the room's own colliders, this one would be ignored too.
    engine::Collider& outside = rock({20.0f, 3.0f}, nullptr);
    Frames(1);
    MakePlayer({0.0f, 4.0f});
    engine::Object& king = Spawn("WerewolfKing");
    auto& physics = *world.Find<engine::PhysicsWorld>();
    const engine::Collider& body = *king.Get<engine::Collider>();
    EXPECT_TRUE(physics.IsIgnored(body, first));
    EXPECT_FALSE(physics.IsIgnored(body, outside)) << "only the room's";

    // The next room has its rocks elsewhere: the same king from the pool passes over those too.
    king.SetActive(false);
    // Made after his first life ended, so it can be ignored only if the rocks are looked up again
    // when he comes out, not once when he is built.
    engine::Collider& second = rock({-3.0f, -2.0f}, &roomObject);
    Frames(1);
    enemies::CEnemyManager::Instance(world).PushEnemyObject("WerewolfKing", king, king.LocalScale());
    ASSERT_EQ(&Spawn("WerewolfKing"), &king);
    EXPECT_TRUE(physics.IsIgnored(body, second));
}

}  // namespace
