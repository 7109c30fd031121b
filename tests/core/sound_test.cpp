/*
 * Checks how the sound manager hands out effect voices, applies volumes and mutes, and stores the
 * settings per user. Clips of 1 s are put straight into the resources, so frame counts decide
 * which voices are still playing. Each clip path has its own list of voices, reused when idle and
 * extended when all are busy. Settings are read after sign-in from the user's Setting.es3, and
 * either all four keys are taken or the defaults are written.
 */
#include <gtest/gtest.h>

#include "core/sound.h"
#include "core/sound_manager.h"
#include "core_fixture.h"
#include "engine/log.h"

using core::CSound;
using core::CSoundManager;

namespace {

class Sounds : public testing_game::CoreFixture {
protected:
    void SetUp() override {
        engine::AddSoundResources(resources);
        for (const char* path : {"Sound/SE_Hit", "Sound/BGM_Lobby"}) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->path = path;
            clip->length = 1.0;
            resources.Put("sound", path, clip);
        }
        StartGame();
    }
    CSoundManager& Manager() { return CSoundManager::Instance(world); }
    // The folder name must equal the id set in SignIn, or the tests would look at a different file
    // from the manager's.
    engine::SaveFile Settings() { return saves.File("user-1", "Setting.es3"); }
    void SignIn() {
        core::Game::Of(world).SetUserId("user-1");
        Frames(1);
    }
};

TEST_F(Sounds, AThirdRequestInOneMomentRestartsTheSecondVoice) {
    CSound* a = Manager().PlayEffectSound("Sound/SE_Hit");
    CSound* b = Manager().PlayEffectSound("Sound/SE_Hit", 1.5f);
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(a->Volume(), 0.7f);
    // The requested volume is scaled by 0.7 and not clamped: 1.5 * 0.7 = 1.05.
    EXPECT_FLOAT_EQ(b->Volume(), 1.05f) << "louder than 1 is passed on";
    EXPECT_EQ(Manager().PlayEffectSound("Sound/SE_Hit"), b);
    EXPECT_EQ(Manager().EffectVoices("Sound/SE_Hit").size(), 2u);
    EXPECT_EQ(a->GetObject().Name(), "EffectSound");

    // Past the first 0.1 s a playing voice no longer counts; with no idle voice a new one is made.
    Frames(12);
    CSound* c = Manager().PlayEffectSound("Sound/SE_Hit");
    EXPECT_EQ(Manager().EffectVoices("Sound/SE_Hit").size(), 3u);
    // Once a and b are done and c plays on, the later idle voice serves.
    Frames(55);
    ASSERT_TRUE(c->IsPlaying());
    ASSERT_FALSE(a->IsPlaying());
    EXPECT_EQ(Manager().PlayEffectSound("Sound/SE_Hit"), b);
}

TEST_F(Sounds, VolumesReachPlayingVoicesAndTheUniqueVoiceCutsItselfOff) {
    CSound* hit = Manager().PlayEffectSound("Sound/SE_Hit");
    Manager().SetEffectVolume(0.5f);
    // A voice that is already playing takes the new volume as it is, 0.5. The 0.7 factor comes
    // back with the next play, as 0.7 * 0.5 = 0.35.
    EXPECT_FLOAT_EQ(hit->Volume(), 0.5f);
    Frames(70);
    EXPECT_EQ(Manager().PlayEffectSound("Sound/SE_Hit"), hit);
    EXPECT_FLOAT_EQ(hit->Volume(), 0.35f);

    Manager().PlayUniqueEffectSound("Sound/BGM_Lobby", 0.8f);
    CSound* unique = Manager().EffectVoices("Sound/BGM_Lobby").front().Get();
    Frames(20);
    EXPECT_GT(unique->GetCurrentTime(), 0.3);
    // The second request comes 0.33 s into the clip. A normal effect would get another voice, but
    // this one rewinds the same voice.
    Manager().PlayUniqueEffectSound("Sound/BGM_Lobby", 0.8f);
    EXPECT_EQ(Manager().EffectVoices("Sound/BGM_Lobby").size(), 1u);
    EXPECT_TRUE(unique->IsPlaying());
    EXPECT_EQ(unique->GetCurrentTime(), 0.0) << "started again from the top";
    // The unique path leaves out the 0.7 factor: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(unique->Volume(), 0.4f);

    Manager().SetBackgroundMute(true);
    Manager().PlayBackgroundSound("Sound/BGM_Lobby");
    // Muting silences the voice without stopping it, so playback keeps its place.
    EXPECT_TRUE(Manager().GetBGSound()->IsPlaying());
    EXPECT_TRUE(Manager().GetBGSound()->Mute());
    EXPECT_EQ(Manager().GetBGSound()->GetObject().Name(), "BackgroundSound");
    Manager().PlayEffectSound("Sound/Nothing");  // No clip: nothing plays, nothing breaks.
}

TEST_F(Sounds, AFirstStartWritesTheDefaultsOnceSignedIn) {
    // Set before sign-in, this value is not written anywhere, and the first start then replaces it
    // with the default of 1.
    Manager().SetEffectVolume(0.3f);
    Frames(3);
    EXPECT_FALSE(Settings().Exists()) << "read before sign-in";
    engine::log::Capture log;
    SignIn();
    EXPECT_TRUE(log.Contains("No Sound Setting Found", engine::LogLevel::Warning));
    // Each fallback passed to GetOr differs from the expected value, so a key that was not written
    // fails the check instead of passing by chance.
    EXPECT_EQ(Settings().GetOr("EffectVolume", 0.0f), 1.0f);
    EXPECT_EQ(Settings().GetOr("BGMVolume", 0.0f), 1.0f);
    EXPECT_EQ(Settings().GetOr("EffectSoundMute", true), false);
    EXPECT_EQ(Settings().GetOr("BGMSoundMute", true), false);

    // The new-account wipe deletes the file; the start-up load writes what the player set again.
    Manager().SetEffectVolume(0.25f);
    Settings().DeleteFile();
    // Writes the values held in memory, so the 0.25 survives the deletion and the mute keys return
    // with it.
    Manager().RewriteSettings();
    EXPECT_EQ(Settings().GetOr("EffectVolume", 0.0f), 0.25f);
    EXPECT_TRUE(Settings().Has("BGMSoundMute"));
}

TEST_F(Sounds, StoredSettingsLoadAndHalfStoredOnesFallBackToTheDefaults) {
    // Only two of the four keys are stored. The set counts as unusable, so even the valid 0.4 and
    // 0.6 are replaced by 1 and the missing mutes are added.
    Settings().Batch().Set("EffectVolume", 0.4f).Set("BGMVolume", 0.6f).Commit();
    SignIn();
    EXPECT_EQ(Manager().EffectVolume(), 1.0f);
    EXPECT_EQ(Settings().GetOr("BGMVolume", 0.0f), 1.0f);
    EXPECT_TRUE(Settings().Has("EffectSoundMute"));
}

TEST_F(Sounds, StoredSettingsAreTakenWhole) {
    Settings()
        .Batch()
        .Set("EffectVolume", 0.4f)
        .Set("BGMVolume", 0.6f)
        .Set("EffectSoundMute", true)
        .Set("BGMSoundMute", false)
        .Commit();
    // With all four keys present nothing falls back, and the stored values differ from the
    // defaults except for the background mute.
    SignIn();
    EXPECT_EQ(Manager().EffectVolume(), 0.4f);
    EXPECT_EQ(Manager().BackgroundVolume(), 0.6f);
    EXPECT_TRUE(Manager().EffectMute());
    EXPECT_TRUE(Manager().PlayEffectSound("Sound/SE_Hit")->Mute()) << "a voice made later takes the mute";
}

}  // namespace
