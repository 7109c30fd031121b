/*
 * Plays the enemies' attack pieces in a small physics room: weapons, touching bodies, shots,
 * lingering areas, rush trails and bullet patterns. The fixture writes small prefabs as JSON and
 * starts the game; the tests then take objects from the shot and effect pools by prefab name or
 * build them by hand, run frames, and compare what is left. CCountingHealth keeps the damage and
 * time of the player's hits, which gives both their number and the gaps between them. Pools keep
 * their objects through a test, so checks on reuse depend on the order of taking and returning.
 * Frame counts assume sixty frames a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "attack_fixture.h"
#include "enemies/area_attack_effect.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_attack_object.h"
#include "enemies/enemy_bullets.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/enemy_rush.h"
#include "enemies/ranged_object_manager.h"

using enemies::CRangedObjectManager;
using testing_attacks::CCountingHealth;

namespace {

// Adds the prefabs and the helpers for shots and weapons to the room. The names given to
// GetRangedObject and GetEffect below are the file names written in SetUp.
class Attacks : public testing_attacks::AttackRoom {
protected:
    void SetUp() override {
        WriteAsset("Prefabs/EnemyAtkObject/Shot.json",
                   R"({ "tag": "EnemyAtkObject", "layer": "EnemyAtkObject",
                        "components": [ { "type": "Body" }, { "type": "CircleCollider", "radius": 0.15, "trigger": true },
                                        { "type": "CEnemyAttackObject", "oHitEffectName": "Burst" } ] })");
        WriteAsset("Prefabs/EnemyAtkObject/SpiralObject.json",
                   R"({ "components": [ { "type": "Body" }, { "type": "CEnemyAttackObject" },
                                        { "type": "CSpiralBullet", "fBulletSpeed": 4 } ] })");
        WriteAsset(
            "Prefabs/EnemyAtkObject/Star.json",
            R"({ "components": [ { "type": "Body" }, { "type": "CEnemyAttackObject" }, { "type": "CSpinBullet" } ] })");
        WriteAsset("Prefabs/Effects/Burst.json",
                   R"({ "components": [ { "type": "ParticleSystem", "duration": 0.3 }, { "type": "CEffect" } ] })");
        // A remaining time of 0 and a delay of -1 are no usable values; the lingering area's test
        // expects 3 s and 0.5 s in their place.
        WriteAsset("Prefabs/Effects/Area.json",
                   R"({ "components": [ { "type": "CircleCollider", "radius": 1, "trigger": true },
                                        { "type": "CAreaAttackEffect", "myType": 1, "fOriginRemainTime": 0,
                                          "fOriginAttackDelay": -1 } ] })");
        WriteAsset("Prefabs/Effects/Rush.json",
                   R"({ "components": [ { "type": "ParticleSystem", "playOnShow": false, "loop": true },
                                        { "type": "CEnemyRush" } ] })");
        // Comes after the prefabs are written, so the game starts with them in place.
        StartGame();
    }
    CRangedObjectManager& Shots() { return CRangedObjectManager::Instance(world); }
    /// A shot of damage 9 from `from`, flying along +x at 12 units a second.
    engine::Object& Fire(glm::vec2 from) {
        engine::Object* shot = Shots().GetRangedObject("Shot");
        EXPECT_NE(shot, nullptr);
        shot->Get<enemies::CEnemyAttackObject>()->SetObject(9, 10, true);
        shot->SetPosition({from.x, from.y, 0});
        // 12 units a second is 0.2 a frame. A block at x = 3 that is one unit wide meets the
        // shot's edge near x = 2.35, after about 12 frames, so the 30 frames used below are ample.
        shot->Get<engine::Body>()->SetVelocity({12, 0});
        return *shot;
    }
    // Counts the shots lying in the pool, not those in flight; 0 also when there is no such pool
    // yet.
    int PooledShots() {
        const auto* entry = Shots().FindPool("Shot");
        return entry == nullptr ? 0 : entry->pool.Count();
    }
    /// An enemy's weapon: a trigger box at `at` with a hit value of 7.
    enemies::CEnemyAttackCollider& MakeWeapon(glm::vec2 at) {
        engine::Object& enemy = world.CreateObject("Enemy");
        // Created inactive, so the box and the hit value are in place before the weapon is
        // switched on.
        engine::Object& weapon = world.CreateInactive("Weapon", &enemy);
        weapon.SetPosition({at.x, at.y, 0});
        auto& box = weapon.Add<engine::BoxCollider>();
        box.SetTrigger(true);
        // The weapon starts harmless: the object is active, but its box touches nothing until
        // AttackOn.
        box.SetEnabled(false);
        auto& attack = weapon.Add<enemies::CEnemyAttackCollider>();
        attack.nAttackStat = 7;
        weapon.SetActive(true);
        return attack;
    }
};

TEST_F(Attacks, AWeaponHitsOncePerSwitchOnEvenWhenTwoOfThePlayersCollidersAreTouchedInOneStep) {
    // Two overlapping circles, 0.15 apart, so the box meets both in the same physics step and
    // could count two hits for one swing.
    CCountingHealth& player = MakePlayer({0, 0}, 2);
    enemies::CEnemyAttackCollider& weapon = MakeWeapon({0.2f, 0});
    Frames(3);
    EXPECT_TRUE(player.hits.empty()) << "switched off, it hurts no one";

    weapon.AttackOn();
    // A third of a second in contact, long enough for a second hit to show if the window stayed
    // open.
    Frames(20);
    EXPECT_EQ(player.hits, std::vector<float>({7}));
    EXPECT_FALSE(weapon.myAttackCollider->Enabled()) << "the hit closed the window";

    // The player hasn't moved, so the new hit must come from switching the box off and on, not
    // from a fresh approach.
    weapon.AttackOff();
    weapon.AttackOn();
    Frames(3);
    EXPECT_EQ(player.hits, std::vector<float>({7, 7})) << "a new swing hits again";

    player.bIsAlive = false;
    weapon.AttackOn();
    Frames(3);
    EXPECT_EQ(player.hits.size(), 2u) << "a dead player character is not hit";
}

// The delay is 1 s, so 150 frames (2.5 s) hold the hits at 0, 1 and 2 s and end before a fourth at
// 3 s.
TEST_F(Attacks, ATouchingEnemyHitsOncePerDelayWhileThePlayerStaysInContact) {
    engine::Object& bat = world.CreateObject("Bat");
    engine::Object& touch = world.CreateInactive("Touch", &bat);
    auto& circle = touch.Add<engine::CircleCollider>();
    circle.SetTrigger(true);
    auto& body = touch.Add<enemies::CEnemyBodyAttackCollider>();
    body.nAttackStat = 3;
    body.fAttackDelay = 1.0f;
    touch.SetActive(true);
    EXPECT_EQ(body.parentObj.Get(), &bat);
    // Starts the count that brings the touch back after a hit. The end of the test stops it and
    // expects no more hits.
    body.StartChkDelay();
    CCountingHealth& player = MakePlayer({0.1f, 0});
    const double start = Now();

    Frames(150);
    ASSERT_EQ(player.hits.size(), 3u) << "at 0 s, 1 s and 2 s";
    // 0.04 s is a little over two frames.
    EXPECT_NEAR(player.times[0] - start, 0.0, 0.04);
    for (std::size_t i = 1; i < player.hits.size(); ++i) {
        // The touch is switched on after a whole delay and found in the next physics step.
        EXPECT_GE(player.times[i] - player.times[i - 1], 0.99) << i;
        EXPECT_LE(player.times[i] - player.times[i - 1], 1.05) << i;
    }

    body.StopChkDelay();
    // Two more seconds in contact, time for two further hits if the count were still running.
    Frames(120);
    EXPECT_EQ(player.hits.size(), 3u) << "without its count the touch never comes back on";
    EXPECT_FLOAT_EQ(body.fCurrentAttackDelay, 1.0f);
}

TEST_F(Attacks, AShotEndsOnAWallAnObstacleOrAGuardSkillWithItsBurstAndNoDamage) {
    // Stands behind the shots, which fly from x = 0 towards +x, so damage here could not come from
    // their path.
    CCountingHealth& player = MakePlayer({-5, 0});
    // One shot serves all three rounds, going back to the pool each time, so the pool count stays
    // at 1. The room defines no GuardSkill layer, so that block sits on layer 0 and is known by
    // its tag.
    for (const char* tag : {"Wall", "Obstacle", "GuardSkill"}) {
        engine::Object& block = MakeBlock(tag, {3, 0});
        engine::Object& shot = Fire({0, 0});
        Frames(30);
        EXPECT_FALSE(shot.ActiveSelf()) << tag;
        EXPECT_LT(shot.Position().x, 3.0f) << tag << ": it ends where it meets the block";
        EXPECT_EQ(PooledShots(), 1) << tag;
        EXPECT_EQ(ShownEffects("Burst"), 1) << tag;
        EXPECT_EQ(shot.Get<enemies::CEnemyAttackObject>()->nAtk, 0) << tag << ": disarmed in the pool";
        EXPECT_EQ(shot.Get<engine::Body>()->Velocity(), glm::vec2(0.0f)) << tag;
        block.SetActive(false);
        // Half a second lets the 0.3 s burst end; otherwise the next round would count two shown
        // effects.
        Frames(30);
    }
    EXPECT_TRUE(player.hits.empty());

    // Anything else is passed through.
    MakeBlock("Untagged", {3, 0});
    // The block has a tag that stops nothing. In 30 frames a free shot covers about 6 units, well
    // past the block's far side at 3.5.
    engine::Object& through = Fire({0, 0});
    Frames(30);
    EXPECT_TRUE(through.ActiveSelf());
    EXPECT_GT(through.Position().x, 4.0f);
}

TEST_F(Attacks, AShotHitsThePlayerOnceAndGoesBackToItsPool) {
    // Two colliders again: the shot must be spent on the first touch and not hurt once for each
    // circle.
    CCountingHealth& player = MakePlayer({3, 0}, 2);
    engine::Object& shot = Fire({0, 0});
    Frames(30);
    EXPECT_EQ(player.hits, std::vector<float>({9}));
    EXPECT_FALSE(shot.ActiveSelf());
    EXPECT_EQ(PooledShots(), 1);
    EXPECT_EQ(ShownEffects("Burst"), 1);
    // The same address shows that the pool handed back the used shot.
    EXPECT_EQ(Shots().GetRangedObject("Shot"), &shot) << "reused, not copied";
}

TEST_F(Attacks, AllPushReturnsEveryFlyingShotUnderItsPlainName) {
    engine::Object& first = Fire({0, 0});
    engine::Object& second = Fire({0, 1});
    EXPECT_EQ(first.Name(), "Shot");
    // A changed name must not start a pool of its own: the shot still goes back to "Shot", and the
    // scale set below is undone on the way.
    second.SetName("Shot (Clone)");
    second.SetLocalScale({2, 2, 2});
    Frames(2);
    Shots().AllPush();
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_FALSE(second.ActiveSelf());
    EXPECT_EQ(PooledShots(), 2);
    EXPECT_EQ(second.LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(Shots().FindPool("Shot "), nullptr);

    // A shot hidden some other way is still found again.
    engine::Object& third = Fire({0, 0});
    engine::Object& fourth = Fire({0, 0});
    // Hidden directly, without PushRangedObject or AllPush. The pool must still count it at once
    // and hand it out next, while the fourth shot stays in flight.
    third.SetActive(false);
    EXPECT_EQ(PooledShots(), 1);
    EXPECT_NE(&fourth, &third);
    EXPECT_EQ(Shots().GetRangedObject("Shot"), &third);
}

TEST_F(Attacks, ALingeringAreaHurtsEveryHalfSecondUntilItsThreeSecondsAreOver) {
    CCountingHealth& player = MakePlayer({0, 0});
    engine::Object* object = core::CEffectManager::Instance(world).GetEffect("Area", {0.5f, 0, 0});
    ASSERT_NE(object, nullptr);
    // The reference stays good after the area ends, because the object is hidden in its pool and
    // not destroyed; the last check reads it.
    auto& area = *object->Get<enemies::CAreaAttackEffect>();
    EXPECT_FLOAT_EQ(area.fOriginRemainTime, 3.0f);
    EXPECT_FLOAT_EQ(area.fOriginAttackDelay, 0.5f);
    const double start = Now();
    area.SetDamage(5);
    // 200 frames are about 3.3 s, just past the area's life.
    Frames(200);

    // Hits fall at 0, 0.5, 1, 1.5, 2 and 2.5 s. One more at 3 s may or may not come, depending on
    // whether the hit or the end is first.
    ASSERT_GE(player.hits.size(), 6u);
    ASSERT_LE(player.hits.size(), 7u);
    EXPECT_NEAR(player.times[0] - start, 0.0, 0.04) << "at once";
    for (std::size_t i = 1; i < player.hits.size(); ++i) {
        EXPECT_NEAR(player.times[i] - player.times[i - 1], 0.5, 0.05) << i;
        EXPECT_LE(player.times[i] - start, 3.05) << i;
    }
    EXPECT_EQ(player.hits[0], 5.0f);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(PooledEffects("Area"), 1);
    EXPECT_FLOAT_EQ(area.fCurrentRemainTime, 3.0f) << "ready for its next use";
}

TEST_F(Attacks, ARushTrailFollowsItsBodyUntilItsTimeOrItsBodyIsGone) {
    engine::Object& wolf = world.CreateObject("Wolf");
    engine::Object* object = core::CEffectManager::Instance(world).GetEffect("Rush", wolf.Position());
    ASSERT_NE(object, nullptr);
    auto& rush = *object->Get<enemies::CEnemyRush>();
    // Follows the wolf for 0.5 s at scale 1.4. The direction {0, 1} gives a rotation of 90
    // degrees, so 0 is along +x.
    rush.Set(&wolf, {0, 1}, 0.5f, 1.4f);
    EXPECT_FLOAT_EQ(object->Rotation(), 90.0f);
    EXPECT_EQ(object->LocalScale(), glm::vec3(1.4f));
    EXPECT_TRUE(rush.particle->IsPlaying());
    for (int i = 0; i < 20; ++i) {
        wolf.SetPosition({0, 0.1f * static_cast<float>(i), 0});
        Frames(1);
        // The wolf moves before the frame and the trail has caught up by its end, so it never lags
        // a frame behind.
        EXPECT_EQ(object->Position(), wolf.Position()) << i;
    }
    // With the 20 frames above this makes 32, or 0.53 s, just over the trail's half second.
    Frames(12);
    EXPECT_FALSE(object->ActiveSelf()) << "its half second is over";
    EXPECT_EQ(PooledEffects("Rush"), 1);
    EXPECT_EQ(object->LocalScale(), glm::vec3(1.0f));

    engine::Object* again = core::CEffectManager::Instance(world).GetEffect("Rush", wolf.Position());
    ASSERT_EQ(again, object);
    // Five seconds are far more than the frames that follow, so only the loss of the body can end
    // the trail.
    rush.Set(&wolf, {1, 0}, 5.0f, 1.0f);
    Frames(2);
    wolf.SetActive(false);
    Frames(1);
    EXPECT_FALSE(object->ActiveSelf()) << "its body is gone: off on the next frame";
    EXPECT_FALSE(rush.target);
}

TEST_F(Attacks, ASpiralVolleyFliesEightBulletsThatEachBendFiveTimes) {
    // No frame runs before the checks on place and heading, so they see the bullets just as they
    // were launched.
    enemies::CEnemyPatternManager::Instance(world).SpiralBullet({1, 2, 0}, 6);
    std::vector<enemies::CSpiralBullet*> bullets;
    for (engine::Object* child : Shots().GetObject().Children()) {
        bullets.push_back(child->Get<enemies::CSpiralBullet>());
        EXPECT_EQ(child->Position(), glm::vec3(1, 2, 0));
        EXPECT_EQ(child->Get<enemies::CEnemyAttackObject>()->nAtk, 6);
    }
    ASSERT_EQ(bullets.size(), 8u);
    auto heading = [](const enemies::CSpiralBullet* bullet) {
        // The arguments are x, then y, so the angle runs clockwise from up: (4, 0) gives 90.
        // Flying left, (-4, 0), gives -90 and is lifted to 270.
        const glm::vec2 v = bullet->rb->Velocity();
        float degrees = std::atan2(v.x, v.y) * 57.29578f;  // 0 up, 90 right
        return degrees < 0 ? degrees + 360.0f : degrees;
    };
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(heading(bullets[i]), 45.0f * static_cast<float>(i), 0.01f) << i;
    }

    // The second bullet started at 45 degrees: 45, 65, ..., 145, each for 0.3 s, then straight on.
    const enemies::CSpiralBullet* second = bullets[1];
    // The heading is read before each 18 frames (0.3 s). Five bends of 20 degrees lead from 45 to
    // 145, and the repeated 145 shows that no sixth follows. The speed must stay 4 throughout, so
    // a bend turns the bullet without slowing it.
    for (float expected : {45.0f, 65.0f, 85.0f, 105.0f, 125.0f, 145.0f, 145.0f, 145.0f}) {
        EXPECT_NEAR(heading(second), expected, 0.01f);
        EXPECT_NEAR(glm::length(second->rb->Velocity()), 4.0f, 1e-4f);
        Frames(18);
    }
}

TEST_F(Attacks, AThrownStarTurnsHalfATurnASecondFromUprightEachTimeItIsThrown) {
    engine::Object* star = Shots().GetRangedObject("Star");
    ASSERT_NE(star, nullptr);
    // Half a second at 180 degrees a second makes a quarter turn.
    Frames(30);
    EXPECT_NEAR(star->LocalRotation(), 90.0f, 0.01f);
    Shots().PushRangedObject("Star", *star);
    ASSERT_EQ(Shots().GetRangedObject("Star"), star);
    // Read before another frame runs, so taking the star out again has already set it upright;
    // without that it would go on from 90.
    EXPECT_EQ(star->LocalRotation(), 0.0f);
    Frames(60);
    EXPECT_NEAR(star->LocalRotation(), 180.0f, 0.01f);
}

}  // namespace
