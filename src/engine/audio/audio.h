#pragma once
// Sound: clips loaded by path, voices that play them, and the output that mixes them.
//
// A voice keeps its own account of playback on the real-time clock, so "is playing" is true at once and
// false after the clip's length whether or not a sound card is there. The output is swappable: the
// platform's mixer when a device opens, silence otherwise.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/world.h"

namespace engine {

class Resources;

/// A sound clip: an Ogg Vorbis file of the data folder. Music clips stream; effects load whole.
struct AudioClip {
    std::string path;  // resource path, e.g. "Sound/SE_Dash"
    std::string file;  // the file to play
    double length = 0.0;
    std::string Name() const;  // the last part of the path, "SE_Dash"
};

/// Where sound goes. Channels are the output's own; a voice asks for one each time it starts.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// Starts a clip on a channel, or -1 when none can be had. Volume 0..1 (louder is clamped here).
    virtual int PlayEffect(const AudioClip& clip, float volume, bool loop, double from) = 0;
    virtual void StopEffect(int channel) = 0;
    virtual void PauseEffect(int channel, bool paused) = 0;
    virtual void SetEffectVolume(int channel, float volume) = 0;
    virtual bool PlayMusic(const AudioClip& clip, float volume, bool loop, double from) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic(bool paused) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    /// Whole-application pause: minimised or under an ad.
    virtual void PauseAll(bool paused) = 0;
};

/// Plays nothing; used when no audio device opens.
class SilentOutput final : public AudioOutput {
public:
    int PlayEffect(const AudioClip&, float, bool, double) override { return next_++; }
    void StopEffect(int) override {}
    void PauseEffect(int, bool) override {}
    void SetEffectVolume(int, float) override {}
    bool PlayMusic(const AudioClip&, float, bool, double) override { return true; }
    void StopMusic() override {}
    void PauseMusic(bool) override {}
    void SetMusicVolume(float) override {}
    void PauseAll(bool) override {}

private:
    int next_ = 0;
};

/// Registers the "sound" resource kind: "Sound/Name" loads data/Sound/Name.ogg and reads its length.
void AddSoundResources(Resources& resources);

class Voice;

/// Keeps the voices' accounts of time; installed once into the world.
class AudioSystem : public Subsystem {
public:
    explicit AudioSystem(World& world, std::unique_ptr<AudioOutput> output);
    AudioOutput& Output() { return *output_; }
    void Animate() override;
    void Shutdown() override;
    void Add(Voice& voice);
    void Remove(Voice& voice);
    /// How many voices are playing now.
    int PlayingCount() const;

private:
    World& world_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<Voice*> voices_;
};

/// A voice: one clip at a time, with volume (above 1 accepted), mute, loop, play, stop, pause, seek.
class Voice : public Component {
public:
    static void Describe(Schema<Voice>& schema);
    ~Voice() override;

    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetMute(bool mute);
    bool Mute() const { return mute_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }
    /// A music voice streams and plays alone; starting another music voice stops this one.
    void SetMusic(bool music) { music_ = music; }

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void Seek(double seconds);
    double Position() const { return position_; }
    bool IsPlaying() const { return playing_ && !paused_; }

    // Used by the audio system.
    void Advance(double seconds);
    void OnOutputLost() { channel_ = -1; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    AudioSystem* System() const;
    float OutputVolume() const;
    void Start(double from);

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    bool music_ = false;
    bool playOnEnable_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0.0;
    int channel_ = -1;
    bool registered_ = false;
};

template <>
struct ResourceKindOf<AudioClip> {
    static const char* Kind() { return "sound"; }
};

}  // namespace engine
