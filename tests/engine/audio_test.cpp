/*
 * Plays a half-second clip through Voice components in a world whose AudioSystem gets no device,
 * so the clock alone moves playback on. The fixture owns the world and the clip, and its Run ticks
 * the world at sixty frames a second between a test's calls.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"

using namespace engine;

namespace {

struct AudioFixture : ::testing::Test {
    World world;
    AudioSystem& audio = world.Install<AudioSystem>(world, nullptr);
    std::shared_ptr<AudioClip> clip = [] {
        auto c = std::make_shared<AudioClip>();
        c->path = "Sound/SE_Test";
        c->length = 0.5;
        return c;
    }();
    void Run(double seconds) {
        // The small margin absorbs rounding in the summed t, which could otherwise add a tick:
        // 0.45 gives 27 ticks and 0.1 gives 6.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60)
            world.Tick(1.0 / 60);
    }
};

TEST_F(AudioFixture, PlayingIsTrueAtOnceAndFalseAfterTheClipWithoutADevice) {
    auto& voice = world.CreateObject("Voice").Add<Voice>();
    voice.SetClip(clip);
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    Run(0.45);
    EXPECT_TRUE(voice.IsPlaying());
    // 33 ticks in all make 0.55 seconds, just past the clip's 0.5.
    Run(0.1);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioFixture, LoopPauseSeekAndLoudVolumes) {
    auto& voice = world.CreateObject("Voice").Add<Voice>();
    voice.SetClip(clip);
    voice.SetLoop(true);
    voice.SetVolume(1.5f);
    EXPECT_FLOAT_EQ(voice.Volume(), 1.5f) << "volumes above 1 are kept as set";
    voice.Play();
    Run(2.0);
    EXPECT_TRUE(voice.IsPlaying());
    voice.Pause();
    const double at = voice.Position();
    Run(1.0);
    EXPECT_DOUBLE_EQ(voice.Position(), at);
    voice.UnPause();
    voice.Seek(0.25);
    EXPECT_DOUBLE_EQ(voice.Position(), 0.25);
    // From 0.25, a tenth of a second of real time leads to about 0.35.
    world.GetTime().SetScale(0.0f);
    Run(0.1);
    EXPECT_GT(voice.Position(), 0.3) << "sound keeps real time during a pause of play";
}

TEST_F(AudioFixture, HidingTheVoiceStopsIt) {
    Object& object = world.CreateObject("Voice");
    auto& voice = object.Add<Voice>();
    voice.SetClip(clip);
    voice.Play();
    object.SetActive(false);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(audio.PlayingCount(), 0);
}

}  // namespace
