#pragma once
// The lobby's settings: the player's id, the volumes of the sound effects and of the music, the language
// (Korean, English or Thai), the terms and privacy pages, and the account reset. The volumes are saved in
// the player's "Setting.es3" each time the popup goes away; a new language is saved for the whole device and
// the lobby is rebuilt in it at once, the popup staying open over it.
//
// A channel muted elsewhere (the run's pause popup) shows at 0 here and is saved as 0; moving its slider up
// switches it back on.

#include <string>

#include "core/popup.h"
#include "engine/content/schema.h"
#include "engine/time/routine.h"

namespace engine {
class Label;
class Slider;
}  // namespace engine

namespace lobby {

class CLobbySettingPopup : public core::CPopup {
public:
    static void Describe(engine::Schema<CLobbySettingPopup>& schema);

    engine::Handle<engine::Slider> effectSlider;
    engine::Handle<engine::Slider> bgmSlider;
    engine::Handle<engine::Label> titleText;
    engine::Handle<engine::Label> languageText;
    engine::Handle<engine::Label> languageNameText;
    engine::Handle<engine::Label> playerIDText;
    /// The panel of the three language buttons.
    engine::Handle<engine::Object> languagePopup;
    /// Set by the main window when it opens the popup.
    engine::Handle<engine::Object> mainWindow;

    /// The sliders' value change: a muted channel moved above 0 is switched on again.
    void ChangeSoundVolume(float value);
    void ChangeBGMVolume(float value);
    void ExitPopup();
    void ResetPopup();
    void OpenLanguageSettingPopup();
    void CloseLanguageSettingPopup();
    void SetKorean() { ChangeLanguage("_KO"); }
    void SetEnglish() { ChangeLanguage("_EN"); }
    void SetThai() { ChangeLanguage("_TH"); }
    /// Saves the language already in use and rebuilds the lobby in it.
    void ChangeLanguageSetting();
    void TermOfService();
    void PrivacyPolicy();
    /// Nothing: the popup manager hides this popup.
    void DisAppear() override {}

    /// A language the game has texts in: "_KO", "_EN" or "_TH".
    static bool IsLanguage(const std::string& suffix);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Fill();
    void ChangeLanguage(const std::string& suffix);
    void ApplyLanguage();

    engine::RoutineId fill;
};

}  // namespace lobby
