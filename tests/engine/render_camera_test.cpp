// The camera: mapping between the world, its viewport and the window; the fitted column on wide windows;
// following a target; shaking.

#include <gtest/gtest.h>

#include <cmath>

#include "render_support.h"

using namespace engine;
using render_test::Scene;

namespace {

void ExpectNear(glm::vec2 a, glm::vec2 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

}  // namespace

TEST(CameraMapping, ShowsThirteenUnitsHighOnTheReferenceScreen) {
    Scene scene;
    EXPECT_EQ(scene.renderer->ScreenSize(), glm::ivec2(720, 1280));
    ExpectNear(scene.camera->ViewSize(), {13.0f * 720 / 1280, 13.0f});
    ExpectNear(scene.camera->WorldToScreen({0, 6.5f, 0}), {360, 1280});
    ExpectNear(scene.camera->WorldToViewport({-13.0f * 720 / 1280 / 2, -6.5f, 0}), {0, 0});
}

TEST(CameraMapping, WorldViewportAndScreenRoundTrip) {
    Scene scene;
    scene.camera->GetObject().SetPosition({12.5f, -40.0f, -10.0f});
    scene.camera->SetOrthographicSize(4.0f);
    scene.camera->SetViewport({0.25f, 0.5f, 0.5f, 0.5f});
    scene.renderer->SetScreenSize(1080, 2340);
    for (glm::vec2 world : {glm::vec2(12.5f, -40.0f), glm::vec2(10.0f, -43.5f), glm::vec2(100.0f, 7.25f)}) {
        SCOPED_TRACE(world.x);
        const glm::vec2 viewport = scene.camera->WorldToViewport(glm::vec3(world, 0));
        ExpectNear(glm::vec2(scene.camera->ViewportToWorld(viewport)), world);
        const glm::vec2 screen = scene.camera->WorldToScreen(glm::vec3(world, 0));
        ExpectNear(glm::vec2(scene.camera->ScreenToWorld(screen)), world);
        ExpectNear(scene.camera->ScreenToViewport(screen), viewport);
    }
    // The centre of the view is the centre of the camera's quarter of the window.
    ExpectNear(scene.camera->WorldToScreen({12.5f, -40.0f, 0}), {540, 2340 * 0.75f});
}

TEST(CameraFit, AWideWindowGetsACentredPortraitColumnWithBlackBeside) {
    Scene scene;
    scene.camera->SetFitAspect(kReferenceAspect);
    scene.camera->SetBackgroundColor({0.2f, 0.1f, 0.3f, 1});
    scene.SpriteAt("Wolf", {0, 0, 0}, scene.square);
    struct Case {
        glm::ivec2 screen;
        ScreenRect column;
    };
    const Case cases[] = {
        {{1080, 1920}, {0, 0, 1080, 1920}},  // Exactly 9:16: the whole window.
        {{1440, 1920}, {180, 0, 1080, 1920}},
        {{1080, 2340}, {0, 0, 1080, 2340}},  // Taller than 9:16: left alone.
        {{1920, 1080}, {656, 0, 608, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        scene.renderer->SetScreenSize(c.screen.x, c.screen.y);  // As on a resize: the fit runs again.
        scene.Draw();
        EXPECT_EQ(scene.camera->PixelRectangle(), c.column);
        ASSERT_EQ(scene.device.Draws().size(), 1u);
        EXPECT_EQ(scene.device.Draws()[0].viewport, c.column);
        // The window is cleared black first, then only the column gets the background colour.
        EXPECT_EQ(scene.device.Clears(), 2);
        EXPECT_EQ(scene.device.FrameSize(), c.screen);
        // Still 13 units high in the column.
        EXPECT_NEAR(scene.camera->ViewSize().y, 13.0f, 1e-5f);
    }
    EXPECT_NEAR(scene.camera->EffectiveViewport().z, kReferenceAspect / (1920.0f / 1080), 1e-6f);
}

TEST(CameraFollow, FollowsAsShownThroughTeleportsAndHidingAndStaysWhenTheTargetGoes) {
    Scene scene;
    Object& hero = scene.Make("Hero", {3, 4, 0});
    Camera& camera = *scene.camera;
    camera.GetObject().SetPosition({0, 0, -10});
    camera.SetFollow(&hero);
    camera.SetFollowDamping(0.2f);
    scene.world.Tick(1.0 / 60);
    scene.Draw();
    // The first frame takes the target's place at once, keeping its own depth.
    EXPECT_EQ(camera.GetObject().Position(), glm::vec3(3, 4, -10));

    // Small steps glide with the damping, and follow where the target is shown.
    hero.SetPosition({3.5f, 4, 0});
    hero.SetDrawOffset({-0.25f, 0, 0});
    scene.world.Tick(1.0 / 60);
    scene.Draw();
    const float glided = camera.GetObject().Position().x;
    EXPECT_GT(glided, 3.0f);
    EXPECT_LT(glided, 3.25f);

    // A teleport across the map cuts straight there.
    hero.SetDrawOffset({0, 0, 0});
    hero.SetPosition({40, -20, 0});
    scene.world.Tick(1.0 / 60);
    scene.Draw();
    EXPECT_EQ(glm::vec2(camera.GetObject().Position()), glm::vec2(40, -20));

    // Hidden, the target is still followed; gone, the camera stays where it was.
    hero.SetActive(false);
    hero.SetPosition({41, -20, 0});
    for (int i = 0; i < 120; ++i) {
        scene.world.Tick(1.0 / 60);
        scene.Draw();
    }
    EXPECT_NEAR(camera.GetObject().Position().x, 41.0f, 1e-3f);
    hero.Destroy();
    scene.world.Tick(1.0 / 60);
    scene.Draw();
    EXPECT_EQ(camera.Follow(), nullptr);
    EXPECT_NEAR(camera.GetObject().Position().x, 41.0f, 1e-3f);
}

TEST(CameraShake, NoiseMovesTheViewByTheGainsAndStopsAtZero) {
    Scene scene;
    Camera& camera = *scene.camera;
    float largest = 0.0f;
    glm::vec2 last = camera.ViewCentre();
    int changes = 0;
    camera.SetNoiseGains(2.0f, 2.0f);
    for (int i = 0; i < 60; ++i) {
        scene.world.Tick(1.0 / 60);
        scene.Draw();
        const glm::vec2 offset = camera.NoiseOffset();
        largest = std::max(largest, std::max(std::abs(offset.x), std::abs(offset.y)));
        changes += offset != last ? 1 : 0;
        last = offset;
        // What is drawn and what the mapping says agree, shake included.
        EXPECT_NEAR(camera.WorldToViewport(glm::vec3(camera.ViewCentre(), 0)).x, 0.5f, 1e-5f);
    }
    EXPECT_EQ(changes, 60);
    EXPECT_GT(largest, 0.02f);
    EXPECT_LE(largest, 2.0f * 0.05f);
    // Game time stands still: so does the shake.
    scene.world.GetTime().SetScale(0.0f);
    scene.world.Tick(1.0 / 60);
    scene.Draw();
    EXPECT_EQ(camera.NoiseOffset(), last);
    scene.world.GetTime().SetScale(1.0f);
    camera.SetAmplitudeGain(0.0f);
    scene.world.Tick(1.0 / 60);
    scene.Draw();
    EXPECT_EQ(camera.NoiseOffset(), glm::vec2(0.0f));
    EXPECT_EQ(camera.ViewCentre(), glm::vec2(camera.GetObject().Position()));
}
