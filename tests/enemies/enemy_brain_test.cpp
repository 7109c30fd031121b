/*
 * Checks the behaviour that enemy brains share: knockback, stun, slow and bind, the stat table,
 * the return to the pool, and the frame logic of melee enemies and wanderers. The tests take
 * enemies from the manager's pool, set the brain's public flags or call its methods, and run
 * frames of 1/60 s to let timers and physics act. Melee strikes need an explicit Step(), while a
 * wanderer acts by itself as frames run. Because a returned enemy is handed out again, several
 * tests also look for state carried from one life to the next.
 */
#include <gtest/gtest.h>

#include "enemies/enemy_sight.h"
#include "enemy_fixture.h"
#include "engine/log.h"
#include "engine/physics/collider.h"

using testing_enemies::EnemyFixture;
using testing_enemies::TestMeleeAI;
using testing_enemies::TestWandererAI;

namespace {

class EnemyBrain : public EnemyFixture {
protected:
    glm::vec2 Velocity(engine::Object& enemy) { return enemy.Get<engine::Body>()->Velocity(); }
};

// Covers two separate refusals, a power of zero and super armour. The timer staying at 0 shows
// that the refused knockback did not start a stagger either.
TEST_F(EnemyBrain, AKnockbackWithoutPowerOrOnSuperArmourChangesNothing) {
    engine::Object& enemy = Take("Grunt");
    TestMeleeAI& brain = BrainOf(enemy);
    brain.Knockback(0.0f, {1, 0}, 0.5f);
    EXPECT_FALSE(brain.bIsKnockBack);
    EXPECT_EQ(Velocity(enemy), glm::vec2(0, 0));

    brain.bIsSuperArmor = true;
    brain.Knockback(6.0f, {1, 0}, 0.5f);
    EXPECT_FALSE(brain.bIsKnockBack);
    EXPECT_EQ(brain.fCurrentKnockbackTimer, 0.0f);
    EXPECT_EQ(Velocity(enemy), glm::vec2(0, 0));
}

TEST_F(EnemyBrain, AKnockbackPushesForAMomentAndASecondOneIsCutShortByTheFirstsEnd) {
    engine::Object& enemy = Take("Grunt");
    TestMeleeAI& brain = BrainOf(enemy);
    brain.Knockback(5.0f, {1, 0}, 0.4f);
    EXPECT_TRUE(brain.bIsKnockBack);
    EXPECT_EQ(brain.fCurrentKnockbackTimer, 0.4f);
    EXPECT_EQ(Velocity(enemy), glm::vec2(5, 0));

    Frames(4);  // 0.067 s: the first push still runs.
    brain.Knockback(3.0f, {0, -1}, 0.3f);
    EXPECT_EQ(Velocity(enemy), glm::vec2(0, -3)) << "the second hit replaces the push";
    EXPECT_EQ(brain.fCurrentKnockbackTimer, 0.3f);
    Frames(4);  // 0.133 s: the first push's end stops the body.
    EXPECT_EQ(Velocity(enemy), glm::vec2(0, 0));
    EXPECT_TRUE(brain.bIsKnockBack) << "the stagger outlasts the push";
}

TEST_F(EnemyBrain, AnEnemyThatIsNotOutIgnoresAKnockback) {
    engine::Object& enemy = Take("Grunt");
    TestMeleeAI& brain = BrainOf(enemy);
    // Returning the enemy to the pool makes it inactive, and a knockback must not take hold from
    // then on.
    Manager().PushEnemyObject("Grunt", enemy);
    brain.Knockback(5.0f, {1, 0}, 0.4f);
    EXPECT_FALSE(brain.bIsKnockBack);
    engine::Object& again = Take("Grunt");
    ASSERT_EQ(&again, &enemy);
    EXPECT_EQ(Velocity(again), glm::vec2(0, 0)) << "no push carried into the next life";
}

TEST_F(EnemyBrain, AStunImmuneEnemyNeverStunsAndKeepsMoving) {
    engine::Object& enemy = Take("Grunt");
    TestMeleeAI& brain = BrainOf(enemy);
    // Gives the body a speed first, so that a stun that stops it can be told from one that is
    // refused.
    enemy.Get<engine::Body>()->SetVelocity({2, 0});
    brain.bIsStunImmune = true;
    brain.SetStun(true);
    EXPECT_FALSE(brain.bIsStun);
    EXPECT_EQ(Velocity(enemy), glm::vec2(2, 0));

    brain.bIsStunImmune = false;
    brain.SetStun(true);
    EXPECT_TRUE(brain.bIsStun);
    EXPECT_EQ(Velocity(enemy), glm::vec2(0, 0));
}

TEST_F(EnemyBrain, SlowAndBindDecideTheSpeed) {
    TestMeleeAI& brain = BrainOf(Take("Grunt"));
    EXPECT_EQ(brain.fOriginMoveSpeed, 4.0f) << "the template's speed";
    brain.SetSlow(true, 0.5f);
    // SetSlow() stores the factor and this call applies it: 4 x 0.5 = 2.
    brain.SetSpeed(4.0f, false);
    EXPECT_EQ(brain.fMoveSpeed, 2.0f) << "slowed: the slowed unslowed speed, whatever was asked";
    // The second argument marks a bind, which sets the speed to zero without regard to the slow.
    brain.SetSpeed(0.0f, true);
    EXPECT_EQ(brain.fMoveSpeed, 0.0f) << "a bind holds even while slowed";
    brain.SetSlow(false, 1.0f);
    brain.SetOriginSpeed();
    EXPECT_EQ(brain.fMoveSpeed, 4.0f);
}

// Switching the object off must undo everything here, because the pool reuses it. Before that the
// speed is 4 x 0.25 = 1, so the 4 checked at the end shows a real restoration.
TEST_F(EnemyBrain, HidingAnEnemyClearsItsStateAndRestoresItsSpeed) {
    engine::Object& enemy = Take("Grunt");
    TestMeleeAI& brain = BrainOf(enemy);
    brain.bIsStunImmune = true;
    brain.bIsMoving = true;
    brain.bIsAttack = true;
    brain.bIsAttackRange = true;
    // Written directly because SetStun() would refuse: the enemy has just been made immune.
    brain.bIsStun = true;
    brain.SetSlow(true, 0.25f);
    brain.SetSpeed(4.0f, false);
    brain.Knockback(5.0f, {1, 0}, 1.0f);
    enemy.SetActive(false);
    EXPECT_FALSE(brain.bIsStunImmune || brain.bIsMoving || brain.bIsAttack || brain.bIsAttackRange || brain.bIsStun ||
                 brain.bIsSlow || brain.bIsKnockBack);
    EXPECT_EQ(brain.fSlowAmount, 1.0f);
    EXPECT_EQ(brain.fMoveSpeed, 4.0f);
    EXPECT_EQ(brain.fCurrentKnockbackTimer, 0.0f);
}

TEST_F(EnemyBrain, ACopyTakesItsTemplatesNameAndGoesBackToThatPool) {
    EXPECT_EQ(enemies::TemplateNameOf("Grunt(Clone)"), "Grunt");
    EXPECT_EQ(enemies::TemplateNameOf("Grunt"), "Grunt");
    engine::Object& enemy = Take("Grunt");
    EXPECT_EQ(enemy.Name(), "Grunt");
    EXPECT_EQ(BrainOf(enemy).oName, "Grunt");
    // A name with a copy suffix would not match a pool's key; SetStat() is expected to put the
    // template's name back.
    enemy.SetName("Grunt(Clone) (1)");
    BrainOf(enemy).SetStat(1, 1, 1, 1, 0);
    EXPECT_EQ(enemy.Name(), "Grunt");
    // The table gives 100 health and the factors of 1 leave it so, which makes 1000 deadly; the
    // death must file the enemy under "Grunt".
    enemy.Get<enemies::CEnemyHealth>()->Damaged(1000.0f);
    EXPECT_TRUE(Manager().enemyDict.at("Grunt").pool.Contains(enemy));
}

TEST_F(EnemyBrain, TheStatTableScalesByChapterAndFloor) {
    engine::Object& enemy = Take("Grunt");
    TestMeleeAI& brain = BrainOf(enemy);
    auto& health = *enemy.Get<enemies::CEnemyHealth>();
    // Health takes its factor first and its growth second, attack the other way round. The growth
    // is raised to the floor index, counted from 0: 100 x 1.5 x 1.2^2 = 216. Attack comes to 48.4
    // and is cut to a whole number.
    brain.SetStat(1.5f, 1.2f, 1.1f, 2.0f, 2);  // the third floor
    EXPECT_EQ(brain.nHealth, 216);
    EXPECT_EQ(brain.nAtk, 48) << "1.1^2 x (20 x 2) = 48.4";
    EXPECT_EQ(brain.fMoveSpeed, 2.5f);
    EXPECT_EQ(brain.fOriginMoveSpeed, 2.5f);
    EXPECT_EQ(health.nMaxHp, 216);
    EXPECT_EQ(health.nCurrentHp, 216);
    EXPECT_EQ(health.element, 3);
    // Repeating the call on the same enemy also shows that it starts from the table's 100 and 20,
    // not from the values already scaled.
    brain.SetStat(1.5f, 1.2f, 1.1f, 2.0f, 0);  // the first floor: no growth
    EXPECT_EQ(brain.nHealth, 150);
    EXPECT_EQ(brain.nAtk, 40);
}

TEST_F(EnemyBrain, AnEnemyWithoutAStatRowFallsBackOnItsTemplate) {
    engine::Object& enemy = Take("Stray");
    TestMeleeAI& brain = BrainOf(enemy);
    // The capture has to exist before SetStat(), or the warning would go by unrecorded.
    engine::log::Capture log;
    brain.SetStat(2.0f, 1.5f, 1.0f, 3.0f, 1);
    EXPECT_EQ(brain.nHealth, 150) << "50 x 2 x 1.5";
    // The template's 7 x 3, with an attack growth of 1 that changes nothing.
    EXPECT_EQ(brain.nAtk, 21);
    // The template's own speed is 4, so this 3 does not come from it.
    EXPECT_EQ(brain.fMoveSpeed, 3.0f);
    EXPECT_EQ(enemy.Get<enemies::CEnemyHealth>()->nMaxHp, 150);
    EXPECT_EQ(enemy.Get<enemies::CEnemyHealth>()->element, 0);
    EXPECT_TRUE(log.Contains("Data Missing", engine::LogLevel::Warning));
}

TEST_F(EnemyBrain, TheMeleePollWaitsForTheAttackDelayBeforeReportingTheTargetClose) {
    engine::Object& player = world.CreateObject("Player");
    player.SetPosition({2, 0, 0});
    engine::Object& enemy = Take("Grunt");
    TestMeleeAI& brain = BrainOf(enemy);
    // Reports the sighting by hand, without waiting for the sight trigger to overlap the player.
    brain.GetEnemySight()->InSightPlayer();
    EXPECT_TRUE(brain.bIsMoving) << "seeing the target wakes the enemy";
    brain.enemyAttackRange->StartChkDistance();
    EXPECT_TRUE(brain.bIsAttackRange) << "2 units is within the default 5";
    EXPECT_FALSE(brain.bIsMoving);

    brain.bIsAttackRange = false;
    brain.IsUseAttackDelay = true;  // The base answers that a delay is still pending.
    // Seven frames, about 0.12 s, are long enough for another poll: bIsMoving was false above and
    // is true again afterwards.
    Frames(7);
    EXPECT_FALSE(brain.bIsAttackRange);
    EXPECT_TRUE(brain.bIsMoving) << "it keeps chasing while the delay runs";
}

TEST_F(EnemyBrain, TheMeleeFrameWaitsOutTheStaggerAndAStunBeforeItStrikes) {
    engine::Object& enemy = Take("Grunt");
    TestMeleeAI& brain = BrainOf(enemy);
    brain.bIsAttackRange = true;
    brain.Knockback(5.0f, {1, 0}, 0.05f);
    brain.Step();
    EXPECT_FALSE(brain.bIsAttack) << "staggered";
    Frames(4);
    // The stagger is counted down in Step(), not by frames alone; four more steps of 1/60 s make
    // 0.067 s and pass its 0.05 s.
    for (int i = 0; i < 4; ++i) {
        brain.Step();
    }
    EXPECT_FALSE(brain.bIsKnockBack);
    EXPECT_FALSE(brain.bIsAttack);
    EXPECT_FALSE(brain.bIsAttackRange) << "a stagger drops the strike it was about to make";
    brain.bIsAttackRange = true;  // The next poll finds the target close again.
    brain.Step();
    EXPECT_TRUE(brain.bIsAttack);
    EXPECT_FALSE(brain.bIsMoving);

    brain.AttackEnd();
    EXPECT_FALSE(brain.bIsAttackRange) << "the next strike waits for the next poll";
    brain.bIsAttackRange = true;
    brain.SetStun(true);
    brain.Step();
    EXPECT_FALSE(brain.bIsAttack) << "a stunned enemy does not strike";
}

class Wanderer : public EnemyFixture {
protected:
    void Wall(glm::vec3 at, glm::vec2 size) {
        engine::Object& wall = world.CreateObject("Wall");
        wall.SetLayer(world.Layers().Find("Wall"));
        wall.SetPosition(at);
        wall.Add<engine::BoxCollider>().SetSize(size);
    }
};

TEST_F(Wanderer, AFreshWandererPicksAFreeDirectionOnceAndStandsIdle) {
    // The block covers x from 1 to 2, within the template's ray length of 2, and is too low to
    // reach the rays straight up and down.
    Wall({1.5f, 0, 0}, {1, 1});  // Only the ray to the right is blocked.
    Frames(1);
    // The choice is random, so one good pick would prove little; twelve rounds make a pick into
    // the wall likely to show.
    for (int i = 0; i < 12; ++i) {
        engine::Object& enemy = Take("Wanderer");
        auto& brain = BrainOf<TestWandererAI>(enemy);
        Frames(1);
        const glm::vec3 picked = brain.randomDirection;
        EXPECT_GT(picked.x, TestWandererAI::kUnchosen);
        EXPECT_NE(picked, glm::vec3(1, 0, 0)) << "never into the wall";
        Frames(3);
        EXPECT_EQ(brain.randomDirection, picked) << "chosen once";
        EXPECT_EQ(enemy.Get<engine::Body>()->Velocity(), glm::vec2(0, 0)) << "idle until it sees the target";
        Manager().PushEnemyObject("Wanderer", enemy);
        // The pool gives the same object back in the next round, so the old choice is overwritten
        // with an x no direction can have, and the brain picks afresh.
        brain.randomDirection.x = -11111.0f;
    }
}

// The four blocks close a square one unit from the origin, nearer than the ray length of 2. Up is
// blocked too, so (0, 1, 0) is a fixed fallback and not a free side.
TEST_F(Wanderer, AWandererBoxedInOnEverySideGoesStraightUp) {
    Wall({0, 1.5f, 0}, {5, 1});
    Wall({0, -1.5f, 0}, {5, 1});
    Wall({1.5f, 0, 0}, {1, 5});
    Wall({-1.5f, 0, 0}, {1, 5});
    Frames(1);
    auto& brain = BrainOf<TestWandererAI>(Take("Wanderer"));
    Frames(1);
    EXPECT_EQ(brain.randomDirection, glm::vec3(0, 1, 0));
}

TEST_F(Wanderer, OnceItHasSeenTheTargetItWandersAndAttacksEachTimeItsDelayRunsOut) {
    engine::Object& player = world.CreateObject("Player");
    // 20 units is beyond the sight radius of 4, so the wanderer notices the target only through
    // the direct call below.
    player.SetPosition({0, 20, 0});
    engine::Object& enemy = Take("Wanderer");
    auto& brain = BrainOf<TestWandererAI>(enemy);
    Frames(1);
    brain.GetEnemySight()->InSightPlayer();
    Frames(1);
    EXPECT_TRUE(brain.bIsRandomMove);
    // The template's fMoveSpeed is 2, which scales the chosen direction.
    const glm::vec2 wander = glm::vec2(brain.randomDirection) * 2.0f;
    EXPECT_EQ(enemy.Get<engine::Body>()->Velocity(), wander);
    Frames(180);  // The attack delay of 3 s runs out.
    EXPECT_TRUE(brain.bIsAttack);
    EXPECT_FALSE(brain.bIsMoving);
    EXPECT_EQ(enemy.Get<engine::Body>()->Velocity(), glm::vec2(0, 0)) << "it stands to attack";
    brain.AttackEnd();
    Frames(2);
    EXPECT_FALSE(brain.bIsAttack);
    EXPECT_EQ(enemy.Get<engine::Body>()->Velocity(), glm::vec2(brain.randomDirection) * 2.0f) << "wandering again";
    // AttackEnd() restarts the delay at 3 s; two frames later about 2.97 s remain.
    EXPECT_GT(brain.fCurrentDelay, 2.9f) << "a whole delay until the next attack";
}

}  // namespace
