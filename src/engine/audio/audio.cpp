/*
 * Plays clips through voices that track their own position, while the output just receives
 * commands. A voice adds itself to the audio system when created or at its first start, and
 * Animate then advances it by real time. Play, Seek and SetClip all go through Stop, so the old
 * playback is released before the state is set anew. Music uses the output's music calls, which
 * take no channel; effects are addressed by the channel that PlayEffect returned.
 */
#include "engine/audio/audio.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/log.h"

namespace engine {

std::string AudioClip::Name() const {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void AddSoundResources(Resources& resources) {
    resources.AddKind<AudioClip>(
        "sound", [](Resources& r, const std::string& path) -> std::shared_ptr<const AudioClip> {
            auto file = r.FindFile(path, {".ogg"});
            if (!file) {
                return nullptr;
            }
            int error = 0;
            stb_vorbis* vorbis = stb_vorbis_open_filename(file->string().c_str(), &error, nullptr);
            if (vorbis == nullptr) {
                log::Error("{}: not a readable Ogg Vorbis file (error {})", file->string(), error);
                return nullptr;
            }
            auto clip = std::make_shared<AudioClip>();
            clip->path = path;
            clip->file = file->string();
            // The file is opened just to measure its length, which Voice::Advance later uses to
            // decide when playback ends.
            clip->length = stb_vorbis_stream_length_in_seconds(vorbis);
            stb_vorbis_close(vorbis);
            return clip;
        });
}

// The system.

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioOutput> output)
    : world_(world), output_(output ? std::move(output) : std::make_unique<SilentOutput>()) {}

// Ignores a voice already listed, which would otherwise be advanced twice per frame. The pointers
// are not owned; a voice removes itself in its destructor.
void AudioSystem::Add(Voice& voice) {
    if (std::find(voices_.begin(), voices_.end(), &voice) == voices_.end()) {
        voices_.push_back(&voice);
    }
}

void AudioSystem::Remove(Voice& voice) {
    std::erase(voices_, &voice);
}

void AudioSystem::Animate() {
    const double seconds = world_.GetTime().RealDelta();
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        voices_[i]->Advance(seconds);
    }
}

void AudioSystem::Shutdown() {
    // Voices drop their channels first, so a later Stop on one sends no effect command to the
    // output.
    for (Voice* voice : voices_) {
        voice->OnOutputLost();
    }
    voices_.clear();
    output_->StopMusic();
}

int AudioSystem::PlayingCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](Voice* v) { return v->IsPlaying(); }));
}

// Voices.

void Voice::Describe(Schema<Voice>& schema) {
    schema.Field("clip", &Voice::clip_);
    schema.Field("volume", &Voice::volume_);
    schema.Field("mute", &Voice::mute_);
    schema.Field("loop", &Voice::loop_);
    schema.Field("music", &Voice::music_);
    schema.Field("playOnEnable", &Voice::playOnEnable_);
    schema.Operation("Play", &Voice::Play);
    schema.Operation("Stop", &Voice::Stop);
}

Voice::~Voice() {
    // Stop comes before Remove so that a looping sound does not outlive its voice, and Remove
    // keeps the system from holding a dangling pointer. Both are skipped while the world shuts
    // down.
    if (registered_ && HasObject() && !GetWorld().IsShuttingDown()) {
        if (AudioSystem* system = System()) {
            Stop();
            system->Remove(*this);
        }
    }
}

// Null without an object or an installed audio system, so callers check it before they touch the
// output.
AudioSystem* Voice::System() const {
    return HasObject() ? GetWorld().Find<AudioSystem>() : nullptr;
}

// Clamps only what the output hears: a volume of 1.5 is still reported as 1.5 but sent as 1.0.
float Voice::OutputVolume() const {
    return mute_ ? 0.0f : std::clamp(volume_, 0.0f, 1.0f);
}

void Voice::OnCreate() {
    if (AudioSystem* system = System()) {
        system->Add(*this);
        registered_ = true;
    }
}

void Voice::OnEnable() {
    if (playOnEnable_) {
        Play();
    }
}

void Voice::OnDisable() {
    Stop();
}

void Voice::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void Voice::SetVolume(float volume) {
    // Stored before the check, so a volume set on a stopped voice takes effect at its next Start.
    volume_ = volume;
    AudioSystem* system = System();
    if (system == nullptr || !playing_) {
        return;
    }
    if (music_) {
        system->Output().SetMusicVolume(OutputVolume());
    } else if (channel_ >= 0) {
        system->Output().SetEffectVolume(channel_, OutputVolume());
    }
}

void Voice::SetMute(bool mute) {
    mute_ = mute;
    // Sends the unchanged volume again so that OutputVolume applies the new mute flag; the
    // position keeps running.
    SetVolume(volume_);
}

// Expects a stopped voice: channel_ is overwritten here, and a channel still playing could no
// longer be reached.
void Voice::Start(double from) {
    AudioSystem* system = System();
    if (system == nullptr || clip_ == nullptr) {
        return;
    }
    if (!registered_) {
        system->Add(*this);
        registered_ = true;
    }
    position_ = from;
    playing_ = true;
    paused_ = false;
    if (music_) {
        system->Output().PlayMusic(*clip_, OutputVolume(), loop_, from);
    } else {
        // May return -1 when no channel is free. The voice still counts as playing and advances
        // silently, which is why other methods test channel_ >= 0.
        channel_ = system->Output().PlayEffect(*clip_, OutputVolume(), loop_, from);
    }
}

void Voice::Play() {
    Stop();
    Start(0.0);
}

void Voice::Stop() {
    AudioSystem* system = System();
    if (playing_ && system != nullptr) {
        if (music_) {
            system->Output().StopMusic();
        } else if (channel_ >= 0) {
            system->Output().StopEffect(channel_);
        }
    }
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
    channel_ = -1;
}

void Voice::Pause() {
    AudioSystem* system = System();
    if (!playing_ || paused_ || system == nullptr) {
        return;
    }
    // playing_ stays true, so Advance holds the position and UnPause can resume from it.
    paused_ = true;
    if (music_) {
        system->Output().PauseMusic(true);
    } else if (channel_ >= 0) {
        system->Output().PauseEffect(channel_, true);
    }
}

void Voice::UnPause() {
    AudioSystem* system = System();
    if (!playing_ || !paused_ || system == nullptr) {
        return;
    }
    paused_ = false;
    if (music_) {
        system->Output().PauseMusic(false);
    } else if (channel_ >= 0) {
        system->Output().PauseEffect(channel_, false);
    }
}

// The output has no seek call, so a playing voice is restarted at the new place. With a 10-second
// clip, Seek(12) restarts at 10, and the next Advance ends or wraps it.
void Voice::Seek(double seconds) {
    const double length = clip_ ? clip_->length : 0.0;
    const double to = std::clamp(seconds, 0.0, length);
    if (playing_) {
        // Read before Stop, which clears the flag.
        const bool wasPaused = paused_;
        Stop();
        Start(to);
        if (wasPaused) {
            Pause();
        }
    } else {
        position_ = to;
    }
}

void Voice::Advance(double seconds) {
    if (!playing_ || paused_ || clip_ == nullptr) {
        return;
    }
    position_ += seconds;
    if (position_ >= clip_->length) {
        // A looping clip of zero length must take the other branch, since subtracting 0 would
        // never end the loop below.
        if (loop_ && clip_->length > 0.0) {
            // One long frame can span several rounds: with a length of 2, position 1.5 plus 5
            // seconds is 6.5, which wraps to 0.5.
            while (position_ >= clip_->length) {
                position_ -= clip_->length;
            }
        } else {
            playing_ = false;
            position_ = 0.0;
            // The output is not told. Forgetting the channel keeps later volume or stop calls from
            // reaching a number this voice no longer uses.
            channel_ = -1;
        }
    }
}

}  // namespace engine
