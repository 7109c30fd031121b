#pragma once
// All of the game's sound: one music voice and any number of effect voices, played by sound path
// ("Sound/BGM_Lobby"), with a volume and a mute for music and for effects. The settings come from the
// player's "Setting.es3" once an account is signed in; until then, and when they cannot be read, the
// defaults (full volume, nothing muted) serve and are written back.
//
// Effect voices are kept per path and reused once idle. At most two voices of one path start within 0.1 s
// of each other: a third request in that time restarts the second, so a sound asked for every frame never
// floods the mixer. Lives as long as the game; made by its first use (the intro scene).

#include <glm/vec3.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "core/resource_manager.h"
#include "core/singleton.h"
#include "engine/time/routine.h"

namespace core {

class CSound;

class CSoundManager : public CSingleton<CSoundManager> {
public:
    static constexpr const char* kName = "CSoundManager";
    static constexpr const char* kSettingFile = "Setting.es3";

    /// Plays an effect at effect volume x `volume` x 0.7 and gives its voice, to stop a loop later.
    CSound* PlayEffectSound(std::string_view path, float volume = 1.0f, bool loop = false, bool positional = false);
    /// The same without the 0.7.
    CSound* PlayReturnEffectSound(std::string_view path, float volume = 1.0f, bool loop = false,
                                  bool positional = false);
    /// Plays the path on its one voice, cutting that voice off when it still plays.
    void PlayUniqueEffectSound(std::string_view path, float volume = 1.0f, bool loop = false, bool positional = false);
    void PlayingStopUniqueEffectSound(std::string_view path);
    /// Plays the clip once at a world position, on a voice outside the lists by path.
    void PlayOneShotSound(std::string_view path, glm::vec3 position);
    /// Plays a track on the music voice at music volume; a new track replaces the one playing.
    void PlayBackgroundSound(std::string_view path, bool loop = true);

    void StopEffectSound();
    void PauseEffectSound();
    void RePlayEffectSound();
    void StopBackgroundSound();
    void PauseBackgroundSound();
    void RePlayBackgroundSound();
    CSound* GetBGSound() const;

    float EffectVolume() const { return _fEffectVolume; }
    void SetEffectVolume(float volume);
    float BackgroundVolume() const { return _fBackgroundVolume; }
    void SetBackgroundVolume(float volume);
    bool EffectMute() const { return _bEffectMute; }
    void SetEffectMute(bool mute);
    bool BackgroundMute() const { return _bBackgroundMute; }
    void SetBackgroundMute(bool mute);

    /// Writes both volumes to the player's settings in one write.
    void SaveVolumeSetting();
    /// Writes both mutes in one write.
    void SaveMuteSetting();
    /// Writes all four again: the start-up load calls it after a new account's files were wiped, so the
    /// settings of a first launch are not lost with them.
    void RewriteSettings();

    /// The voices made for a path, in order of making; empty when none.
    const std::vector<engine::Handle<CSound>>& EffectVoices(std::string_view path) const;

private:
    void OnCreate() override;
    engine::Routine LoadVolumeSetting();
    CSound& MakeVoice(const char* name, float volume, bool mute);
    CSound& ChooseVoice(std::string_view path, float volume);
    template <class Fn>
    void ForEachEffectVoice(Fn&& fn);

    bool _bEffectMute = false;
    bool _bBackgroundMute = false;
    float _fEffectVolume = 1.0f;
    float _fBackgroundVolume = 1.0f;
    engine::Handle<CSound> _oBackgroundSound;
    TextMap<std::vector<engine::Handle<CSound>>> _oEffectSoundList;
    std::vector<engine::Handle<CSound>> oneShotVoices;
};

}  // namespace core
