/*
 * Checks how bodies move and what stops them, by placing objects in a small scene, stepping the
 * physics and comparing positions with figures worked out by hand. Velocity, MoveTo and direct
 * placement are tried first, then parents, body types and layers. The later tests run the same
 * motion against several kinds of wall and several body shapes. Motion shows only after a step,
 * while a written position counts at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "physics_fixture.h"

using namespace engine;
using physics_test::Scene;

namespace {

// One step is 0.02 s, so 50 steps make a second and a body at speed 1 moves 0.02 in each.
constexpr float kStep = Time::kPhysicsStep;

TEST(Bodies, VelocityStaysReadsBackAtOnceAndIsDroppedOnDeactivation) {
    Scene s;
    Object& hero = s.Make("Hero", {0, 0});
    Body& body = s.MakeBody(hero);
    s.Circle(hero, 0.4f);
    body.SetVelocity({3, -1});
    EXPECT_EQ(body.Velocity(), glm::vec2(3, -1));
    s.Step(50);  // One second: no damping, no gravity.
    EXPECT_NEAR(hero.Position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(hero.Position().y, -1.0f, 1e-3f);
    EXPECT_EQ(body.Velocity(), glm::vec2(3, -1));
    EXPECT_EQ(hero.Rotation(), 0.0f);

    // Deactivation clears the velocity and activation does not bring it back, so the ten steps
    // that follow must leave the hero where it was.
    hero.SetActive(false);
    EXPECT_EQ(body.Velocity(), glm::vec2(0.0f));
    hero.SetActive(true);
    s.Step(10);
    EXPECT_NEAR(hero.Position().x, 3.0f, 1e-3f);
}

TEST(Bodies, MoveToActsInTheNextStepStopsAtWallsAndKeepsTheVelocity) {
    Scene s;
    Object& wall = s.Make("Wall", {2, 0});
    s.Box(wall, {1, 4});
    Object& hero = s.Make("Hero", {0, 0});
    Body& body = s.MakeBody(hero);
    s.Circle(hero, 0.5f);
    body.SetVelocity({0, 1});
    // Half a unit in a single step. The upward velocity of 1 must not show in that step but must
    // still be there afterwards.
    body.MoveTo({0.5f, 0});
    EXPECT_EQ(body.Position(), glm::vec2(0, 0)) << "nothing moves before the step";
    s.Step();
    EXPECT_NEAR(hero.Position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(hero.Position().y, 0.0f, 1e-4f) << "the move replaces the velocity for its step";
    EXPECT_EQ(body.Velocity(), glm::vec2(0, 1));
    s.Step();
    // The move was used up by the step before, so the velocity acts again and adds 1 * 0.02.
    EXPECT_NEAR(hero.Position().y, kStep, 1e-4f);

    body.SetVelocity({0, 0});
    body.MoveTo({1.4f, hero.Position().y});  // Into the wall, whose face is at x = 1.5.
    s.Step(3);
    // The circle of radius 0.5 touches the face at 1.5 when its centre is at 1.0, so it stops
    // there, short of the 1.4 asked for. The lower bound makes sure that it did reach the wall.
    EXPECT_LT(hero.Position().x, 1.0f + 1e-3f);
    EXPECT_GT(hero.Position().x, 0.95f);
}

TEST(Bodies, WritingThePlacementTeleportsAtOnceForQueriesAndDrawing) {
    Scene s;
    Object& hero = s.Make("Hero", {0, 0});
    Body& body = s.MakeBody(hero);
    s.Circle(hero, 0.5f);
    body.SetVelocity({10, 0});
    s.Step();
    // Drawing blends between the last two steps.
    EXPECT_NEAR(body.InterpolatedPosition(0.0f).x, 0.0f, 1e-5f);
    // The step moved the body by 10 * 0.02 = 0.2, so halfway between the two steps is 0.1.
    EXPECT_NEAR(body.InterpolatedPosition(0.5f).x, 0.1f, 1e-5f);
    EXPECT_NEAR(body.InterpolatedPosition(1.0f).x, 0.2f, 1e-5f);

    hero.SetPosition({50, 5, 3});
    EXPECT_EQ(body.InterpolatedPosition(0.5f), glm::vec3(50, 5, 3)) << "no blending across a teleport";
    std::vector<Collider*> found;
    // No step has run since the placement, yet the queries must already find the collider at the
    // new place and no longer at the old one.
    EXPECT_EQ(s.physics.OverlapCircle({50, 5}, 0.1f, kAllLayers, found), 1);
    EXPECT_EQ(s.physics.OverlapCircle({0.2f, 0}, 0.1f, kAllLayers, found), 0);
    // The order matters: the move is requested first and the placement after it must cancel it.
    // The next step then adds only the velocity's 0.2 to 50, instead of pulling the hero back to
    // the origin.
    body.MoveTo({0, 0});  // A teleport drops a pending move.
    hero.SetPosition({50, 5, 3});
    s.Step();
    EXPECT_NEAR(hero.Position().x, 50.2f, 1e-4f);
    EXPECT_EQ(hero.Position().z, 3.0f) << "z is kept";
    // Blending starts from the teleported place, not from where the body stood before it.
    EXPECT_NEAR(body.InterpolatedPosition(0.0f).x, 50.0f, 1e-4f);
}

TEST(Bodies, AChildBodyFollowsItsParentAndMovesByItsOwnVelocity) {
    Scene s;
    Object& boss = s.Make("Boss", {0, 0});
    Body& bossBody = s.MakeBody(boss);
    s.Circle(boss, 1.0f);
    // Make takes world positions for children too: the hand is given x = 3 and ends at 4, after
    // the boss has carried it by 1.
    Object& arm = s.Make("Arm", {2, 0}, &boss);
    Body& armBody = s.MakeBody(arm, BodyType::Kinematic);
    s.Circle(arm, 0.3f, true);
    Object& hand = s.Make("Hand", {3, 0}, &arm);  // No body of its own: carried by the arm.
    s.Circle(hand, 0.2f, true);
    bossBody.SetVelocity({1, 0});
    armBody.SetVelocity({0, 2});
    s.Step(50);
    EXPECT_NEAR(boss.Position().x, 1.0f, 1e-3f);
    // The arm gains 1 in x from its parent and 2 in y from its own velocity, so the two motions
    // add up.
    EXPECT_NEAR(arm.Position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(arm.Position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(hand.Position().x, 4.0f, 1e-3f);
    std::vector<Collider*> found;
    EXPECT_EQ(s.physics.OverlapCircle({4, 2}, 0.05f, kAllLayers, found), 1);
    EXPECT_EQ(s.Names(found), (std::vector<std::string>{"Hand"}));
    // A collider without a body on its own object belongs to the nearest one above it, here the
    // arm's and not the boss's.
    EXPECT_EQ(hand.Get<Collider>()->AttachedBody(), &armBody);
}

TEST(Bodies, KinematicBodiesPassWallsAndStaticOnesStay) {
    Scene s;
    Object& wall = s.Make("Wall", {1, 0});
    s.Box(wall, {0.5f, 4});
    Object& ghost = s.Make("Ghost", {0, 0});
    // The ghost's path crosses the wall, which covers x from 0.75 to 1.25. It must still cover the
    // full 5 units in one second.
    s.MakeBody(ghost, BodyType::Kinematic).SetVelocity({5, 0});
    s.Circle(ghost, 0.3f);
    Object& statue = s.Make("Statue", {0, 3});
    // A static body accepts a velocity but is not moved by it.
    s.MakeBody(statue, BodyType::Static).SetVelocity({5, 0});
    s.Circle(statue, 0.3f);
    s.Step(50);
    EXPECT_NEAR(ghost.Position().x, 5.0f, 1e-3f);
    EXPECT_EQ(statue.Position().x, 0.0f);
}

TEST(Bodies, WallsBlockOnlyLayersThatMeetAndPairsNotIgnored) {
    Scene s;
    LayerTable& layers = s.physics.Layers();
    const int ghost = layers.Define("Ghost");
    const int wallLayer = layers.Define("Wall");
    Object& wall = s.Make("Wall", {2, 0});
    wall.SetLayer(wallLayer);
    auto& wallCollider = s.Box(wall, {1, 10});
    // Puts the runner back at x = 0 and sends it right for half a second, returning where it
    // ended. Unhindered it gets to 5. Against the wall, whose face is at 1.5, the circle of radius
    // 0.4 stops near 1.1. The bounds 1.2 and 4 tell the two cases apart.
    const auto run = [&](Object& runner) {
        runner.SetPosition({0, runner.Position().y, 0});
        runner.Get<Body>()->SetVelocity({10, 0});
        s.Step(25);
        return runner.Position().x;
    };
    Object& hero = s.Make("Hero", {0, 0});
    s.MakeBody(hero);
    auto& heroCollider = s.Circle(hero, 0.4f);
    EXPECT_LT(run(hero), 1.2f);
    s.physics.IgnorePair(heroCollider, wallCollider);
    EXPECT_GT(run(hero), 4.0f) << "an ignored pair passes";
    // The pair is restored and checked to block again, so that the layer test below cannot pass
    // because of a leftover ignored pair.
    s.physics.IgnorePair(heroCollider, wallCollider, false);
    EXPECT_LT(run(hero), 1.2f);
    hero.SetLayer(ghost);  // Changed while playing, as a dash through walls would.
    layers.SetMeet(ghost, wallLayer, false);
    EXPECT_GT(run(hero), 4.0f) << "layers that do not meet pass";
    layers.SetMeet(ghost, wallLayer, true);
    EXPECT_LT(run(hero), 1.2f);
}

// Walls of every kind: a tile map and a plain box, each one unit thick.
struct WallCase {
    const char* name;
    bool tiles;
    bool mirrored = false;  // A tile map under a negative x scale: its outlines must turn round.
    // GoogleTest prints parameters with this operator, so a failure shows the case by name and not
    // as raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const WallCase& c) { return out << c.name; }
};

// Whatever the kind, the wall covers x from left to left + 1 and y from bottom to bottom + height,
// so the tests can use the same numbers for all.
void MakeWall(Scene& s, const WallCase& kind, float left, float bottom, float height) {
    const bool tiles = kind.tiles;
    // A negative x scale makes the tile extend to the left of the object. For left = 5 the object
    // stands at 6 and its tile runs back from 6 to 5.
    Object& wall = s.Make("Wall", {kind.mirrored ? left + 1 : left, bottom});
    if (kind.mirrored) {
        wall.SetLocalScale({-1, 1, 1});
    }
    if (tiles) {
        std::vector<std::string> rows(static_cast<std::size_t>(height), "#");
        s.Tiles(wall, rows);
    } else {
        auto& box = s.Box(wall, {1, height});
        // A box is centred on its object, so the offset moves its lower left corner there. With
        // left 5, bottom -5 and height 10 the centre comes to (5.5, 0).
        box.SetOffset({0.5f, 0.5f * height});
    }
}

class Walls : public ::testing::TestWithParam<WallCase> {};

TEST_P(Walls, StopABodyAt100UnitsPerSecondWithoutTunnelling) {
    Scene s;
    MakeWall(s, GetParam(), 5, -5, 10);
    // At 100 units a second a step covers 2 units, twice the wall's thickness. A body that was
    // only tested where it lands would go from 4 to 6 and miss the wall between 5 and 6. The
    // smaller circle is the harder case, as it reaches less far ahead.
    for (const float radius : {0.5f, 0.1f}) {
        Object& bullet = s.Make("Bullet", {0, 0});
        Body& body = s.MakeBody(bullet);
        s.Circle(bullet, radius);
        body.SetVelocity({100, 0});
        float furthest = 0.0f;
        for (int i = 0; i < 30; ++i) {
            s.Step();
            // The furthest point is kept over all steps, because the last position alone would
            // hide a bullet that entered the wall and was pushed back.
            furthest = std::max(furthest, bullet.Position().x);
        }
        EXPECT_LT(furthest, 5.0f - radius + 0.02f) << "radius " << radius;
        EXPECT_GT(bullet.Position().x, 5.0f - radius - 0.05f);
        // The bullet is removed so that the next one, with another radius, does not run into it.
        bullet.Destroy();
    }
}

TEST_P(Walls, PushOutABodyPlacedInside) {
    Scene s;
    MakeWall(s, GetParam(), 0, -5, 10);
    // The left face is 0.3 away and the right one 0.7, so the shortest way out is to the left. The
    // circle of radius 0.4 is then clear of the wall with its centre near -0.4.
    Object& hero = s.Make("Hero", {0.3f, 0.2f});  // Deep in the wall, nearer its left face.
    s.MakeBody(hero);
    s.Circle(hero, 0.4f);
    s.Step(25);
    EXPECT_LT(hero.Position().x, -0.39f);
    EXPECT_NEAR(hero.Position().y, 0.2f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Physics, Walls,
                         ::testing::Values(WallCase{"Tiles", true}, WallCase{"MirroredTiles", true, true},
                                           WallCase{"Box", false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Bodies of every shape slide along tile walls built from rows of different lengths, pressing into them.
struct SlideCase {
    const char* name;
    int shape;  // 0 circle, 1 box, 2 capsule
    friend std::ostream& operator<<(std::ostream& out, const SlideCase& c) { return out << c.name; }
};

class Slides : public ::testing::TestWithParam<SlideCase> {};

TEST_P(Slides, AlongTileWallsWithoutSnaggingOnSeams) {
    Scene s;
    // The right wall's face is one straight line past rows of different lengths behind it, so that tile
    // seams meet the face at every row; the floor is made of rows that end at different places.
    Object& room = s.Make("Room", {0, 0});
    // The last three rows are the floor, so its top is at y = 3. Column 10 is filled in each of
    // the six rows above, which puts the right wall's face at x = 10 up to y = 9.
    s.Tiles(room, {
                      "#.........#...",
                      "#.........###.",
                      "#.........#...",
                      "#.........##..",
                      "#.........#...",
                      "#.........####",
                      "##############",
                      "#######.......",
                      "###########...",
                  });
    // All three shapes are 0.8 wide, so they meet the right wall at the same x. The capsule is 1.2
    // high where the others are 0.8, so only its resting height differs.
    const auto addShape = [&](Object& object) {
        switch (GetParam().shape) {
            case 0:
                s.Circle(object, 0.4f);
                break;
            case 1:
                s.Box(object, {0.8f, 0.8f});
                break;
            default:
                s.Shape<CapsuleCollider>(object).SetSize({0.8f, 0.8f + 0.4f});
        }
    };
    // Along the floor, whose top is y = 3, pressing down into it.
    Object& runner = s.Make("Runner", {1.6f, 3.45f});
    Body& run = s.MakeBody(runner);
    addShape(runner);
    run.SetVelocity({4, -2});
    // A few steps to settle on the floor before the even motion is measured.
    s.Step(5);
    while (runner.Position().x < 8.5f) {
        const float x = runner.Position().x;
        s.Step();
        // Each step must advance the full 4 * 0.02 = 0.08, so even a brief catch on a seam fails.
        // The check also ends the loop: a runner that got stuck would never reach 8.5.
        ASSERT_NEAR(runner.Position().x - x, 4 * kStep, 1e-3f) << "at x " << x;
    }
    // The floor's top at 3 plus half the shape's height, 0.6 for the capsule and 0.4 for the other
    // two.
    const float floorHeight = GetParam().shape == 2 ? 3.6f : 3.4f;
    EXPECT_NEAR(runner.Position().y, floorHeight, 0.03f);
    // The runner is taken out so that it plays no part in the climb.
    runner.SetActive(false);

    // Up the right wall, whose face is x = 10, pressing right into it.
    Object& climber = s.Make("Climber", {9.55f, 3.7f});
    Body& climb = s.MakeBody(climber);
    addShape(climber);
    climb.SetVelocity({2, 4});
    s.Step(5);
    // The climb ends at 8, below the wall's top at 9, so the shape still has wall beside it during
    // the whole measurement.
    while (climber.Position().y < 8.0f) {
        const float y = climber.Position().y;
        s.Step();
        ASSERT_NEAR(climber.Position().y - y, 4 * kStep, 1e-3f) << "at y " << y;
    }
    // The face at 10 less the half width of 0.4. It shows that the climber stayed pressed against
    // the wall and neither sank in nor drifted off.
    EXPECT_NEAR(climber.Position().x, 9.6f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Physics, Slides,
                         ::testing::Values(SlideCase{"Circle", 0}, SlideCase{"Box", 1}, SlideCase{"Capsule", 2}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
