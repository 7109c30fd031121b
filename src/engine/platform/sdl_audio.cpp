/*
 * Plays sound effects on a fixed set of SDL_mixer channels and one piece of music beside them.
 * OpenAudio sets the mixer up and returns the object whose destructor shuts it down again. Effects
 * are loaded on first use and kept until then, while music is loaded anew for each PlayMusic and
 * replaces the piece before it.
 */
#include "engine/platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/log.h"

namespace engine::platform {
namespace {

constexpr int kChannels = 32;

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class SdlAudio final : public AudioOutput {
public:
    ~SdlAudio() override {
        // Playback stops before the sounds are freed, and they are freed before the device closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_ != nullptr) {
            Mix_FreeMusic(music_);
        }
        for (auto& [file, chunk] : chunks_) {
            Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Returns the channel, or -1 if nothing plays. Effects start from their beginning, whatever
    // offset is passed.
    int PlayEffect(const AudioClip& clip, float volume, bool loop, double /*from*/) override {
        Mix_Chunk* chunk = Chunk(clip);
        if (chunk == nullptr) {
            return -1;
        }
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            // Every channel is busy (a sound started every frame): the oldest gives way.
            const int oldest = started_.empty() ? 0 : started_.front();
            Mix_HaltChannel(oldest);
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel >= 0) {
            // A channel keeps the volume of its last sound, so it is set for each new one.
            Mix_Volume(channel, MixVolume(volume));
            // Moving the channel to the back keeps started_ in order of latest start, each channel
            // once, so the front is the oldest when all are busy.
            std::erase(started_, channel);
            started_.push_back(channel);
        }
        return channel;
    }
    void StopEffect(int channel) override { Mix_HaltChannel(channel); }
    void PauseEffect(int channel, bool paused) override {
        if (paused) {
            Mix_Pause(channel);
        } else {
            Mix_Resume(channel);
        }
    }
    void SetEffectVolume(int channel, float volume) override { Mix_Volume(channel, MixVolume(volume)); }

    bool PlayMusic(const AudioClip& clip, float volume, bool loop, double from) override {
        if (music_ != nullptr) {
            Mix_HaltMusic();
            Mix_FreeMusic(music_);
        }
        music_ = Mix_LoadMUS(clip.file.c_str());
        if (music_ == nullptr) {
            log::Error("{}: cannot be played: {}", clip.file, Mix_GetError());
            return false;
        }
        Mix_VolumeMusic(MixVolume(volume));
        // Mix_PlayMusic counts plays, so 1 is once, whereas Mix_PlayChannel counts repeats, so 0
        // is once.
        if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
            log::Warning("music {} did not start: {}", clip.path, Mix_GetError());
            return false;
        }
        if (from > 0.0) {
            Mix_SetMusicPosition(from);
        }
        return true;
    }
    void StopMusic() override { Mix_HaltMusic(); }
    void PauseMusic(bool paused) override {
        if (paused) {
            Mix_PauseMusic();
        } else {
            Mix_ResumeMusic();
        }
    }
    void SetMusicVolume(float volume) override { Mix_VolumeMusic(MixVolume(volume)); }
    void PauseAll(bool paused) override {
        // SDL_mixer takes channel -1 to mean all of them.
        PauseEffect(-1, paused);
        PauseMusic(paused);
    }

private:
    // A failed load is remembered as null too, so a bad file is reported once and not read again
    // at every play.
    Mix_Chunk* Chunk(const AudioClip& clip) {
        if (auto it = chunks_.find(clip.file); it != chunks_.end()) {
            return it->second;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(clip.file.c_str());
        if (chunk == nullptr) {
            log::Error("{}: cannot be played: {}", clip.file, Mix_GetError());
        }
        chunks_[clip.file] = chunk;
        return chunk;
    }

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> started_;
    Mix_Music* music_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenAudio(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // 1024 frames at 44100 Hz make each buffer about 23 ms of sound.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<SdlAudio>();
}

}  // namespace engine::platform
