/*
 * Checks camera shake, spinning objects, afterimage trails and the fitting of cameras and canvases
 * to the screen, by stepping a started game and reading the resulting state. Expected values are
 * worked out from a frame of a sixtieth of a second, so a changed step would shift them. Several
 * tests step one frame after adding a component and before using it. The screen test also installs
 * a renderer on a recording device, and has to shut the world down itself.
 */
#include <gtest/gtest.h>

#include "core/camera_resolution.h"
#include "core/camera_shake.h"
#include "core/motion_trail.h"
#include "core/rotate_object.h"
#include "core_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/recording_device.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"

namespace {

class VisualHelpers : public testing_game::CoreFixture {
protected:
    void SetUp() override { StartGame(); }
};

TEST_F(VisualHelpers, AWeakerShakeWaitsForTheStrongerOneToEnd) {
    engine::Object& cameraObject = world.CreateObject("Main Camera");
    auto& camera = cameraObject.Add<engine::Camera>();
    auto& shake = world.CreateObject("SceneManager").Add<core::CCameraShake>();
    Frames(1);
    shake.StartingShake(0.08f, 1.2f, 2.0f);
    Frames(1);
    EXPECT_EQ(camera.AmplitudeGain(), 1.2f);
    // Longer but weaker, 0.8 against 1.2, so it is refused: the time left is still the first
    // shake's, less one frame.
    shake.StartingShake(0.5f, 0.8f, 9.0f);
    EXPECT_EQ(shake.ShakeElapsedTime, 0.08f - 1.0f / 60.0f) << "a weaker shake took over";
    shake.StartingShake(0.1f, 1.5f, 4.0f);
    Frames(1);
    EXPECT_EQ(camera.AmplitudeGain(), 1.5f);
    EXPECT_EQ(camera.FrequencyGain(), 4.0f);
    // The 0.1 second shake lasts about six frames, so ten see it out. A gain of 0 also shows that
    // the refused half-second shake was dropped and not queued, as it would still be running now.
    Frames(10);
    EXPECT_EQ(camera.AmplitudeGain(), 0.0f);
    EXPECT_EQ(camera.FrequencyGain(), 4.0f) << "the frequency keeps its last value";
    shake.StartingShake(0.05f, 0.8f, 2.0f);
    Frames(1);
    EXPECT_EQ(camera.AmplitudeGain(), 0.8f) << "after the end any shake is taken";
}

TEST_F(VisualHelpers, ASpinStartsAgainFromNothingAtAFullTurn) {
    engine::Object& fan = world.CreateObject("Fan");
    auto& spin = fan.Add<core::CRotateObject>();
    // The spin turns 3 degrees a frame, so 119 frames give 357 and the next one completes the
    // circle.
    Frames(119);
    EXPECT_NEAR(fan.LocalRotation(), 357.0f, 1e-3f);
    Frames(1);
    EXPECT_EQ(fan.LocalRotation(), 0.0f);
    Frames(10);
    fan.SetActive(false);
    // Ten frames had turned it by 30 degrees; deactivating clears both the stored angle and the
    // object's rotation, with no frame in between.
    EXPECT_EQ(spin.fAngle, 0.0f);
    EXPECT_EQ(fan.LocalRotation(), 0.0f);
}

TEST_F(VisualHelpers, AfterimagesArePlacedEveryFewFramesAndTheOldestIsReused) {
    engine::Object& owner = world.CreateObject("Bat");
    // The mirroring sits on the owner while the trail is on its child, so an afterimage that
    // copied only the child's local scale would face the wrong way.
    owner.SetLocalScale({-1.0f, 1.0f, 1.0f});
    engine::Object& figure = world.CreateObject("Figure", &owner);
    figure.Add<engine::SpriteRenderer>().SetSortingOrder(5);
    auto& trail = figure.Add<core::CMotionTrail>();
    trail.nTrailSize = 4;
    trail.nSpace = 2;
    Frames(1);
    trail.bIsMotionTrailStart = true;
    std::vector<std::size_t> madeAt;
    for (int frame = 1; frame <= 15; ++frame) {
        // Moving the owner to x = frame number before each step lets an afterimage's position tell
        // in which frame it was placed.
        owner.SetPosition({static_cast<float>(frame), 0.0f, 0.0f});
        Frames(1);
        madeAt.push_back(trail.trailMotionList.size());
    }
    // One every third frame: 5 placements in 15 frames, the fifth on the oldest.
    EXPECT_EQ(madeAt, (std::vector<std::size_t>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4}));
    engine::Object* oldest = trail.trailMotionList[0].Get();
    EXPECT_EQ(oldest->Position().x, 15.0f) << "the fifth placement moved the oldest";
    // Placements fall in frames 3, 6, 9, 12 and 15. The list is full at four, so the fifth moves
    // entry 0 to x = 15 and leaves entry 1 at 6.
    EXPECT_EQ(trail.trailMotionList[1]->Position().x, 6.0f);
    EXPECT_EQ(oldest->LocalScale().x, -1.0f) << "mirrored as the owner";
    auto* image = oldest->Get<engine::SpriteRenderer>();
    // One below the figure's 5, so the afterimages are drawn behind it.
    EXPECT_EQ(image->SortingOrder(), 4);
    EXPECT_FLOAT_EQ(image->Color().a, (100.0f / 255.0f) / 4.0f);

    trail.bIsMotionTrailStart = false;
    Frames(1);
    for (const auto& afterimage : trail.trailMotionList) {
        EXPECT_FALSE(afterimage->ActiveSelf());
    }
    // Switched on again they show one at a time; disabling the trail hides them at once.
    trail.bIsMotionTrailStart = true;
    // Three frames make one placement. It goes to entry 1, since the turn carries on after entry 0
    // instead of starting over.
    Frames(3);
    EXPECT_TRUE(trail.trailMotionList[1]->ActiveSelf());
    EXPECT_FALSE(trail.trailMotionList[2]->ActiveSelf());
    trail.SetEnabled(false);
    // No frame is stepped after disabling, so the hiding has to happen within the call.
    EXPECT_FALSE(trail.trailMotionList[1]->ActiveSelf());
}

TEST_F(VisualHelpers, ATrailWhoseAfterimagesWereTakenMakesNewOnes) {
    engine::Object& owner = world.CreateObject("Bat", nullptr, engine::Lifetime::Surviving);
    engine::Object& figure = world.CreateObject("Figure", &owner);
    figure.Add<engine::SpriteRenderer>();
    auto& trail = figure.Add<core::CMotionTrail>();
    // No frames are skipped between placements, so four frames fill four entries.
    trail.nSpace = 0;
    Frames(1);
    trail.bIsMotionTrailStart = true;
    Frames(4);
    ASSERT_EQ(trail.trailMotionList.size(), 4u);
    EXPECT_EQ(trail.trailMotionList[0]->GetLifetime(), engine::Lifetime::Surviving) << "they live as the owner";
    trail.trailMotionList[0]->Destroy();
    trail.trailMotionList[2]->Destroy();
    // The next three placements fall on entries 0, 1 and 2, which covers both destroyed ones. The
    // size staying at 4 shows that they are replaced in place, not appended.
    Frames(3);
    EXPECT_EQ(trail.trailMotionList.size(), 4u);
    for (const auto& afterimage : trail.trailMotionList) {
        EXPECT_TRUE(afterimage);
    }
}

TEST_F(VisualHelpers, TheLayoutIsFittedToAPortraitColumnOnAWideScreen) {
    // The width is 1280 times the aspect ratio: 1280 * 0.5625 = 720 and 1280 * 0.75 = 960.
    EXPECT_EQ(core::CCameraResolution::ReferenceWidth(1080.0f / 1920.0f), 720.0f);
    EXPECT_FLOAT_EQ(core::CCameraResolution::ReferenceWidth(1440.0f / 1920.0f), 960.0f);

    engine::RecordingDevice device;
    auto& renderer = world.Install<engine::Renderer>(world, device);
    renderer.SetScreenSize(1440, 1920);
    // Created inactive so that the camera is already attached when activation first runs the
    // fitting component; the canvas below is built in the same order.
    engine::Object& cameraObject = world.CreateInactive("UI Camera");
    auto& camera = cameraObject.Add<engine::Camera>();
    cameraObject.Add<core::CCameraResolution>();
    cameraObject.SetActive(true);
    // A 1080 wide column in a 1440 wide window takes 0.75 of it, leaving 0.125 on each side.
    EXPECT_EQ(camera.EffectiveViewport(), glm::vec4(0.125f, 0.0f, 0.75f, 1.0f));

    engine::Object& loose = world.CreateInactive("Canvas");
    auto& looseCanvas = loose.Add<engine::Canvas>();
    loose.Add<core::CCameraResolution>();
    loose.SetActive(true);
    EXPECT_FLOAT_EQ(looseCanvas.ReferenceWidth(), 960.0f) << "the whole wide window";
    EXPECT_FLOAT_EQ(core::CPopupManager::Instance(world).Canvas()->Get<engine::Canvas>()->ReferenceWidth(), 720.0f)
        << "the popup canvas covers the camera's column";
    renderer.SetScreenSize(1080, 1920);
    // The new screen size is picked up during a frame, so one has to pass before the checks.
    Frames(1);
    EXPECT_EQ(camera.EffectiveViewport(), glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(looseCanvas.ReferenceWidth(), 720.0f);
    world.Shutdown();  // Before the device goes.
}

}  // namespace
