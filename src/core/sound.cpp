/*
 * Wraps one engine voice and adds the pause state that tells a paused sound from a finished one.
 * Clips come by path from the resource manager, and calls made while there is no voice do nothing
 * or give zero or false.
 */
#include "core/sound.h"

#include "core/resource_manager.h"
#include "engine/audio/audio.h"
#include "engine/scene/object.h"

namespace core {

engine::Voice* CSound::Source() const {
    return _oAudioSource.Get();
}

// A voice already on the object is taken over; one is added only when there is none. Until this
// step has run, Source gives nullptr.
void CSound::OnCreate() {
    engine::Voice* voice = GetObject().Get<engine::Voice>();
    _oAudioSource = voice != nullptr ? voice : &GetObject().Add<engine::Voice>();
}

void CSound::PlaySound(std::string_view path, float volume, bool loop, bool positional) {
    engine::Voice* voice = Source();
    if (voice == nullptr) {
        return;
    }
    std::shared_ptr<const engine::AudioClip> clip = CResourceManager::Instance(GetWorld()).GetAudioClipForKey(path);
    voice->Stop();
    voice->SetClip(clip);
    voice->SetVolume(volume);
    voice->SetLoop(loop);
    positional_ = positional;
    // A new clip ends any earlier pause; a flag left set would make the next RePlaySound resume
    // instead of play.
    paused_ = false;
    if (clip != nullptr) {
        voice->Play();
    }
}

// Clearing the flag keeps a stopped voice from being woken when the manager resumes its paused
// effects.
void CSound::StopSound() {
    paused_ = false;
    if (engine::Voice* voice = Source()) {
        voice->Stop();
    }
}

void CSound::PauseSound() {
    // Only a voice that is playing gets the flag, so a finished one is not taken for paused.
    if (engine::Voice* voice = Source(); voice != nullptr && voice->IsPlaying()) {
        paused_ = true;
        voice->Pause();
    }
}

// A paused voice goes on from where it was, an idle one plays the clip it still holds, and a
// playing one is left alone.
void CSound::RePlaySound() {
    engine::Voice* voice = Source();
    if (voice == nullptr) {
        return;
    }
    if (paused_) {
        paused_ = false;
        voice->UnPause();
    } else if (!voice->IsPlaying() && voice->Clip() != nullptr) {
        voice->Play();
    }
}

void CSound::PlayAt(double seconds) {
    if (engine::Voice* voice = Source()) {
        voice->Seek(seconds);
    }
}

double CSound::GetCurrentTime() const {
    const engine::Voice* voice = Source();
    return voice == nullptr ? 0.0 : voice->Position();
}

double CSound::SoundLength() const {
    const engine::Voice* voice = Source();
    return voice == nullptr || voice->Clip() == nullptr ? 0.0 : voice->Clip()->length;
}

bool CSound::CurrentEqualSoundChk(std::string_view path) const {
    const engine::Voice* voice = Source();
    // Comparing pointers is enough because the cache gives the same clip for the same path. The
    // null test keeps an empty voice from matching a path that has no clip. Asking may load the
    // clip.
    return voice != nullptr && voice->Clip() != nullptr &&
           voice->Clip() == CResourceManager::Instance(GetWorld()).GetAudioClipForKey(path);
}

float CSound::Volume() const {
    const engine::Voice* voice = Source();
    return voice == nullptr ? 0.0f : voice->Volume();
}

void CSound::SetVolume(float volume) {
    if (engine::Voice* voice = Source()) {
        voice->SetVolume(volume);
    }
}

bool CSound::Mute() const {
    const engine::Voice* voice = Source();
    return voice != nullptr && voice->Mute();
}

void CSound::SetMute(bool mute) {
    if (engine::Voice* voice = Source()) {
        voice->SetMute(mute);
    }
}

bool CSound::IsPlaying() const {
    const engine::Voice* voice = Source();
    return voice != nullptr && voice->IsPlaying();
}

}  // namespace core
