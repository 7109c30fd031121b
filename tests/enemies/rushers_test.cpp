// The melee enemies that rush and dash, as the game ships them: the wolves and the wolf's phantom, with
// their templates, clips and trails, against a player character who counts the hits he takes.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_sight.h"
#include "enemies/wolf_ai.h"
#include "enemies/wolf_avatar.h"
#include "core/motion_trail.h"
#include "engine/animation/animator.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "shipped_room.h"

using testing_attacks::CCountingHealth;
using testing_shipped::ShippedRoom;

namespace {

// --- The wolves: one, two and three rushes -----------------------------------------------------------

struct Wolf {
    const char* name;
    int rushes;
    int atk;
};

void PrintTo(const Wolf& wolf, std::ostream* out) {
    *out << wolf.name;
}

class Wolves : public ShippedRoom, public ::testing::WithParamInterface<Wolf> {};

TEST_P(Wolves, ChaseOutTheirDelayThenRushTheirCountEachAimedAfreshAndComeBackAsNew) {
    const Wolf& wolf = GetParam();
    CCountingHealth& hero = MakePlayer({1.6f, 0.0f});
    engine::Object& enemy = Spawn(wolf.name);
    auto& brain = *enemy.Get<enemies::CWolfAI>();
    ExpectBuiltAsEnemiesAre(enemy);
    EXPECT_TRUE(brain.IsUseAttackDelay);
    EXPECT_EQ(enemy.Get<engine::Animator>()->GetInt("AttackState"), wolf.rushes);
    EXPECT_NE(enemy.Find("Figure")->Get<enemies::CEnemyAttackCollider>(), nullptr) << "the body is the hit box";

    // Within reach from the start, it still chases out its whole delay before it strikes.
    ASSERT_TRUE(RunUntil([&] { return brain.GetEnemySight()->IsInSight(); }, 0.5));
    const double seen = Now();
    ASSERT_TRUE(RunUntil([&] { return brain.bIsAttack; }, 3.0));
    EXPECT_GE(Now() - seen, brain.fOriginAttackDelay - 0.02);

    // Each rush starts with super armour and its trail, faces him afresh and carries the wolf toward him.
    int rushes = 0;
    bool rushing = false;
    glm::vec3 rushFrom{0.0f};
    ASSERT_TRUE(RunUntil(
        [&] {
            if (brain.bIsSuperArmor && !rushing) {
                ++rushes;
                rushFrom = enemy.Position();
                EXPECT_EQ(ShownEffects("FX_EnemyRush"), 1) << "rush " << rushes;
                const glm::vec3 toHero = glm::normalize(hero.GetObject().Position() - enemy.Position());
                EXPECT_GT(glm::dot(brain.attackDir, toHero), 0.9f) << "aimed at him, rush " << rushes;
            }
            if (!brain.bIsSuperArmor && rushing) {
                EXPECT_GT(glm::length(enemy.Position() - rushFrom), 1.5f) << "rush " << rushes << " covers ground";
                EXPECT_EQ(ShownEffects("FX_EnemyRush"), 0) << "its trail goes back with the rush";
                EXPECT_EQ(enemy.Get<engine::Body>()->Velocity(), glm::vec2(0.0f));
                // Between rushes the hero steps round it; the next rush must find him again.
                hero.GetObject().SetPosition(enemy.Position() + glm::vec3(rushes % 2 == 1 ? -1.4f : 1.4f, 0.5f, 0));
            }
            rushing = brain.bIsSuperArmor;
            return !brain.bIsAttack;
        },
        5.0));
    EXPECT_EQ(rushes, wolf.rushes);
    ASSERT_FALSE(hero.hits.empty());
    EXPECT_EQ(hero.hits.front(), static_cast<float>(wolf.atk));
    EXPECT_LE(static_cast<int>(hero.hits.size()), wolf.rushes) << "one hit a rush at most";
    EXPECT_FLOAT_EQ(brain.fCurrentDelay, brain.fOriginAttackDelay) << "the attack's end restarts the delay";
    EXPECT_FALSE(brain.myAttackCollider->myAttackCollider->Enabled());

    // Killed in mid-rush it leaves no trail, and its next life is its first again.
    ASSERT_TRUE(RunUntil([&] { return brain.bIsSuperArmor; }, 4.0));
    enemy.Get<enemies::CEnemyHealth>()->Damaged(1.0e6f);
    Frames(2);
    EXPECT_EQ(ShownEffects("FX_EnemyRush"), 0);
    engine::Object& again = Spawn(wolf.name);
    EXPECT_EQ(&again, &enemy);
    EXPECT_FALSE(brain.bIsAttack || brain.bIsSuperArmor || brain.bIsMoving);
    EXPECT_EQ(brain.attackDir, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(brain.fCurrentDelay, brain.fOriginAttackDelay);
    EXPECT_EQ(enemy.Get<engine::Animator>()->GetInt("AttackState"), wolf.rushes);
    EXPECT_EQ(enemy.Find("Figure")->LocalRotation(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Templates, Wolves,
                         ::testing::Values(Wolf{"Wolf01", 1, 30}, Wolf{"Wolf02", 2, 34}, Wolf{"Wolf03", 3, 38}),
                         [](const ::testing::TestParamInfo<Wolf>& param) { return std::string(param.param.name); });

TEST_F(ShippedRoom, AWolfShrugsOffBlowsInARushButStaggersWhileChasingWithoutItsDelayRunning) {
    MakePlayer({1.6f, 0.0f});
    engine::Object& enemy = Spawn("Wolf01");
    auto& wolf = *enemy.Get<enemies::CWolfAI>();

    // Chasing, a blow staggers it: every frame of the stagger clears the attack and the delay stands still.
    ASSERT_TRUE(RunUntil([&] { return wolf.GetEnemySight()->IsInSight(); }, 0.5));
    Frames(20);
    wolf.Knockback(4.0f, {-1.0f, 0.0f}, 0.5f);
    ASSERT_TRUE(wolf.bIsKnockBack);
    const float delay = wolf.fCurrentDelay;
    for (int frame = 0; frame < 25; ++frame) {
        Frames(1);
        EXPECT_FALSE(wolf.bIsAttack) << "frame " << frame;
        EXPECT_FALSE(enemy.Get<engine::Animator>()->GetBool("Attack"));
        EXPECT_FLOAT_EQ(wolf.fCurrentDelay, delay) << "frame " << frame;
    }

    // In a rush, it has super armour: the blow changes nothing and the rush goes on.
    ASSERT_TRUE(RunUntil([&] { return wolf.bIsSuperArmor; }, 4.0));
    Frames(3);
    const glm::vec2 rushing = enemy.Get<engine::Body>()->Velocity();
    wolf.Knockback(6.0f, {-1.0f, 0.0f}, 0.4f);
    EXPECT_FALSE(wolf.bIsKnockBack);
    EXPECT_EQ(ShownEffects("FX_EnemyRush"), 1);
    Frames(1);
    EXPECT_EQ(enemy.Get<engine::Body>()->Velocity(), rushing);

    // A stun stops the rush where it is, takes the trail and ends the attack; the delay starts again.
    wolf.SetStun(true);
    EXPECT_FALSE(wolf.bIsAttack);
    EXPECT_FALSE(wolf.bIsSuperArmor);
    EXPECT_EQ(enemy.Get<engine::Body>()->Velocity(), glm::vec2(0.0f));
    EXPECT_FALSE(wolf.myAttackCollider->myAttackCollider->Enabled());
    Frames(2);
    EXPECT_EQ(ShownEffects("FX_EnemyRush"), 0);
    const glm::vec3 stunnedAt = enemy.Position();
    Frames(60);
    EXPECT_LT(glm::length(enemy.Position() - stunnedAt), 0.05f);
    EXPECT_FLOAT_EQ(wolf.fCurrentDelay, wolf.fOriginAttackDelay) << "no delay runs down in a stun";
    wolf.SetStun(false);
    ASSERT_TRUE(RunUntil([&] { return wolf.bIsAttack; }, 3.0)) << "after a fresh delay it strikes again";
}

TEST_F(ShippedRoom, ABoundWolfPlaysItsRushOutWhereItStands) {
    CCountingHealth& hero = MakePlayer({1.6f, 0.0f});
    engine::Object& enemy = Spawn("Wolf03");
    auto& wolf = *enemy.Get<enemies::CWolfAI>();
    ASSERT_TRUE(RunUntil([&] { return wolf.bIsAttack; }, 3.0));
    wolf.SetSpeed(0.0f, true);
    const glm::vec3 boundAt = enemy.Position();
    int rushes = 0;
    bool rushing = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            rushes += wolf.bIsSuperArmor && !rushing ? 1 : 0;
            rushing = wolf.bIsSuperArmor;
            return !wolf.bIsAttack;
        },
        5.0));
    EXPECT_EQ(rushes, 3) << "the attack runs its course";
    EXPECT_LT(glm::length(enemy.Position() - boundAt), 0.05f) << "but never moves";
    EXPECT_TRUE(hero.hits.empty());
}

}  // namespace
