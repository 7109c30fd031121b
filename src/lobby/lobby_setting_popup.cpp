/*
 * Connects the settings popup's controls to the sound manager, the stored language and the popup
 * manager. Each time the popup is enabled, Fill waits for the player's id and the language, then
 * sets the sliders and texts; each time it is disabled, the volumes are saved. The language in use
 * lives in the game manager's localizeString, which ChangeLanguage sets and ApplyLanguage checks,
 * stores and puts into effect. ApplyLanguage relies on the enable and disable steps, switching the
 * popup off and on to refresh it.
 */
#include "lobby/lobby_setting_popup.h"

#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/sound_manager.h"
#include "engine/log.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "lobby/term_of_service_popup.h"
#include "skills/skill_manager.h"

namespace lobby {
namespace {
constexpr const char* kLanguageFile = "Language.es3";
constexpr const char* kLobbyScene = "LobbyScene";
}  // namespace

void CLobbySettingPopup::Describe(engine::Schema<CLobbySettingPopup>& schema) {
    schema.Base<core::CPopup>();
    schema.Field("effectSlider", &CLobbySettingPopup::effectSlider);
    schema.Field("bgmSlider", &CLobbySettingPopup::bgmSlider);
    schema.Field("titleText", &CLobbySettingPopup::titleText);
    schema.Field("languageText", &CLobbySettingPopup::languageText);
    schema.Field("languageNameText", &CLobbySettingPopup::languageNameText);
    schema.Field("playerIDText", &CLobbySettingPopup::playerIDText);
    schema.Field("languagePopup", &CLobbySettingPopup::languagePopup);
    schema.Operation("ChangeSoundVolume", &CLobbySettingPopup::ChangeSoundVolume);
    schema.Operation("ChangeBGMVolume", &CLobbySettingPopup::ChangeBGMVolume);
    schema.Operation("ExitPopup", &CLobbySettingPopup::ExitPopup);
    schema.Operation("ResetPopup", &CLobbySettingPopup::ResetPopup);
    schema.Operation("OpenLanguageSettingPopup", &CLobbySettingPopup::OpenLanguageSettingPopup);
    schema.Operation("CloseLanguageSettingPopup", &CLobbySettingPopup::CloseLanguageSettingPopup);
    schema.Operation("SetKorean", &CLobbySettingPopup::SetKorean);
    schema.Operation("SetEnglish", &CLobbySettingPopup::SetEnglish);
    schema.Operation("SetThai", &CLobbySettingPopup::SetThai);
    schema.Operation("ChangeLanguageSetting", &CLobbySettingPopup::ChangeLanguageSetting);
    schema.Operation("TermOfService", &CLobbySettingPopup::TermOfService);
    schema.Operation("PrivacyPolicy", &CLobbySettingPopup::PrivacyPolicy);
}

// The match is exact, so an empty string or "KO" without the underscore is refused. ApplyLanguage
// uses this to keep such values out of the stored file.
bool CLobbySettingPopup::IsLanguage(const std::string& suffix) {
    return suffix == "_KO" || suffix == "_EN" || suffix == "_TH";
}

// The sliders are connected here, not in OnEnable, which runs at every opening and would add
// another handler each time.
void CLobbySettingPopup::OnCreate() {
    if (effectSlider) {
        effectSlider->OnValueChanged().Add([this](float value) { ChangeSoundVolume(value); }, this);
    }
    if (bgmSlider) {
        bgmSlider->OnValueChanged().Add([this](float value) { ChangeBGMVolume(value); }, this);
    }
}

void CLobbySettingPopup::OnEnable() {
    CloseLanguageSettingPopup();
    // A fill from an earlier opening may still be waiting, so it is stopped before a new one
    // starts.
    StopRoutine(fill);
    fill = StartRoutine(Fill());
}

void CLobbySettingPopup::OnDisable() {
    // Fill may still be waiting for the sign-in or the language; a hidden popup must not be filled
    // later.
    StopRoutine(fill);
    DisAppear();
    // Only for a signed-in player: the volumes belong to the player's own settings file.
    if (!core::Game::Of(GetWorld()).UserId().empty()) {
        core::CSoundManager::Instance(GetWorld()).SaveVolumeSetting();
    }
}

engine::Routine CLobbySettingPopup::Fill() {
    engine::World& world = GetWorld();
    // The player's file read next belongs to this id, so nothing can be read before it is known.
    co_await engine::Until([&world] { return !core::Game::Of(world).UserId().empty(); });
    engine::ReadResult<std::string> name = core::Game::Of(world).UserFile("GameInfo.es3").Get<std::string>("Name");
    // If the name cannot be read, the label keeps its text and the rest is still filled in.
    if (name && playerIDText) {
        playerIDText->SetText("Player ID: " + *name);
    }
    core::CSoundManager& sound = core::CSoundManager::Instance(world);
    // A muted channel is shown, and later saved, as volume 0.
    if (sound.EffectMute()) {
        // Only the volume changes; the mute flag stays set until ChangeSoundVolume sees a value
        // above 0.
        sound.SetEffectVolume(0.0f);
    }
    if (sound.BackgroundMute()) {
        sound.SetBackgroundVolume(0.0f);
    }
    if (effectSlider) {
        // Set without notifying, because otherwise showing the volume would run ChangeSoundVolume
        // as if the player had moved the slider.
        effectSlider->SetValueWithoutNotify(sound.EffectVolume());
    }
    if (bgmSlider) {
        bgmSlider->SetValueWithoutNotify(sound.BackgroundVolume());
    }
    core::CGameManager& manager = core::CGameManager::Instance(world);
    // The texts depend on the language suffix, so they wait until one is set. The id and the
    // sliders are already filled by then.
    co_await engine::Until([&manager] { return !manager.localizeString.empty(); });
    const std::pair<engine::Handle<engine::Label>*, const char*> texts[] = {
        {&languageNameText, "LANGUAGE_NAME"}, {&titleText, "SETTING"}, {&languageText, "LANGUAGE"}};
    for (const auto& [label, key] : texts) {
        if (*label) {
            (*label)->SetText(manager.GetLocalize(key, true));
        }
    }
}

// A muted channel dragged to 0.3 is first switched on and then set to 0.3. A value of 0 sets the
// volume but does not touch the mute flag.
void CLobbySettingPopup::ChangeSoundVolume(float value) {
    core::CSoundManager& sound = core::CSoundManager::Instance(GetWorld());
    if (value > 0.0f && sound.EffectMute()) {
        sound.SetEffectMute(false);
    }
    sound.SetEffectVolume(value);
}

// Works like ChangeSoundVolume, but with the music's own mute flag, so moving one slider does not
// switch on the other channel.
void CLobbySettingPopup::ChangeBGMVolume(float value) {
    core::CSoundManager& sound = core::CSoundManager::Instance(GetWorld());
    if (value > 0.0f && sound.BackgroundMute()) {
        sound.SetBackgroundMute(false);
    }
    sound.SetBackgroundVolume(value);
}

void CLobbySettingPopup::ExitPopup() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_UI_POPUP_CLOSE, 1.0f);
    // The volumes need no saving here: OnDisable does it when the popup is hidden.
    core::CPopupManager::Instance(GetWorld()).ExitPopup(core::KDefine::POPUP_LOBBYSETTING);
}

void CLobbySettingPopup::ResetPopup() {
    // Opens the reset popup without closing this one.
    core::CPopupManager::Instance(GetWorld()).OpenPopup(core::KDefine::POPUP_RESET);
}

void CLobbySettingPopup::OpenLanguageSettingPopup() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_UI_TOUCH, 1.0f);
    if (languagePopup) {
        languagePopup->SetActive(true);
    }
}

// Plays no sound, since OnEnable also calls it at every opening.
void CLobbySettingPopup::CloseLanguageSettingPopup() {
    if (languagePopup) {
        languagePopup->SetActive(false);
    }
}

void CLobbySettingPopup::ChangeLanguage(const std::string& suffix) {
    core::CGameManager& manager = core::CGameManager::Instance(GetWorld());
    // Choosing the language already in use only closes the panel, with no saving and no rebuilding
    // of the lobby.
    if (manager.localizeString == suffix) {
        CloseLanguageSettingPopup();
        return;
    }
    // Must be set before ApplyLanguage, which takes the language from the manager and not as an
    // argument.
    manager.localizeString = suffix;
    ApplyLanguage();
}

// Skips the comparison in ChangeLanguage, so the lobby is rebuilt even though the language stays
// the same.
void CLobbySettingPopup::ChangeLanguageSetting() {
    ApplyLanguage();
}

void CLobbySettingPopup::ApplyLanguage() {
    engine::World& world = GetWorld();
    core::CGameManager& manager = core::CGameManager::Instance(world);
    if (!IsLanguage(manager.localizeString)) {
        // Nothing the game has texts in: the stored choice stays as it was.
        engine::log::Warning("No texts for the language \"{}\"; the language is not saved", manager.localizeString);
        return;
    }
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_UI_TOUCH, 1.0f);
    // Written to the device's file and not to the player's, so the choice does not depend on who
    // is signed in.
    core::Game::Of(world).DeviceFile(kLanguageFile).Set("Language", manager.localizeString);
    // Runs once localizeString holds the new language and before the new lobby is requested.
    skills::CSkillManager::Instance(world).CreateMap();
    // The lobby is built again at once, in the new language; this popup belongs to the popup layer and
    // stays open over it, its texts filled anew.
    world.RequestScene(kLobbyScene);
    engine::Object& self = GetObject();
    // Switching off runs OnDisable, which stops Fill and saves the volumes. Switching on runs
    // OnEnable, which closes the language panel and starts Fill again, now with the new suffix.
    // That is why ChangeLanguage does not close the panel itself on this path.
    self.SetActive(false);
    self.SetActive(true);
}

void CLobbySettingPopup::TermOfService() {
    OpenTermsPage(GetWorld());
}

void CLobbySettingPopup::PrivacyPolicy() {
    OpenPrivacyPage(GetWorld());
}

}  // namespace lobby
