// What each kind of tween writes: transforms, jumps, shakes and properties through a getter and setter.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "tween_fixture.h"

using namespace engine;

namespace {

using tween_test::kFrame;
using TweenTargets = tween_test::TweenWorld;

// Stands in for a sprite or image: a colour and an anchored position behind accessors.
class Swatch : public Component {
public:
    glm::vec4 colour{1.0f};
    glm::vec2 anchored{0.0f};
    // Counts setter calls, which lets a test tell "not written yet" from "written with the same
    // value".
    int colourWrites = 0;

    // Returns the tween so that callers can chain Delay or Ease. The component itself is the
    // target, so KillAll on the component reaches the fade, and both accessors hold this.
    Tween Fade(float alpha, float seconds) {
        return Tween::Property<float>(
            *this, [this] { return colour.a; },
            [this](float a) {
                colour.a = a;
                colourWrites++;
            },
            alpha, seconds);
    }
};

TEST_F(TweenTargets, TransformTweensLandOnTheirEndValues) {
    Object& parent = world.CreateObject("Parent");
    // A moved, turned and scaled parent makes world and local values differ, so a world tween that
    // wrote local values would miss its end.
    parent.SetPosition({1.0f, 2.0f, 0.0f});
    parent.SetLocalRotation(30.0f);
    parent.SetLocalScale({2.0f, 2.0f, 1.0f});
    Object& child = world.CreateObject("Child", &parent);
    Object& root = world.CreateObject("Root");

    Tween::Move(child, {-3.0f, 4.0f, 0.25f}, 0.3f);
    Tween::Rotate(child, 200.0f, 0.3f);
    Tween::MoveLocal(root, {0.5f, -0.5f, 1.0f}, 0.2f);
    Tween::Scale(root, {2.0f, -1.0f, 1.0f}, 0.4f);
    Tween::RotateLocal(root, -450.0f, 0.4f);
    // 30 frames are 0.5 s, past the longest tween here of 0.4 s.
    Frames(30);
    // World values pass through the parent's transform and are compared with a tolerance; the
    // local ones below must match exactly.
    EXPECT_NEAR(glm::distance(child.Position(), glm::vec3(-3.0f, 4.0f, 0.25f)), 0.0f, 1e-5f);
    // remainder folds the difference into -180 to 180, so 200 and -160 degrees count as the same
    // angle.
    EXPECT_NEAR(std::remainder(child.Rotation() - 200.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_EQ(root.LocalPosition(), glm::vec3(0.5f, -0.5f, 1.0f));
    EXPECT_EQ(root.LocalScale(), glm::vec3(2.0f, -1.0f, 1.0f));
    EXPECT_EQ(root.LocalRotation(), -450.0f);  // The plain difference, not the short way round.

    // One axis at a time: moves of different axes on one object add up.
    root.SetLocalPosition({0.0f, 0.0f, 0.0f});
    Tween::MoveX(root, 3.0f, 0.5f);
    Tween::MoveLocalY(root, -2.0f, 0.25f);
    Tween::MoveZ(root, 1.5f, 0.1f);
    // At 0.25 s the y move has just landed and the z move is over, while x is halfway through its
    // 0.5 s. None of them may overwrite another's axis.
    Frames(15);
    EXPECT_GT(root.Position().x, 0.5f);
    EXPECT_LT(root.Position().x, 3.0f);
    EXPECT_EQ(root.Position().y, -2.0f);
    Frames(15);
    EXPECT_EQ(root.Position(), glm::vec3(3.0f, -2.0f, 1.5f));
}

TEST_F(TweenTargets, AJumpArcsAboveTheStraightPathAndLands) {
    Object& coin = world.CreateObject("Coin");
    coin.SetPosition({0.0f, 1.0f, 0.0f});
    Tween::Jump(coin, {4.0f, 1.0f, 0.0f}, 2.0f, 1, 1.0f).Ease(Ease::Linear);
    // Halfway with a linear ease: x is 2, and y is the path's 1 plus the full hop height of 2.
    Frames(30);
    EXPECT_NEAR(coin.Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(coin.Position().y, 3.0f, 1e-4f);
    Frames(30);
    EXPECT_EQ(coin.Position(), glm::vec3(4.0f, 1.0f, 0.0f));

    // Two hops touch the path halfway and peak at each quarter.
    Tween::Jump(coin, {0.0f, 0.0f, 0.0f}, 1.0f, 2, 1.0f).Ease(Ease::Linear);
    Frames(15);
    // A quarter of the way the straight path from y 1 to 0 is at 0.75, and the first of the two
    // hops is at its peak of 1.
    EXPECT_NEAR(coin.Position().y, 0.75f + 1.0f, 1e-4f);
    Frames(15);
    // Between the hops the height is zero, so only the path's 0.5 is left.
    EXPECT_NEAR(coin.Position().y, 0.5f, 1e-4f);
    Frames(30);
    EXPECT_EQ(coin.Position(), glm::vec3(0.0f));
}

TEST_F(TweenTargets, AShakeStaysWithinItsStrengthFadesAndSettlesBackExactly) {
    Object& image = world.CreateObject("Image");
    const glm::vec3 home{1.5f, -0.25f, 0.5f};
    image.SetLocalPosition(home);
    image.SetLocalRotation(10.0f);
    int completes = 0;
    Tween::ShakePosition(image, 1.0f, 0.5f, {.vibrato = 20.0f, .randomness = 90.0f, .fadeOut = true}).OnComplete([&] {
        completes++;
    });
    Tween::ShakeRotation(image, 1.0f, 15.0f, {.vibrato = 30.0f});
    float earlyPeak = 0.0f, latePeak = 0.0f, anglePeak = 0.0f;
    // Stops at frame 59, one short of the 1 s length, so every sample is taken while both shakes
    // still run.
    for (int frame = 1; frame < 60; ++frame) {
        Frames(1);
        const glm::vec3 offset = image.LocalPosition() - home;
        // A position shake moves x and y only; depth must not change, not even by rounding.
        ASSERT_EQ(offset.z, 0.0f);
        ASSERT_LE(glm::length(offset), 0.5f + 1e-5f);
        ASSERT_LE(std::abs(image.LocalRotation() - 10.0f), 15.0f + 1e-4f);
        // Compares the peak of the first 14 frames with that of the last 14 to see the fade.
        if (frame < 15) {
            earlyPeak = std::max(earlyPeak, glm::length(offset));
        } else if (frame > 45) {
            latePeak = std::max(latePeak, glm::length(offset));
        }
        anglePeak = std::max(anglePeak, std::abs(image.LocalRotation() - 10.0f));
    }
    EXPECT_GT(earlyPeak, 0.2f);
    EXPECT_LT(latePeak, earlyPeak * 0.5f);
    EXPECT_GT(anglePeak, 5.0f);
    Frames(1);
    // Exact equality matters: a small remainder would add up over repeated shakes and let the
    // object drift.
    EXPECT_EQ(image.LocalPosition(), home);
    EXPECT_EQ(image.LocalRotation(), 10.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTargets, AShakeWithNoRandomnessSwingsAlongOneLine) {
    Object& image = world.CreateObject("Image");
    // Without fading the swings stay large to the end, which leaves enough samples for the
    // direction check.
    Tween::ShakePosition(image, 1.0f, 1.0f, {.vibrato = 10.0f, .randomness = 0.0f, .fadeOut = false});
    std::vector<glm::vec3> offsets;
    for (int frame = 0; frame < 59; ++frame) {
        Frames(1);
        // Offsets near the middle of a swing are skipped: their direction is unreliable, and a
        // zero vector cannot be normalized.
        if (glm::length(image.LocalPosition()) > 0.1f) {
            offsets.push_back(glm::normalize(image.LocalPosition()));
        }
    }
    ASSERT_GT(offsets.size(), 20u);
    for (const glm::vec3& direction : offsets) {
        // The dot product is 1 on one side of the line and -1 on the other, hence the absolute
        // value.
        EXPECT_NEAR(std::abs(glm::dot(direction, offsets.front())), 1.0f, 1e-4f);
    }
}

TEST_F(TweenTargets, ShakesDrawOnTheCosmeticRandomSourceOnly) {
    // Two worlds made alike, of which only one runs a shake. Had the shake drawn from the world's
    // own random source, the next numbers of the two would differ, and cosmetic effects could
    // change the course of a game.
    World quiet(7);
    World shaken(7);
    shaken.Install<TweenSystem>(shaken);
    Object& image = shaken.CreateObject("Image");
    Tween::ShakePosition(image, 0.5f, 1.0f);
    for (int i = 0; i < 40; ++i) {
        quiet.Tick(kFrame);
        shaken.Tick(kFrame);
    }
    EXPECT_EQ(quiet.GetRandom().Next(), shaken.GetRandom().Next());
}

TEST_F(TweenTargets, PropertiesAreReadWhenTheTweenStartsAndWrittenThroughTheSetter) {
    Object& plate = world.CreateObject("Plate");
    auto& swatch = plate.Add<Swatch>();
    swatch.Fade(0.0f, 0.5f).Delay(0.25).Ease(Ease::Linear);
    Frames(10);
    swatch.colour.a = 0.5f;  // Changed during the delay: the fade starts from here.
    Frames(5);
    // Frame 15 ends the 0.25 s delay. One write so far means that the delay itself wrote nothing
    // and the starting frame wrote once.
    EXPECT_EQ(swatch.colourWrites, 1);
    Frames(15);
    // Half of the 30-frame fade from 0.5 to 0 gives 0.25; starting from the original 1 it would be
    // 0.5.
    EXPECT_NEAR(swatch.colour.a, 0.25f, 1e-5f);
    Frames(15);
    EXPECT_EQ(swatch.colour.a, 0.0f);

    // A colour as a whole, and a shake of an anchored position.
    Tween::Property<glm::vec4>(
        swatch, [&] { return swatch.colour; }, [&](glm::vec4 c) { swatch.colour = c; }, {0.2f, 0.4f, 0.6f, 1.0f}, 0.3f);
    // Set before the shake is made, as this is the value it must return to.
    swatch.anchored = {45.0f, 45.0f};
    Tween::Shake<glm::vec2>(
        swatch, [&] { return swatch.anchored; }, [&](glm::vec2 p) { swatch.anchored = p; }, 0.5f, 25.0f,
        {.vibrato = 200.0f});
    Frames(10);
    EXPECT_NE(swatch.anchored, glm::vec2(45.0f, 45.0f));
    EXPECT_LE(glm::distance(swatch.anchored, glm::vec2(45.0f, 45.0f)), 25.0f + 1e-3f);
    // Frame 30 is the end of the 0.5 s shake; the 0.3 s colour tween landed at frame 18.
    Frames(20);
    EXPECT_EQ(swatch.colour, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(swatch.anchored, glm::vec2(45.0f, 45.0f));

    // KillAll on the component stops its property tweens and leaves the object's own alone.
    Tween::Scale(plate, 3.0f, 0.5f);
    // The fade has the component as its target and the scale has the object, which is what KillAll
    // tells apart below.
    swatch.Fade(1.0f, 0.5f);
    Frames(5);
    Tween::KillAll(swatch);
    const float alpha = swatch.colour.a;
    Frames(30);
    EXPECT_EQ(swatch.colour.a, alpha);
    EXPECT_EQ(plate.LocalScale(), glm::vec3(3.0f));
}

}  // namespace
