#pragma once
// One voice of the sound manager: a child object of the manager with one engine voice, playing sound
// clips named by resource path ("Sound/SE_Dash"). Voices are made on demand and reused, never destroyed.

#include <memory>
#include <string_view>

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace engine {
class Voice;
struct AudioClip;
}  // namespace engine

namespace core {

class CSound : public engine::Component {
public:
    /// Plays the clip of `path` from the start; a path with no clip plays nothing. A positional sound
    /// plays at the voice's place (the mix itself is not placed: the game is heard from the screen).
    void PlaySound(std::string_view path, float volume, bool loop, bool positional);
    void StopSound();
    void PauseSound();
    void RePlaySound();
    void PlayAt(double seconds);
    double GetCurrentTime() const;
    double SoundLength() const;
    /// Whether this voice holds the clip of `path`.
    bool CurrentEqualSoundChk(std::string_view path) const;

    float Volume() const;
    void SetVolume(float volume);
    bool Mute() const;
    void SetMute(bool mute);
    bool IsPlaying() const;
    bool Positional() const { return positional_; }
    /// Paused by PauseSound and not yet played again.
    bool IsPaused() const { return paused_; }

    engine::Voice* Source() const;

private:
    void OnCreate() override;

    engine::Handle<engine::Voice> _oAudioSource;
    bool positional_ = false;
    bool paused_ = false;
};

}  // namespace core
