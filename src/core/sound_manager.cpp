/*
 * Turns each play request into a choice of voice, then hands that CSound the path and a volume
 * worked out from the settings. The volume and mute fields are the shared state: new voices start
 * from them, the setters change them and the living voices together, and the save methods write
 * them out. Creation makes the music voice first, then starts a routine that waits for the user id
 * before it reads the stored settings, so sounds can play on the defaults meanwhile.
 */
#include "core/sound_manager.h"

#include "core/game.h"
#include "core/sound.h"
#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace core {
namespace {
constexpr float kEffectShare = 0.7f;
constexpr double kJustStarted = 0.1;
}  // namespace

void CSoundManager::OnCreate() {
    CSound& music = MakeVoice("BackgroundSound", _fBackgroundVolume, _bBackgroundMute);
    music.Source()->SetMusic(true);
    _oBackgroundSound = &music;
    StartRoutine(LoadVolumeSetting());
}

// The object stays inactive while it is put together, so the engine voice is in place when
// CSound's creation step looks for one. Volume and mute come after activation, because before it
// CSound has no source to pass them to.
CSound& CSoundManager::MakeVoice(const char* name, float volume, bool mute) {
    engine::Object& object = GetWorld().CreateInactive(name, &GetObject());
    object.Add<engine::Voice>();
    CSound& sound = object.Add<CSound>();
    object.SetActive(true);
    sound.SetVolume(volume);
    sound.SetMute(mute);
    return sound;
}

// An unknown path gives one shared empty list, so asking adds no entry. Handles in a list can be
// empty and need a test before use.
const std::vector<engine::Handle<CSound>>& CSoundManager::EffectVoices(std::string_view path) const {
    static const std::vector<engine::Handle<CSound>> kNone;
    auto it = _oEffectSoundList.find(path);
    return it == _oEffectSoundList.end() ? kNone : it->second;
}

// Three requests for one path in the same frame show the choice: the first makes voice A, the
// second finds A just started and makes B, the third counts A and B and restarts B. Without fresh
// voices, an idle one is reused before another is made.
CSound& CSoundManager::ChooseVoice(std::string_view path, float volume) {
    auto it = _oEffectSoundList.find(path);
    if (it == _oEffectSoundList.end()) {
        it = _oEffectSoundList.try_emplace(std::string(path)).first;
    }
    CSound* idle = nullptr;
    int justStarted = 0;
    for (const auto& handle : it->second) {
        CSound* voice = handle.Get();
        if (voice == nullptr) {
            continue;
        }
        // The scan goes on after an idle voice is found, since two fresh voices later in the list
        // must still win over it.
        if (!voice->IsPlaying()) {
            idle = voice;  // The last idle voice is taken.
        } else if (voice->GetCurrentTime() < kJustStarted && ++justStarted == 2) {
            return *voice;  // Two already started just now: restart the second rather than add a third.
        }
    }
    if (idle != nullptr) {
        return *idle;
    }
    CSound& made = MakeVoice("EffectSound", volume, _bEffectMute);
    it->second.emplace_back(&made);
    return made;
}

CSound* CSoundManager::PlayEffectSound(std::string_view path, float volume, bool loop, bool positional) {
    CSound& voice = ChooseVoice(path, volume);
    // With effect volume 0.5 and a request of 0.8 the voice plays at 0.5 x 0.8 x 0.7 = 0.28;
    // PlayReturnEffectSound would give 0.4.
    voice.PlaySound(path, _fEffectVolume * volume * kEffectShare, loop, positional);
    return &voice;
}

CSound* CSoundManager::PlayReturnEffectSound(std::string_view path, float volume, bool loop, bool positional) {
    CSound& voice = ChooseVoice(path, volume);
    voice.PlaySound(path, _fEffectVolume * volume, loop, positional);
    return &voice;
}

void CSoundManager::PlayUniqueEffectSound(std::string_view path, float volume, bool loop, bool positional) {
    auto it = _oEffectSoundList.find(path);
    if (it == _oEffectSoundList.end()) {
        it = _oEffectSoundList.try_emplace(std::string(path)).first;
    }
    auto& voices = it->second;
    // Empty handles go first, so the front one can be used below without a test.
    std::erase_if(voices, [](const engine::Handle<CSound>& handle) { return !handle; });
    CSound* voice = nullptr;
    if (voices.empty()) {
        voice = &MakeVoice("EffectSound", _bEffectMute ? 0.0f : volume, _bEffectMute);
        voices.emplace_back(voice);
    } else {
        voice = voices.front().Get();
        if (voice->IsPlaying()) {
            voice->StopSound();
        } else {
            voice->SetMute(_bEffectMute);
        }
    }
    voice->SetVolume(volume);
    voice->PlaySound(path, _fEffectVolume * volume, loop, positional);
}

// Looks only at the first voice of the path, the one PlayUniqueEffectSound uses; a path never
// played is left without an entry.
void CSoundManager::PlayingStopUniqueEffectSound(std::string_view path) {
    const auto& voices = EffectVoices(path);
    if (!voices.empty() && voices.front() && voices.front()->IsPlaying()) {
        voices.front()->StopSound();
    }
}

// Takes the first idle voice whatever path it last played, and makes another when all are busy.
// The limit of two fresh voices per path does not apply here.
void CSoundManager::PlayOneShotSound(std::string_view path, glm::vec3 position) {
    CSound* voice = nullptr;
    for (const auto& handle : oneShotVoices) {
        if (handle && !handle->IsPlaying()) {
            voice = handle.Get();
            break;
        }
    }
    if (voice == nullptr) {
        voice = &MakeVoice("OneShotSound", _fEffectVolume, _bEffectMute);
        oneShotVoices.emplace_back(voice);
    }
    // A reused voice still stands where its last sound was, so it is moved before it plays.
    voice->GetObject().SetPosition(position);
    voice->SetMute(_bEffectMute);
    voice->PlaySound(path, _fEffectVolume, false, true);
}

void CSoundManager::PlayBackgroundSound(std::string_view path, bool loop) {
    if (CSound* music = GetBGSound()) {
        music->SetVolume(_fBackgroundVolume);
        music->PlaySound(path, _fBackgroundVolume, loop, false);
    }
}

// Visits the voices of every path, then the one-shot voices, but not the music. The callback must
// not make voices, as that could grow a container while it is being walked.
template <class Fn>
void CSoundManager::ForEachEffectVoice(Fn&& fn) {
    for (auto& [path, voices] : _oEffectSoundList) {
        for (const auto& handle : voices) {
            if (CSound* voice = handle.Get()) {
                fn(*voice);
            }
        }
    }
    for (const auto& handle : oneShotVoices) {
        if (CSound* voice = handle.Get()) {
            fn(*voice);
        }
    }
}

void CSoundManager::StopEffectSound() {
    ForEachEffectVoice([](CSound& voice) { voice.StopSound(); });
}

void CSoundManager::PauseEffectSound() {
    ForEachEffectVoice([](CSound& voice) { voice.PauseSound(); });
}

void CSoundManager::RePlayEffectSound() {
    // Only what was paused plays on: a voice that had finished stays quiet.
    ForEachEffectVoice([](CSound& voice) {
        if (voice.IsPaused()) {
            voice.RePlaySound();
        }
    });
}

void CSoundManager::StopBackgroundSound() {
    if (CSound* music = GetBGSound()) {
        music->StopSound();
    }
}

void CSoundManager::PauseBackgroundSound() {
    if (CSound* music = GetBGSound()) {
        music->PauseSound();
    }
}

// Unlike the effects, music is not tested for a pause first, so a stopped track starts again as
// long as its voice holds the clip.
void CSoundManager::RePlayBackgroundSound() {
    if (CSound* music = GetBGSound()) {
        music->RePlaySound();
    }
}

CSound* CSoundManager::GetBGSound() const {
    return _oBackgroundSound.Get();
}

void CSoundManager::SetEffectVolume(float volume) {
    _fEffectVolume = volume;
    ForEachEffectVoice([volume](CSound& voice) { voice.SetVolume(volume); });
}

void CSoundManager::SetBackgroundVolume(float volume) {
    _fBackgroundVolume = volume;
    if (CSound* music = GetBGSound()) {
        music->SetVolume(volume);
    }
}

void CSoundManager::SetEffectMute(bool mute) {
    _bEffectMute = mute;
    ForEachEffectVoice([mute](CSound& voice) { voice.SetMute(mute); });
}

void CSoundManager::SetBackgroundMute(bool mute) {
    _bBackgroundMute = mute;
    if (CSound* music = GetBGSound()) {
        music->SetMute(mute);
    }
}

void CSoundManager::SaveVolumeSetting() {
    Game::Of(GetWorld())
        .UserFile(kSettingFile)
        .Batch()
        .Set("EffectVolume", _fEffectVolume)
        .Set("BGMVolume", _fBackgroundVolume)
        .Commit();
}

void CSoundManager::SaveMuteSetting() {
    Game::Of(GetWorld())
        .UserFile(kSettingFile)
        .Batch()
        .Set("EffectSoundMute", _bEffectMute)
        .Set("BGMSoundMute", _bBackgroundMute)
        .Commit();
}

void CSoundManager::RewriteSettings() {
    SaveVolumeSetting();
    SaveMuteSetting();
}

engine::Routine CSoundManager::LoadVolumeSetting() {
    const Game& game = Game::Of(GetWorld());
    // Nothing is read until an account has given a user id. Volumes or mutes set during the wait
    // are replaced by what is read afterwards.
    co_await engine::Until([&game] { return !game.UserId().empty(); });
    const engine::SaveFile file = game.UserFile(kSettingFile);
    const auto effect = file.Get<float>("EffectVolume");
    const auto music = file.Get<float>("BGMVolume");
    const auto effectMute = file.Get<bool>("EffectSoundMute");
    const auto musicMute = file.Get<bool>("BGMSoundMute");
    // The four values count only as a set: if one is missing, for example a mute, the volumes that
    // were found are dropped too and all four defaults are written.
    if (effect && music && effectMute && musicMute) {
        SetEffectVolume(*effect);
        SetBackgroundVolume(*music);
        // Kept for the voices made from now on; the ones playing keep theirs.
        _bEffectMute = *effectMute;
        _bBackgroundMute = *musicMute;
        co_return;
    }
    engine::log::Warning("No Sound Setting Found, Save Default Sound Setting");
    SetEffectVolume(1.0f);
    SetBackgroundVolume(1.0f);
    _bEffectMute = false;
    _bBackgroundMute = false;
    SaveVolumeSetting();
    SaveMuteSetting();
}

}  // namespace core
