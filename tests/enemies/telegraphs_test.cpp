/*
 * Drives the warning shapes enemies show before they strike: particle strips, flashing lines,
 * filling circles and fading ink blots. The fixture writes small JSON templates and only then
 * starts the game, so the effect manager can build its objects from them. A test takes an effect
 * from the pool, sets it going, steps the world in sixtieths of a second and reads back alpha,
 * points, scale or hits. Since a finished effect returns to the pool and is handed out again, many
 * checks are about what one use leaves behind for the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "attack_fixture.h"
#include "enemies/danger_area.h"
#include "enemies/danger_effect.h"
#include "enemies/danger_line.h"
#include "enemies/ranged_object_manager.h"
#include "enemies/screen_ink.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

using core::CEffectManager;
using enemies::CDangerArea;
using testing_attacks::CCountingHealth;

namespace {

// The component finds its particle system by the child's name, so "Band" must read the same in
// both places.
constexpr const char* kStrip = R"({ "components": [ { "type": "CDangerArea", "myType": 1, "myChild": "Band" } ],
    "children": [ { "name": "Band", "components": [ { "type": "ParticleSystem", "playOnShow": false } ] } ] })";

// Holds the templates shared by all tests here; the line tests extend it with an enemy of their
// own.
class Telegraphs : public testing_attacks::AttackRoom {
protected:
    void SetUp() override {
        WriteAsset("Prefabs/Effects/FX_DangerArea.json", kStrip);
        WriteAsset(
            "Prefabs/Effects/Circle.json",
            R"({ "components": [ { "type": "SpriteRenderer" }, { "type": "CircleCollider", "radius": 0.5, "trigger": true },
                                        { "type": "CDangerEffect" } ],
                        "children": [ { "name": "InCircle", "components": [ { "type": "SpriteRenderer" } ] } ] })");
        WriteAsset("Prefabs/Effects/FX_ScreenInk.json",
                   R"({ "components": [ { "type": "RectTransform", "sizeDelta": [320, 320] }, { "type": "Image" },
                                        { "type": "CScreenInk" } ] })");
        // This strip is nested in an enemy's template and starts inactive, unlike the pooled ones,
        // which the effect manager hands out.
        WriteAsset(
            "Prefabs/Sample/Lurker.json",
            R"({ "children": [ { "template": "Prefabs/Effects/FX_DangerArea", "name": "OwnStrip", "active": false } ] })");
        StartGame();
    }
    CEffectManager& Effects() { return CEffectManager::Instance(world); }
    // Takes a strip from the effect manager. Once a strip has ended, the next call can return the
    // same object, so an older reference may then point at a strip in its second use.
    CDangerArea& Strip() {
        engine::Object* object = Effects().GetEffect("FX_DangerArea", {0, 0, 0});
        EXPECT_NE(object, nullptr);
        return *object->Get<CDangerArea>();
    }
    /// The strip's alpha between its ends.
    static float Alpha(const CDangerArea& strip) { return strip.myChild->alphaOverLife.At(0.5f); }
};

TEST_F(Telegraphs, AStripHoldsThenFadesOverItsLastThirdOfASecondAndFiresOnTime) {
    struct Case {
        float duration;
        int fullFrames;  // frames it is still fully shown
    };
    // The fade takes a third of a second, about 20 frames. A strip of 1.5 s lasts 90 frames and so
    // starts fading near frame 70; one of 0.2 s is shorter than the fade and has no full frames at
    // all.
    for (const Case c : {Case{1.5f, 71}, Case{0.2f, 0}}) {
        CDangerArea& strip = Strip();
        double firedAt = -1;
        const double start = Now();
        strip.Set(
            5.0f, c.duration, [&] { firedAt = Now(); }, 2.0f);
        engine::ParticleSystem& band = *strip.myChild;
        EXPECT_FLOAT_EQ(band.startSize.x, 2.0f);
        EXPECT_FLOAT_EQ(band.startSpeed.x, 4.0f);
        // Length 5 at speed 4 gives a lifetime of 5 / 4 = 1.25 s, so a piece dies just as it
        // reaches the far end.
        EXPECT_FLOAT_EQ(band.startLifetime.x, 1.25f) << "each piece travels exactly the length";
        EXPECT_FLOAT_EQ(band.rate, 3.0f);
        EXPECT_GT(band.ParticleCount(), 2) << "shown at full length from the start";

        Frames(c.fullFrames);
        EXPECT_FLOAT_EQ(Alpha(strip), 1.0f) << c.duration;
        Frames(3);
        EXPECT_LT(Alpha(strip), 1.0f) << c.duration;
        EXPECT_GT(Alpha(strip), 0.0f) << c.duration;
        // Runs out what is left plus two spare frames. For 1.5 s, 74 frames have passed, 16 remain
        // and 18 are run; for 0.2 s, 3 have passed, 9 remain and 11 are run.
        Frames(static_cast<int>(std::lround((c.duration - (c.fullFrames + 3) / 60.0) * 60)) + 2);
        EXPECT_NEAR(firedAt - start, c.duration, 1.0 / 60 + 1e-6) << c.duration;
        EXPECT_FALSE(strip.GetObject().ActiveSelf()) << c.duration;
        EXPECT_FLOAT_EQ(Alpha(strip), 1.0f) << "back at full strength for its next use";
    }
    // Two uses leave one pooled strip, so the second case reused the first one's object.
    EXPECT_EQ(PooledEffects("FX_DangerArea"), 1);
}

TEST_F(Telegraphs, AStripEndedEarlyFiresNothingAndComesBackAtFullStrength) {
    CDangerArea& strip = Strip();
    bool fired = false;
    strip.Set(
        4.0f, 0.5f, [&] { fired = true; }, 1.0f);
    // Half a second is 30 frames with the fade covering about the last 20, so frame 24 is well
    // inside it.
    Frames(24);
    ASSERT_LT(Alpha(strip), 1.0f) << "mid-fade";
    strip.GetObject().SetActive(false);  // the room is left
    Frames(60);
    EXPECT_FALSE(fired);
    EXPECT_EQ(PooledEffects("FX_DangerArea"), 1);

    CDangerArea& again = Strip();
    // The rest of the test depends on getting the same object back; a new strip could not show
    // anything left over from the first use.
    ASSERT_EQ(&again, &strip);
    again.Set(4.0f, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(Alpha(again), 1.0f);
    Frames(10);
    again.GetObject().SetActive(false);
    CDangerArea& third = Strip();
    third.Set(4.0f, 1.0f, 1.0f);
    // The second use had 20 of its 30 frames left when it was hidden. Were its ending still
    // pending, it would close this strip at frame 20, so the check waits until frame 30, half way
    // through the new second.
    Frames(30);
    EXPECT_TRUE(third.GetObject().ActiveSelf()) << "the first use's fade does not end a later one";
}

TEST_F(Telegraphs, AStripBuiltIntoAnEnemyHidesWhenItEndsAndStaysOutOfThePool) {
    engine::Object* lurker = world.GetTemplates().Copy(world, "Prefabs/Sample/Lurker");
    ASSERT_NE(lurker, nullptr);
    engine::Object* own = lurker->Find("OwnStrip");
    ASSERT_NE(own, nullptr);
    own->SetActive(true);
    CDangerArea& strip = *own->Get<CDangerArea>();
    EXPECT_TRUE(strip.bOwnedByTemplate);
    int fired = 0;
    strip.Set(
        5.0f, 0.2f, [&] { ++fired; }, 1.0f);
    // 0.2 s is 12 frames; three more leave room for the ending.
    Frames(15);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(own->ActiveSelf());
    EXPECT_EQ(own->Parent(), lurker);
    EXPECT_EQ(PooledEffects("FX_DangerArea"), 0);
    EXPECT_NE(Strip().GetObject().Parent(), lurker) << "the pool makes its own";
}

TEST_F(Telegraphs, StripsAreMadeAheadWhenTheProjectilesManagerStarts) {
    enemies::CRangedObjectManager::Instance(world);
    // Counted before a strip is taken, since the check below compares against this number.
    const int ahead = PooledEffects("FX_DangerArea");
    EXPECT_GE(ahead, 8);
    Strip();
    EXPECT_EQ(PooledEffects("FX_DangerArea"), ahead - 1) << "taken from those, not copied";
}

// Adds an enemy at the origin whose "Line" child sits half a unit up and carries the renderer.
class Lines : public Telegraphs {
protected:
    void SetUp() override {
        Telegraphs::SetUp();
        // The enemy stays inactive until its child and components are in place, so activation
        // finds it complete. The renderer is read from the component only after Init.
        engine::Object& enemy = world.CreateInactive("Octopus");
        engine::Object& line = world.CreateObject("Line", &enemy);
        line.SetLocalPosition({0, 0.5f, 0});
        line.Add<engine::LineRenderer>();
        danger = &enemy.Add<enemies::CDangerLine>();
        enemy.SetActive(true);
        danger->Init();
        renderer = danger->dangerLine.Get();
    }
    enemies::CDangerLine* danger = nullptr;
    engine::LineRenderer* renderer = nullptr;
};

TEST_F(Lines, ALineRunsToTheFirstWallTowardTheTargetOrToTheTarget) {
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SortingLayer(), *world.Get<engine::Renderer>().Layers().Find("Floor"));
    MakePlayer({10, 0.5f});
    // The block is centred on 6.5 and its near face is at 6, which is where the line must stop.
    engine::Object& wall = MakeBlock("Wall", {6.5f, 0.5f});
    Frames(1);

    const glm::vec3 dir = danger->SetLine();
    EXPECT_NEAR(dir.x, 1.0f, 1e-5f);
    ASSERT_EQ(renderer->PointCount(), 2);
    EXPECT_EQ(renderer->Points()[0], glm::vec3(0, 0.5f, 0));
    EXPECT_NEAR(renderer->Points()[1].x, 6.0f, 1e-3f) << "the wall's face";

    // A frame is run after hiding the wall, before the line is cast again.
    wall.SetActive(false);
    Frames(1);
    danger->SetLine({0, 2, 0});
    EXPECT_EQ(renderer->Points()[0], glm::vec3(0, 2, 0));
    EXPECT_NEAR(renderer->Points()[1].x, 10.0f, 1e-4f) << "nothing between: the target";

    danger->SetLineToDirection(3.0f, {0, 2, 0});
    // The end is the child's height of 0.5 plus 3. The direction has length 2 and counts only as a
    // direction; used as it is, it would give 6.5.
    EXPECT_NEAR(renderer->Points()[1].y, 3.5f, 1e-5f);
    danger->EndLine();
    EXPECT_EQ(renderer->PointCount(), 0);
}

TEST_F(Lines, ALineFlashesRedAndWhiteAndAHiddenEnemyKeepsItsLastColour) {
    MakePlayer({0, 5});
    danger->SetLineToPlayer();
    const glm::vec4 red = renderer->StartColor();
    std::vector<bool> white;
    // The colour is sampled before each step, so entry 0 is the colour at the moment the line is
    // set.
    for (int i = 0; i < 24; ++i) {
        white.push_back(renderer->StartColor() == glm::vec4(1.0f));
        EXPECT_EQ(renderer->StartColor(), renderer->EndColor());
        Frames(1);
    }
    // Five frames red, then five white, over and over.
    const std::vector<bool> expected = {false, false, false, false, false, true,  true,  true,
                                        true,  true,  false, false, false, false, false, true,
                                        true,  true,  true,  true,  false, false, false, false};
    EXPECT_EQ(white, expected);
    EXPECT_NE(red, glm::vec4(1.0f));

    // Calling it again starts the pattern over: seven frames later it is white, whereas the old
    // pattern would be at frame 31, which is red.
    danger->FlashDangerLineMethod();
    Frames(7);
    ASSERT_EQ(renderer->StartColor(), glm::vec4(1.0f));
    danger->GetObject().SetActive(false);
    danger->GetObject().SetActive(true);
    // If activation started a new flash, frame 20 would be red.
    Frames(20);
    EXPECT_EQ(renderer->StartColor(), glm::vec4(1.0f)) << "stopped mid-flash, it keeps the white";
}

TEST_F(Telegraphs, ACircleFillsItsRingInOneOverItsSpeedAndHurtsOnce) {
    CCountingHealth& player = MakePlayer({4, 4}, 2);
    engine::Object* object = Effects().GetEffect("Circle", {0, 0, 0});
    ASSERT_NE(object, nullptr);
    auto& circle = *object->Get<enemies::CDangerEffect>();
    engine::Object& disc = *object->Child(0);
    circle.SetDamage(12.7f, 5);
    circle.OnDangerEffect(2.0f, {4, 4, 0}, {2, 2, 1});
    EXPECT_EQ(object->LocalScale(), glm::vec3(2, 2, 1));
    EXPECT_EQ(circle.GetPlayerPoint(), glm::vec3(4, 4, 0));
    // At speed 2 the disc needs 1 / 2 s, or 30 frames. Frame 27 is just short of full and frame 31
    // just past it.
    Frames(27);
    EXPECT_LT(disc.LocalScale().x, 1.0f);
    EXPECT_GT(disc.LocalScale().x, 0.9f);
    Frames(4);
    EXPECT_EQ(disc.LocalScale(), glm::vec3(1.0f)) << "full in half a second";
    EXPECT_EQ(player.hits, std::vector<float>({12})) << "once, cut to a whole number";

    // The first circle is still out, so the manager must supply a second object. It gets no
    // SetDamage call, though it lies on the player.
    engine::Object* picture = Effects().GetEffect("Circle", {4, 4, 0});
    ASSERT_NE(picture, object);
    Frames(5);
    EXPECT_EQ(player.hits.size(), 1u) << "a circle without damage never hurts";
    picture->Get<enemies::CDangerEffect>()->PushEffect();

    circle.PushEffect();
    EXPECT_FALSE(object->ActiveSelf());
    // Both the ring and its disc go back to their stored scales, or the next use would begin
    // enlarged or already filled.
    EXPECT_EQ(object->LocalScale(), circle.defaultScale);
    EXPECT_EQ(disc.LocalScale(), circle.inCircleDefaultScale);
    EXPECT_EQ(PooledEffects("Circle"), 2);
}

TEST_F(Telegraphs, AnInkBlotFadesOutInAboutThreeSecondsAndGoesBackToThePool) {
    engine::Object& canvas = world.CreateObject("Canvas_UI");
    canvas.Add<engine::RectTransform>();
    canvas.Add<engine::Canvas>();
    engine::Object* blot = Effects().GetEffect("FX_ScreenInk", {0, 0, 0}, &canvas);
    ASSERT_NE(blot, nullptr);
    auto& image = *blot->Get<engine::UiImage>();
    EXPECT_EQ(image.Alpha(), 1.0f);
    Frames(90);
    // Alpha drops by 0.33 a second, so after 90 frames it is 1 - 0.495 = 0.505. It reaches zero
    // after 1 / 0.33 = 3.03 s, between the two checks that follow, at frames 178 and 184.
    EXPECT_NEAR(image.Alpha(), 1.0f - 0.33f * 1.5f, 0.02f);
    Frames(88);
    EXPECT_TRUE(blot->ActiveSelf()) << "2.97 s";
    Frames(6);
    EXPECT_FALSE(blot->ActiveSelf()) << "3.07 s";
    // While shown, the blot was placed under the canvas; ending moves it back under the effect
    // manager.
    EXPECT_EQ(blot->Parent(), &Effects().GetObject());
    EXPECT_EQ(PooledEffects("FX_ScreenInk"), 1);

    engine::Object* again = Effects().GetEffect("FX_ScreenInk", {0, 0, 0}, &canvas);
    ASSERT_EQ(again, blot);
    EXPECT_EQ(image.Alpha(), 1.0f) << "shown again opaque";
}

}  // namespace
