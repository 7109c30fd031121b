/*
 * Tests how enemies choose whom to attack and in which direction. The direction helpers get plain
 * values, while target choice and the wall ray go through the manager instance of a small test
 * world. That instance holds its decoy flag and pointer between calls, so the order of steps
 * within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_fixture.h"
#include "enemies/enemy_pattern_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register.h"

using enemies::AttackDirOf;
using enemies::CEnemyPatternManager;
using enemies::EAttackDir;

namespace {

// Up owns both of its diagonals, left owns 225 degrees and down owns 315, which leaves right with
// neither of its own.
TEST(Targeting, TheFourQuartersAndTheirDiagonals) {
    struct Case {
        float degrees;
        EAttackDir expected;
    };
    const Case cases[] = {{90, EAttackDir::E_UP},    {180, EAttackDir::E_LEFT}, {270, EAttackDir::E_DOWN},
                          {0, EAttackDir::E_RIGHT},  {45, EAttackDir::E_UP},    {135, EAttackDir::E_UP},
                          {225, EAttackDir::E_LEFT}, {315, EAttackDir::E_DOWN}, {330, EAttackDir::E_RIGHT}};
    for (const Case& c : cases) {
        const float radians = c.degrees / 57.29578f;
        // Exact diagonals: the cosine and sine of 45 degrees steps can differ in the last bit, so build them.
        glm::vec2 dir{std::cos(radians), std::sin(radians)};
        // A remainder of 45 picks out 45, 135, 225 and 315, while 330 leaves 60 and keeps its
        // computed vector. For 225 the next line gives exactly (-1, -1), a true tie.
        if (std::fmod(c.degrees, 90.0f) == 45.0f) {
            dir = {c.degrees == 45 || c.degrees == 315 ? 1.0f : -1.0f, c.degrees < 180 ? 1.0f : -1.0f};
        }
        EXPECT_EQ(AttackDirOf(dir), c.expected) << c.degrees;
    }
    EXPECT_EQ(enemies::SpriteDirectionAngle(0), 0.0f);
    EXPECT_EQ(enemies::SpriteDirectionAngle(1), 180.0f);
    EXPECT_EQ(enemies::SpriteDirectionAngle(2), 90.0f);
    EXPECT_EQ(enemies::SpriteDirectionAngle(3), -90.0f);
    EXPECT_EQ(enemies::SpriteDirectionAngle(7), 0.0f);
}

class TargetingInARoom : public testing_game::GameFixture {
protected:
    TargetingInARoom() {
        engine::RegisterPhysicsComponents(registry);
        world.Layers().Define("Wall");
        world.Layers().Define("Obstacle");
        world.Install<engine::PhysicsWorld>(world);
        StartGame();
    }
};

TEST_F(TargetingInARoom, TheDecoyTakesThePlayersPlaceWhileItIsOut) {
    engine::Object& player = world.CreateObject("Player");
    player.SetPosition({0, 5, 0});
    engine::Object& decoy = world.CreateObject("FX_ScareCrow");
    decoy.SetPosition({-3, 0, 0});
    CEnemyPatternManager& targeting = CEnemyPatternManager::Instance(world);
    EXPECT_EQ(targeting.Target(), &player);
    EXPECT_EQ(targeting.GetTargetAttackDir({0, 0, 0}), static_cast<int>(EAttackDir::E_UP));
    targeting.bUseScareCrow = true;
    EXPECT_EQ(targeting.Target(), &decoy);
    EXPECT_EQ(targeting.GetTargetAttackDir({0, 0, 0}), static_cast<int>(EAttackDir::E_LEFT));
    // The flag alone is not relied on here: the stored decoy is cleared too and the target chosen
    // afresh.
    targeting.bUseScareCrow = false;
    targeting.scareCrow = nullptr;
    targeting.SetTarget();
    EXPECT_EQ(targeting.Target(), &player);
    EXPECT_FLOAT_EQ(targeting.GetRotateTarget(static_cast<int>(enemies::ESpriteDir::E_LEFT), {0, 0, 0}), 270.0f);
}

TEST_F(TargetingInARoom, ARayStopsAtTheFirstWallOrReportsNone) {
    engine::Object& wall = world.CreateObject("Wall");
    wall.SetLayer(world.Layers().Find("Wall"));
    wall.SetPosition({12.5f, 0, 0});
    // One unit wide around x = 12.5, so a ray from the origin meets its near face at 12.0.
    wall.Add<engine::BoxCollider>().SetSize({1, 10});
    Frames(1);
    CEnemyPatternManager& targeting = CEnemyPatternManager::Instance(world);
    const glm::vec3 hit = targeting.GetRayPosition({1, 0, 0}, {0, 0, 0});
    EXPECT_NEAR(hit.x, 12.0f, 1e-3f);
    EXPECT_EQ(hit.z, 0.0f);
    // Nothing stands on the left, so the miss comes back as infinities, which a caller must test
    // for before using the point.
    const glm::vec3 none = targeting.GetRayPosition({-1, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(std::isinf(none.x) && none.x < 0 && std::isinf(none.y) && std::isinf(none.z));
}

}  // namespace
