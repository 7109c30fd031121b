// The rooted trees and their thorns. The rows' geometry, timing and one-hit rule on small templates; then
// the trees as the game ships them (templates, animators, clips and effects from the built data folder)
// seeing the hero, striking him, stunned, knocked back, killed and brought back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "attack_fixture.h"
#include "core/core_fixture.h"
#include "core/effect_manager.h"
#include "enemies/attack_range.h"
#include "enemies/danger_area.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_sight.h"
#include "enemies/ents_one_shot_ai.h"
#include "enemies/ents_thorns.h"
#include "enemies/lurker_ents_ai.h"
#include "engine/navigation/navigation.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "shipped_room.h"

using core::CEffectManager;
using enemies::CLurkerEntsThorn;
using enemies::CLurkerEntsThornEffect;
using testing_attacks::CCountingHealth;

namespace {

// One step of the simulation. Measured times are compared within a frame or two, because events
// are only noticed between steps.
constexpr double kFrame = 1.0 / 60.0;

// --- Rows of thorns on small templates ----------------------------------------------------------------

/// A thorn whose hit shape is a capsule of `size`, open from the start or not, that ends 0.7 s after it rises.
std::string ThornTemplate(glm::vec2 size, bool open) {
    return R"({ "layer": "EnemyAtkObject", "components": [
        { "type": "ParticleSystem", "duration": 0.6, "loop": false, "rate": 0, "bursts": [[0, 1]] },
        { "type": "CapsuleCollider", "trigger": true, "size": [)" +
           std::to_string(size.x) + ", " + std::to_string(size.y) + R"(], "enabled": )" + (open ? "true" : "false") +
           R"( },
        { "type": "CLurkerEntsThorn" } ] })";
}

// Each test writes its own thorn template with Thorns before it asks for a Row, because capsule
// size and whether the collider starts enabled differ from test to test.
class ThornRows : public testing_attacks::AttackRoom {
protected:
    void SetUp() override {
        WriteAsset("Prefabs/Effects/FX_LurkerParent.json",
                   R"({ "layer": "EnemyAtkObject", "components": [ { "type": "CLurkerEntsThornEffect" } ] })");
        StartGame();
    }
    void Thorns(glm::vec2 size, bool open) { WriteAsset("Prefabs/Effects/FX_Lurker.json", ThornTemplate(size, open)); }
    // The direction must be set before SetDamage, which sets the row going: the first two thorns
    // already stand when it returns. SetDamage takes damage first and length second, the reverse
    // of the order here.
    CLurkerEntsThornEffect& Row(glm::vec2 at, glm::vec2 direction, float length, float damage) {
        engine::Object* object = CEffectManager::Instance(world).GetEffect("FX_LurkerParent", {at.x, at.y, 0});
        EXPECT_NE(object, nullptr);
        auto& row = *object->Get<CLurkerEntsThornEffect>();
        row.direction = direction;
        row.SetDamage(damage, length);
        return row;
    }
    // Lists the thorns now active under the row. A thorn that has withered or been put away is
    // left out, even if its object lives on in the pool.
    static std::vector<engine::Object*> Standing(const CLurkerEntsThornEffect& row) {
        std::vector<engine::Object*> thorns;
        for (engine::Object* child : row.GetObject().Children()) {
            if (child->ActiveSelf() && child->Get<CLurkerEntsThorn>() != nullptr) {
                thorns.push_back(child);
            }
        }
        return thorns;
    }
};

// One row and what is expected of it. The first thorn stands 0.4 from the row's position and the
// others follow at 1.5 times the capsule's longer side.
struct RowCase {
    const char* name;
    float length;
    glm::vec2 capsule;
    /// Each thorn's distance from the row's position, and when it rose, in order.
    std::vector<float> offsets;
    // The first two thorns rise together at time 0, and each later one 0.15 s after the one
    // before.
    std::vector<double> risesAt;
    /// When the row goes back to its pool.
    double endsAt;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// RowCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.name;
}

class ThornRowGeometry : public ThornRows, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ThornRowGeometry, ThornsRiseAlongTheRowSpacedByTheirHitShapeAndTheRowEndsAfterTheLast) {
    const RowCase& c = GetParam();
    Thorns(c.capsule, false);
    const glm::vec2 from{1.0f, 2.0f};
    // Not a unit vector: the row makes it one.
    CLurkerEntsThornEffect& row = Row(from, {0.0f, 2.0f}, c.length, 30.0f);
    const double start = Now();
    std::vector<engine::Object*> seen;
    std::vector<double> rose;
    // Notes a thorn the first time it is seen, by its address. An object that withered and rose
    // again in the same row would be missed, but here the last thorn rises by 0.45 s and none ends
    // before 0.7 s.
    const auto note = [&] {
        for (engine::Object* thorn : Standing(row)) {
            if (std::find(seen.begin(), seen.end(), thorn) == seen.end()) {
                seen.push_back(thorn);
                rose.push_back(Now() - start);
            }
        }
    };
    // Catches the thorns that rise at once, before any frame has run.
    note();
    double ended = -1;
    // Gives up after three seconds. A row that never ends leaves the time at -1, which fails the
    // check on the end time.
    for (int frame = 0; frame < 180 && ended < 0; ++frame) {
        Frames(1);
        note();
        if (!row.GetObject().ActiveSelf()) {
            ended = Now() - start;
        }
    }
    ASSERT_EQ(seen.size(), c.offsets.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const glm::vec3 at = seen[i]->Position();
        EXPECT_NEAR(at.x, from.x, 1e-4) << "thorn " << i;
        // The direction passed in has length 2. If it were not normalised, the first thorn would
        // stand at 0.8 instead of 0.4.
        EXPECT_NEAR(at.y - from.y, c.offsets[i], 1e-4) << "thorn " << i;
        EXPECT_NEAR(rose[i], c.risesAt[i], kFrame + 1e-6) << "thorn " << i;
        EXPECT_FLOAT_EQ(seen[i]->Get<CLurkerEntsThorn>()->fBaseDamage, 30.0f);
    }
    EXPECT_NEAR(ended, c.endsAt, kFrame + 1e-6);
    EXPECT_EQ(row.fDistance, CLurkerEntsThornEffect::kDefaultDistance) << "a put-away row forgets its length";
    EXPECT_EQ(row.direction, glm::vec2(0.0f));
}

// The spacing is 1.5 for the 1.0 by 0.6 capsule and 1.2 for the 0.4 by 0.8 one. The count is
// length over spacing, rounded up: 5 / 1.5 gives 4, 5 / 1.2 gives 5 and 1 / 1.5 gives 1. The fifth
// thorn may therefore stand at 5.2, past the length, as the 0.4 start is not counted. The end
// comes at 0.65 s plus 0.15 s for each thorn after the first: 0.65 + 3 * 0.15 = 1.1.
INSTANTIATE_TEST_SUITE_P(
    Rows, ThornRowGeometry,
    ::testing::Values(
        RowCase{"FourThornsOneAndAHalfApart", 5.0f, {1.0f, 0.6f}, {0.4f, 1.9f, 3.4f, 4.9f}, {0, 0, 0.15, 0.3}, 1.1},
        RowCase{"TheTallerSideSetsTheSpacing",
                5.0f,
                {0.4f, 0.8f},
                {0.4f, 1.6f, 2.8f, 4.0f, 5.2f},
                {0, 0, 0.15, 0.3, 0.45},
                1.25},
        RowCase{"ARowShorterThanItsSpacingHasOneThorn", 1.0f, {1.0f, 0.6f}, {0.4f}, {0}, 0.65}),
    [](const ::testing::TestParamInfo<RowCase>& row) { return std::string(row.param.name); });

TEST_F(ThornRows, ARowHurtsTheHeroOnceHoweverManyOfItsRisenThornsHeTouches) {
    Thorns({1.0f, 0.6f}, false);
    CCountingHealth& hero = MakePlayer({2.0f, 0.0f});
    // He lies across the first three thorns.
    hero.GetObject().Add<engine::BoxCollider>().SetSize({4.0f, 0.4f});
    // Thorns rise at x = 0.4, 1.9, 3.4 and 4.9. The hero's box runs from 0 to 4, and the last
    // capsule begins at 4.4, out of his reach.
    CLurkerEntsThornEffect& row = Row({0.0f, 0.0f}, {1.0f, 0.0f}, 5.0f, 25.0f);
    // 20 frames are 0.33 s: the last thorn rose at 0.3 s and the first does not end until 0.7 s,
    // so all four stand together.
    Frames(20);
    const std::vector<engine::Object*> thorns = Standing(row);
    ASSERT_EQ(thorns.size(), 4u);
    for (engine::Object* thorn : thorns) {
        // CheckObstacle comes before the collider is enabled, because a contact that begins before
        // it does no harm, as the next test shows.
        thorn->Get<CLurkerEntsThorn>()->CheckObstacle();
        thorn->Get<engine::Collider>()->SetEnabled(true);
    }
    Frames(5);
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_FLOAT_EQ(hero.hits[0], 25.0f) << "the thorn's damage as it is";
    // The flag that stops further hits belongs to the row, not to the single thorn, which is why
    // three touching thorns hurt once.
    EXPECT_TRUE(row.bIsDamaged);
}

TEST_F(ThornRows, AThornTouchedBeforeItHasRisenNeverHurtsInThatContact) {
    // The collider is enabled from the start, so contact with the hero begins while the thorn is
    // still rising.
    Thorns({1.0f, 0.6f}, true);
    CCountingHealth& hero = MakePlayer({0.4f, 0.0f});
    CLurkerEntsThornEffect& row = Row({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f, 25.0f);
    Frames(3);
    ASSERT_EQ(Standing(row).size(), 1u);
    // By now the contact has already begun. Damage is decided when contact starts, so marking the
    // thorn as risen afterwards changes nothing for a hero who stays in it.
    Standing(row)[0]->Get<CLurkerEntsThorn>()->CheckObstacle();
    Frames(20);
    EXPECT_TRUE(hero.hits.empty());
}

TEST_F(ThornRows, AThornGrowingIntoAWallOrARockWithersAtOnce) {
    Thorns({1.0f, 0.6f}, true);
    // The two blocks sit exactly where the second and fourth thorns come up, at 1.9 and 4.9.
    MakeBlock("Wall", {1.9f, 0.0f}, {0.6f, 0.6f});
    MakeBlock("Obstacle", {4.9f, 0.0f}, {0.6f, 0.6f});
    CLurkerEntsThornEffect& row = Row({0.0f, 0.0f}, {1.0f, 0.0f}, 5.0f, 25.0f);
    // 25 frames are 0.42 s, after the last rise at 0.3 s but before the first thorn would end by
    // itself at 0.7 s, so a thorn missing here has withered.
    Frames(25);
    std::vector<float> standing;
    for (engine::Object* thorn : Standing(row)) {
        standing.push_back(thorn->Position().x);
    }
    EXPECT_EQ(standing, (std::vector<float>{0.4f, 3.4f}));
    // The first to wither went back to its pool and rose again as the third; the last is in the pool.
    EXPECT_EQ(PooledEffects("FX_Lurker"), 1);
}

TEST_F(ThornRows, ARowPutAwayEarlyTakesItsThornsBackAndItsNextUseStartsClean) {
    Thorns({1.0f, 0.6f}, false);
    CLurkerEntsThornEffect& row = Row({0.0f, 0.0f}, {1.0f, 0.0f}, 5.0f, 25.0f);
    // At 0.2 s the thorns due at 0, 0 and 0.15 s are up, and the fourth, due at 0.3 s, is still to
    // come.
    Frames(12);
    ASSERT_EQ(Standing(row).size(), 3u);
    CEffectManager::Instance(world).AllPush();
    EXPECT_FALSE(row.GetObject().ActiveSelf());
    EXPECT_TRUE(Standing(row).empty());
    EXPECT_EQ(PooledEffects("FX_Lurker"), 3);
    // Long enough for the fourth thorn to have come up if putting the row away had not cancelled
    // it.
    Frames(60);
    CLurkerEntsThornEffect& again = Row({0.0f, 0.0f}, {0.0f, 1.0f}, 5.0f, 25.0f);
    EXPECT_EQ(&again, &row);
    // Counted before any frame runs, so only the pair raised at once may be here. A leftover thorn
    // or a count carried over from the first use would show.
    EXPECT_EQ(Standing(again).size(), 2u) << "only the new row's first two thorns";
}

// --- The shipped trees ----------------------------------------------------------------------------------

/// The trees as the game ships them, in the shared room of shipped enemies.
class ShippedTrees : public testing_enemies::ShippedRoom {};

// Follows one whole attack in order: strip, thorns, hit, recovery. The times are measured from the
// moment the strip appears, because the wait before it is not fixed by the test.
TEST_F(ShippedTrees, TheLurkerMarksItsLineThenItsThornsHitTheHeroOnceAndItRecoversASecondLater) {
    CCountingHealth& hero = MakePlayer({0.0f, 3.0f});
    engine::Object& tree = Spawn("LurkerEnts");
    auto& brain = *tree.Get<enemies::CLurkerEntsAI>();
    ASSERT_NE(brain.dangerArea.Get(), nullptr);
    engine::Object& strip = brain.dangerArea->GetObject();
    EXPECT_FALSE(strip.ActiveSelf());
    EXPECT_EQ(brain.nAtk, 40) << "the stat table's row";
    EXPECT_FALSE(brain.IsUseAttackDelay);

    ASSERT_TRUE(RunUntil([&] { return strip.ActiveSelf(); }, 3.0)) << "it marks the line toward him";
    const double marked = Now();
    // The hero stands straight above the tree, so the line is the unit vector up and the strip
    // needs no rotation.
    EXPECT_NEAR(brain.currentAttackLine.y, 1.0f, 1e-4);
    EXPECT_NEAR(strip.Rotation(), 0.0f, 1e-3) << "the strip's up along the line";
    ASSERT_TRUE(RunUntil([&] { return ShownEffects("FX_LurkerParent") > 0; }, 2.0));
    EXPECT_NEAR(Now() - marked, 1.0, 2 * kFrame) << "the thorns come as the strip fades";
    EXPECT_TRUE(hero.hits.empty()) << "nothing hurts before the thorns";
    ASSERT_TRUE(RunUntil([&] { return !hero.hits.empty(); }, 1.0));
    EXPECT_FLOAT_EQ(hero.hits[0], 40.0f);
    ASSERT_TRUE(RunUntil([&] { return !brain.bIsAttack; }, 2.0));
    EXPECT_GE(Now() - marked, 1.0) << "it recovers at least a second after marking the line";
    // One more second lets the row and its thorns finish, and would expose a second hit from the
    // same row.
    Frames(60);
    EXPECT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(ShownEffects("FX_LurkerParent"), 0) << "the row has gone back to its pool";
    EXPECT_EQ(ShownEffects("FX_Lurker"), 0);
}

TEST_F(ShippedTrees, AStunOrADeathWhileTheStripShowsRaisesNoThorns) {
    CCountingHealth& hero = MakePlayer({0.0f, 3.0f});
    engine::Object& tree = Spawn("LurkerEnts");
    auto& brain = *tree.Get<enemies::CLurkerEntsAI>();
    engine::Object& strip = brain.dangerArea->GetObject();

    ASSERT_TRUE(RunUntil([&] { return strip.ActiveSelf(); }, 3.0));
    // A third of a second into the strip's one second, so the thorns are still to come when the
    // stun lands.
    Frames(20);
    brain.SetStun(true);
    EXPECT_FALSE(strip.ActiveSelf()) << "the strip goes with the stun";
    // 1.5 s is well past the moment the thorns would have risen.
    Frames(90);
    EXPECT_EQ(ShownEffects("FX_LurkerParent"), 0);
    EXPECT_TRUE(hero.hits.empty());
    brain.SetStun(false);
    ASSERT_TRUE(RunUntil([&] { return strip.ActiveSelf(); }, 2.0)) << "the attack starts again from its wind-up";

    Frames(20);
    // Far more damage than the tree has health, so it dies at once, again with the strip showing.
    tree.Get<enemies::CEnemyHealth>()->Damaged(1.0e6f);
    EXPECT_FALSE(tree.ActiveSelf());
    Frames(90);
    EXPECT_EQ(ShownEffects("FX_LurkerParent"), 0);
    EXPECT_TRUE(hero.hits.empty());

    engine::Object& again = Spawn("LurkerEnts");
    // Getting the same object back matters: only then can a strip or animator state left from the
    // interrupted attack show up.
    EXPECT_EQ(&again, &tree) << "the pooled copy comes back";
    EXPECT_FALSE(strip.ActiveSelf()) << "its strip does not come back with it";
    EXPECT_EQ(again.Get<engine::Animator>()->StateName(), "Dormant");
}

TEST_F(ShippedTrees, ALurkerWaitingOutOfReachStrikesAsSoonAsItsPollFindsTheHeroInside) {
    // 5.6 is within sight but beyond the reach of 5, so the tree sees him and cannot strike.
    CCountingHealth& hero = MakePlayer({0.0f, 5.6f});
    engine::Object& tree = Spawn("LurkerEnts");
    auto& brain = *tree.Get<enemies::CLurkerEntsAI>();
    auto& poll = *brain.enemyAttackRange;
    Frames(60 * 3);
    ASSERT_TRUE(brain.GetEnemySight()->IsInSight());
    EXPECT_FALSE(brain.bIsAttack) << "out of its five-unit reach";
    // The spent delay is not refilled while he is out of reach, so nothing but the range poll
    // holds the attack back.
    EXPECT_LE(brain.fCurrentDelay, 0.0f) << "the delay stays spent";
    hero.GetObject().SetPosition({0.0f, 4.5f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return poll.bIsAttackRange; }, 0.2));
    // The poll may find him after the brain has already run in that frame, so the brain gets one
    // more frame to act.
    if (!brain.bIsAttack) {
        Frames(1);
    }
    EXPECT_TRUE(brain.bIsAttack);
}

TEST_F(ShippedTrees, WalkingIntoATreeNeverMovesItButAKnockbackDrivesItBack) {
    for (const char* name : {"LurkerEnts", "EntsOneShot"}) {
        SCOPED_TRACE(name);
        engine::Object& tree = Spawn(name);
        CCountingHealth& hero = MakePlayer({0.0f, -1.2f});
        auto* heroBody = hero.GetObject().Get<engine::Body>();
        for (int frame = 0; frame < 90; ++frame) {
            // The velocity is set anew every frame, since contact with the tree would otherwise
            // use it up. Unhindered, 1.5 s at 3 a second would carry him from -1.2 to 3.3.
            heroBody->SetVelocity({0.0f, 3.0f});
            Frames(1);
        }
        EXPECT_LT(hero.GetObject().Position().y, -0.2f) << "the tree stops him";
        // Compared exactly, with no tolerance, so even a slight drift under the steady push fails.
        EXPECT_EQ(glm::vec2(tree.Position()), glm::vec2(0.0f)) << "and does not budge";
        heroBody->SetVelocity({0.0f, 0.0f});

        auto& brain = *tree.Get<enemies::CMarksEnemyAI>();
        brain.Knockback(5.0f, {1.0f, 0.0f}, 0.3f);
        EXPECT_TRUE(brain.bIsKnockBack);
        Frames(30);
        const glm::vec2 pushed(tree.Position());
        // 5 * 0.12 = 0.6. If the 0.3 passed in were the time of the push, the tree would end at
        // 1.5.
        EXPECT_NEAR(pushed.x, 0.6f, 0.1f) << "a push of 5 a second for 0.12 s";
        EXPECT_NEAR(pushed.y, 0.0f, 0.05f);
        // Puts the hero below the tree's new place and walks him into it again, to show that the
        // tree is held there as firmly as at its start.
        hero.GetObject().SetPosition({pushed.x, -1.2f, 0.0f});
        for (int frame = 0; frame < 60; ++frame) {
            heroBody->SetVelocity({0.0f, 3.0f});
            Frames(1);
        }
        EXPECT_EQ(glm::vec2(tree.Position()), pushed) << "rooted again where the push left it";
        // Both trees are tried in the same room, so the hero and the tree are cleared away before
        // the next round spawns its own at the same spots.
        hero.GetObject().SetActive(false);
        tree.Get<enemies::CEnemyHealth>()->Damaged(1.0e6f);
        Frames(2);
    }
}

TEST_F(ShippedTrees, TheOneShotTreeRaisesAThornUnderTheHeroThatStrikesAfterItsCircleCloses) {
    CCountingHealth& hero = MakePlayer({1.0f, 3.0f});
    engine::Object& tree = Spawn("EntsOneShot");
    auto& brain = *tree.Get<enemies::CEntsOneShotAI>();
    EXPECT_FALSE(brain.IsUseAttackDelay);
    EXPECT_EQ(brain.nAtk, 45) << "the stat table's row";
    ASSERT_TRUE(RunUntil([&] { return ShownEffects("FX_Thorn") > 0; }, 5.0));
    const double called = Now();
    engine::Object* thorn = nullptr;
    // Thorns in use are children of the effect manager, next to pooled ones of the same name, so
    // only an active child counts.
    for (engine::Object* child : CEffectManager::Instance(world).GetObject().Children()) {
        thorn = child->ActiveSelf() && child->Name() == "FX_Thorn" ? child : thorn;
    }
    ASSERT_NE(thorn, nullptr);
    EXPECT_EQ(glm::vec2(thorn->Position()), glm::vec2(1.0f, 3.0f)) << "under the hero";
    ASSERT_TRUE(RunUntil([&] { return !hero.hits.empty(); }, 1.5));
    EXPECT_GE(Now() - called, 0.75) << "the circle closes first: time to step out";
    EXPECT_FLOAT_EQ(hero.hits[0], 45.0f);
    ASSERT_TRUE(RunUntil([&] { return ShownEffects("FX_Thorn") == 0; }, 1.5)) << "the thorn ends by itself";
    EXPECT_EQ(hero.hits.size(), 1u);
    EXPECT_FALSE(thorn->Get<enemies::CEntsThornEffect>()->thorn->ActiveSelf());
    // The thorn goes back hidden and with its collider off, so its next use cannot hurt before its
    // circle has closed.
    EXPECT_FALSE(thorn->Get<engine::Collider>()->Enabled());

    // Stepping aside while the circle closes is enough.
    ASSERT_TRUE(RunUntil([&] { return ShownEffects("FX_Thorn") > 0; }, 5.0));
    // He moves 2.5 units aside as soon as the next thorn appears. The 90 frames that follow cover
    // the strike, which came no sooner than 0.75 s after the thorn in the first attack.
    hero.GetObject().SetPosition({-1.5f, 3.0f, 0.0f});
    Frames(90);
    EXPECT_EQ(hero.hits.size(), 1u);
}

TEST_F(ShippedTrees, AOneShotTreeWhoseDelayRunsOutWithTheHeroOutOfRangeWaitsAWholeDelayAgain) {
    CCountingHealth& hero = MakePlayer({0.0f, 3.0f});
    engine::Object& tree = Spawn("EntsOneShot");
    auto& brain = *tree.Get<enemies::CEntsOneShotAI>();
    ASSERT_TRUE(RunUntil([&] { return brain.GetEnemySight()->IsInSight(); }, 0.5));
    const double seen = Now();
    // He is moved out of range as soon as he is seen, so the whole delay runs down with him away.
    hero.GetObject().SetPosition({0.0f, 8.0f, 0.0f});
    // Waiting first for the delay to fall below 1 is needed: it starts near its full value, so the
    // next condition would hold at once without any refill.
    ASSERT_TRUE(RunUntil([&] { return brain.fCurrentDelay < 1.0f; }, 2.0));
    // A jump back to nearly the full value marks the moment the delay ran out and was refilled.
    ASSERT_TRUE(RunUntil([&] { return brain.fCurrentDelay > brain.fOriginAttackDelay - 2 * kFrame; }, 3.0));
    EXPECT_NEAR(Now() - seen, brain.fOriginAttackDelay, 2 * kFrame) << "the delay ran out";
    EXPECT_FALSE(brain.bIsAttack);
    const double missed = Now();
    hero.GetObject().SetPosition({0.0f, 3.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return brain.bIsAttack; }, 3.0));
    // He is back in range right after the miss, yet the attack takes the full delay. The other
    // tree differs here: its delay stays spent, and it strikes as soon as he is within reach.
    EXPECT_NEAR(Now() - missed, brain.fOriginAttackDelay, 2 * kFrame) << "a whole delay again";
}

}  // namespace
