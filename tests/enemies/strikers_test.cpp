// The melee strikers as the game ships them: their templates, animators, clips and effects, read from the
// built data folder, in a world with physics, animation and particles and a player character who counts
// the hits he takes.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "enemies/base_enemy_effect.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_sight.h"
#include "enemies/lamia_spear_effect.h"
#include "enemies/octopus_spin_ai.h"
#include "enemies/register.h"
#include "enemies/skull_sword_ai.h"
#include "engine/animation/animator.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register.h"
#include "shipped_room.h"

using testing_attacks::CCountingHealth;
using testing_enemies::ShippedRoom;

namespace {

// --- Every striker: sight, strike, stun, knockback, death, and a second life ---------------------------

struct Striker {
    const char* name;
    /// What one strike costs the hero: the stat table's attack (the octopus's spinning body a quarter).
    int hit;
    /// Blows never knock it back, even between strikes.
    bool armouredAtRest;
    /// Where the hero stands from it: within its reach, clear of its body.
    float heroDistance;
};

void PrintTo(const Striker& striker, std::ostream* out) {
    *out << striker.name;
}

class Strikers : public ShippedRoom, public ::testing::WithParamInterface<Striker> {};

TEST_P(Strikers, SeeStrikeShakeOffStunsAndKnocksDieAndComeBackAsNew) {
    const Striker& striker = GetParam();
    CCountingHealth& hero = MakePlayer({striker.heroDistance, 0.0f});
    engine::Object& enemy = Spawn(striker.name);
    auto& brain = *enemy.Get<enemies::CMeleeAI>();
    auto& health = *enemy.Get<enemies::CEnemyHealth>();
    const auto hits = [&hero] { return hero.hits.size(); };
    ExpectBuiltAsEnemiesAre(enemy);
    const auto idle = [&brain] { return !brain.bIsAttack && !brain.bIsStun; };
    EXPECT_EQ(brain.bIsSuperArmor, striker.armouredAtRest);

    // It sees him, winds up where he can read it, and strikes.
    const double spawned = Now();
    ASSERT_TRUE(RunUntil([&] { return brain.GetEnemySight()->IsInSight(); }, 0.5));
    ASSERT_TRUE(RunUntil([&] { return brain.bIsAttack; }, 1.0));
    const double windUp = Now();
    ASSERT_TRUE(RunUntil([&] { return hits() > 0; }, 4.0)) << "the first strike lands";
    EXPECT_EQ(hero.hits.front(), static_cast<float>(striker.hit));
    EXPECT_GE(Now() - windUp, 0.5) << "a wind-up the hero can read";
    const double firstHit = Now() - spawned;
    ASSERT_TRUE(RunUntil(idle, 6.0)) << "the strike ends";

    // A stun in mid-attack holds it still and harmless; once it is over the attack starts again and lands.
    ASSERT_TRUE(RunUntil([&] { return brain.bIsAttack && !brain.bIsStun; }, 4.0));
    Frames(10);
    brain.SetStun(true);
    const glm::vec3 stunnedAt = enemy.Position();
    std::size_t before = hits();
    Frames(30);
    EXPECT_LT(glm::length(enemy.Position() - stunnedAt), 0.05f) << "a stunned striker stands";
    EXPECT_EQ(hits(), before);
    brain.SetStun(false);
    ASSERT_TRUE(RunUntil([&] { return hits() > before; }, 4.0)) << "the attack comes back after the stun";
    ASSERT_TRUE(RunUntil(idle, 6.0));

    // A blow in mid-attack does not knock it out of its strike.
    ASSERT_TRUE(RunUntil([&] { return brain.bIsAttack && !brain.bIsStun; }, 4.0));
    Frames(10);
    before = hits();
    brain.Knockback(6.0f, {-1.0f, 0.0f}, 0.3f);
    EXPECT_FALSE(brain.bIsKnockBack);
    EXPECT_NE(enemy.Get<engine::Body>()->Velocity(), glm::vec2(-6.0f, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return hits() > before; }, 4.0)) << "the strike goes on through the blow";
    ASSERT_TRUE(RunUntil(idle, 6.0));

    // Killed in mid-attack, it leaves nothing behind that hurts.
    ASSERT_TRUE(RunUntil([&] { return brain.bIsAttack && !brain.bIsStun; }, 4.0));
    Frames(20);
    health.Damaged(1.0e6f);
    EXPECT_FALSE(enemy.ActiveSelf());
    before = hits();
    Frames(60 * 4);
    EXPECT_EQ(hits(), before);
    EXPECT_EQ(ShownEffects("FX_StunSpinEffect"), 0);

    // Its next life starts as its first did: same state, same timing, same blow.
    hero.GetObject().SetPosition({striker.heroDistance, 0.0f, 0.0f});
    engine::Object& again = Spawn(striker.name);
    EXPECT_EQ(&again, &enemy) << "the pooled copy comes back";
    EXPECT_FALSE(brain.bIsAttack || brain.bIsStun || brain.bIsKnockBack || brain.bIsMoving);
    EXPECT_EQ(brain.bIsSuperArmor, striker.armouredAtRest);
    EXPECT_EQ(enemy.Get<engine::Animator>()->StateName(), "Idle");
    EXPECT_FALSE(brain.GetEnemySight()->IsInSight());
    if (auto* body = enemy.GetInChildren<enemies::CEnemyAttackCollider>(true)) {
        EXPECT_FALSE(body->myAttackCollider->Enabled()) << "its hit box starts closed";
    }
    const double respawned = Now();
    before = hits();
    ASSERT_TRUE(RunUntil([&] { return hits() > before; }, 4.0));
    EXPECT_NEAR(Now() - respawned, firstHit, 2.5 / 60.0);
    EXPECT_EQ(hero.hits.back(), static_cast<float>(striker.hit));
}

INSTANTIATE_TEST_SUITE_P(Templates, Strikers,
                         ::testing::Values(Striker{"DevilFish", 60, true, 0.9f}, Striker{"OctopusSpin", 13, true, 0.7f},
                                           Striker{"SkullSword", 50, false, 0.9f}),
                         [](const ::testing::TestParamInfo<Striker>& param) { return std::string(param.param.name); });

// --- The devil fish's charge -----------------------------------------------------------------------------

TEST_F(ShippedRoom, TheDevilFishsChargeGoesWithAStunAndGathersAgainWhenTheBiteStartsOver) {
    MakePlayer({0.9f, 0.0f});
    engine::Object& enemy = Spawn("DevilFish");
    auto& fish = *enemy.Get<enemies::CMeleeAI>();
    ASSERT_TRUE(RunUntil([&] { return fish.bIsAttack; }, 2.0));
    EXPECT_EQ(ShownEffects("FX_DevilFishCharging"), 1);
    Frames(10);
    fish.SetStun(true);
    EXPECT_EQ(ShownEffects("FX_DevilFishCharging"), 0);
    Frames(30);
    EXPECT_EQ(ShownEffects("FX_DevilFishSpark"), 0) << "no discharge while stunned";
    fish.SetStun(false);
    EXPECT_EQ(ShownEffects("FX_DevilFishCharging"), 1) << "the wind-up starts over with its charge";
    ASSERT_TRUE(RunUntil([&] { return ShownEffects("FX_DevilFishSpark") > 0; }, 1.0));

    // Killed while it gathers, it takes its charge with it.
    ASSERT_TRUE(RunUntil([&] { return ShownEffects("FX_DevilFishCharging") > 0; }, 4.0));
    enemy.Get<enemies::CEnemyHealth>()->Damaged(1.0e6f);
    EXPECT_EQ(ShownEffects("FX_DevilFishCharging"), 0);
}

// --- The octopus's dizziness -----------------------------------------------------------------------------

TEST_F(ShippedRoom, AStunThatCutsTheOctopussDizzinessShortTakesTheStarsAwayAndHoldsItUntilItEnds) {
    MakePlayer({1.2f, 0.0f});
    engine::Object& enemy = Spawn("OctopusSpin");
    auto& octopus = *enemy.Get<enemies::COctopusSpinAI>();
    ASSERT_TRUE(RunUntil([&] { return octopus.bIsAttack; }, 2.0));
    ASSERT_TRUE(RunUntil([&] { return octopus.stunEffect.Get() != nullptr; }, 5.0)) << "it spins, then reels";
    EXPECT_TRUE(octopus.bIsStun) << "dizzy";
    EXPECT_EQ(ShownEffects("FX_StunSpinEffect"), 1);

    octopus.SetStun(true);
    Frames(2);
    EXPECT_EQ(ShownEffects("FX_StunSpinEffect"), 0) << "the dizziness ended through its own end";
    EXPECT_TRUE(octopus.bIsStun) << "but the outside stun still holds";
    Frames(150);
    EXPECT_TRUE(octopus.bIsStun);
    octopus.SetStun(false);
    EXPECT_FALSE(octopus.bIsStun);
    ASSERT_TRUE(RunUntil([&] { return octopus.bIsAttack; }, 2.0)) << "free again, it spins again";
}

// --- The sword skeleton -----------------------------------------------------------------------------------

TEST_F(ShippedRoom, TheSkeletonSlashesTheWayTheHeroStandsAndIsArmouredOnlyWhileItStrikes) {
    // Straight above: the upward slash, 0.74 above it and turned half round.
    MakePlayer({0.0f, 1.1f});
    engine::Object& enemy = Spawn("SkullSword");
    auto& skeleton = *enemy.Get<enemies::CSkullSwordAI>();
    ASSERT_TRUE(RunUntil([&] { return skeleton.bIsAttack; }, 2.0));
    EXPECT_TRUE(skeleton.bIsSuperArmor);
    Frames(2);
    EXPECT_EQ(skeleton.attackDir, enemies::EAttackDir::E_UP);
    EXPECT_EQ(enemy.Get<engine::Animator>()->GetInt("AttackState"), 1);
    ASSERT_TRUE(RunUntil([&] { return ShownEffects("FX_SkullSlash") > 0; }, 2.0));
    engine::Object* slash = world.FindActive("FX_SkullSlash");
    ASSERT_NE(slash, nullptr);
    const glm::vec3 offset = slash->Position() - enemy.Position();
    EXPECT_NEAR(offset.x, 0.0f, 0.03f);
    EXPECT_NEAR(offset.y, 0.74f, 0.03f) << "it slides on a little after the slash is placed";
    EXPECT_FLOAT_EQ(slash->LocalRotation(), 180.0f);
    ASSERT_TRUE(RunUntil([&] { return !skeleton.bIsAttack; }, 2.0));
    EXPECT_FALSE(skeleton.bIsSuperArmor);
    EXPECT_EQ(enemy.Get<engine::Animator>()->GetInt("AttackState"), 0);

    // Knocked back between strikes it staggers, and the stagger keeps it from striking.
    skeleton.Knockback(4.0f, {0.0f, -1.0f}, 0.4f);
    EXPECT_TRUE(skeleton.bIsKnockBack);
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        EXPECT_FALSE(skeleton.bIsAttack) << "frame " << frame;
    }
    ASSERT_TRUE(RunUntil([&] { return skeleton.bIsAttack; }, 2.0)) << "and strikes again once it is over";
}

// --- The lamia's spear spike ------------------------------------------------------------------------------

TEST_F(ShippedRoom, ASpearSpikeHurtsOnceARaiseHoweverManyTimesItTouchesAndAgainWhenRaisedAgain) {
    CCountingHealth& hero = MakePlayer({0.0f, 0.3f}, 2);
    engine::Object* copy = shippedTemplates.Copy(world, "Prefabs/Effects/LamiaSpear");
    ASSERT_NE(copy, nullptr);
    engine::Object& spike = *copy;
    auto& spear = *spike.Get<enemies::CLamiaSpearEffect>();
    EXPECT_FALSE(spike.ActiveSelf()) << "it waits out of sight";
    spear.SetDamage(12.0f);
    Frames(20);
    ASSERT_EQ(hero.hits.size(), 1u) << "two of his colliders in it, one hit";
    EXPECT_EQ(hero.hits[0], 12.0f);
    Frames(20);
    EXPECT_EQ(hero.hits.size(), 1u);

    spear.SetDamage(7.0f);
    Frames(10);
    ASSERT_EQ(hero.hits.size(), 2u) << "a second raise hits again";
    EXPECT_EQ(hero.hits[1], 7.0f);

    spike.SetActive(false);
    EXPECT_FALSE(spike.Get<engine::Collider>()->Enabled());
    EXPECT_FALSE(spike.Get<engine::Animator>()->GetBool("Start"));
}

}  // namespace
