/*
 * Holds the handlers of four small lobby widgets, independent of one another. Three of them only
 * pass a tap on to the popup manager or the game. CQnAButton has a sequence of its own: OnCreate
 * finds the parts to fade, OnClickButton shows the help, and OnClickPanel fades it out and then
 * hides it.
 */
#include "lobby/small_popups.h"

#include "core/game.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tweens.h"

namespace lobby {
namespace {
constexpr float kHelpFade = 0.2f;
}

void CPreparePopup::Describe(engine::Schema<CPreparePopup>& schema) {
    schema.Operation("OnClickYesButton", &CPreparePopup::OnClickYesButton);
}

void CPreparePopup::OnClickYesButton() {
    core::CPopupManager::Instance(GetWorld()).ExitPopup(core::KDefine::POPUP_PREPARE);
}

void CGameQuitPopup::Describe(engine::Schema<CGameQuitPopup>& schema) {
    schema.Base<core::CPopup>();
    schema.Operation("OnClickQuitButton", &CGameQuitPopup::OnClickQuitButton);
    schema.Operation("OnClickCancelButton", &CGameQuitPopup::OnClickCancelButton);
}

// Both buttons close through this override, so there is one place that names the popup to hide.
void CGameQuitPopup::DisAppear() {
    core::CPopupManager::Instance(GetWorld()).ExitPopup(core::KDefine::POPUP_GAMEQUIT);
}

void CGameQuitPopup::OnClickQuitButton() {
    DisAppear();
    core::Game::Of(GetWorld()).Quit();
}

void CGameQuitPopup::OnClickCancelButton() {
    DisAppear();
}

void CQnAButton::Describe(engine::Schema<CQnAButton>& schema) {
    schema.Field("panel", &CQnAButton::panel);
    schema.Field("textBox", &CQnAButton::textBox);
    schema.Operation("OnClickButton", &CQnAButton::OnClickButton);
    schema.Operation("OnClickPanel", &CQnAButton::OnClickPanel);
}

void CQnAButton::OnCreate() {
    if (textBox) {
        // Found once and kept, since OnClickPanel needs the image and the label on every closing.
        // Without a text box both handles stay as they were, and closing skips the fade.
        textBoxImage = textBox->Get<engine::UiImage>();
        text = textBox->GetInChildren<engine::Label>(true);
    }
}

void CQnAButton::OnClickButton() {
    if (panel) {
        panel->SetActive(true);
    }
    if (textBox) {
        textBox->SetActive(true);
    }
}

void CQnAButton::OnClickPanel() {
    if (engine::UiImage* image = textBoxImage.Get()) {
        // Ends a fade left over from an earlier tap, so that two do not run on the same image.
        engine::Tween::KillAll(*image);
        // Unscaled time lets the fade finish even when game time is stopped. The objects are
        // switched off only on completion; doing it at once would hide the fade.
        engine::UiTween::Fade(*image, 0.0f, kHelpFade).Unscaled().OnComplete([this, image] {
            if (panel) {
                panel->SetActive(false);
            }
            if (textBox) {
                textBox->SetActive(false);
            }
            // The fade leaves the image at zero alpha, so without this the next opening would show
            // an invisible box.
            image->SetColor(glm::vec4(1.0f));
        });
    } else {
        // With no image there is no completion to wait for, so both are hidden at once.
        if (panel) {
            panel->SetActive(false);
        }
        if (textBox) {
            textBox->SetActive(false);
        }
    }
    // The label has its own fade of the same length. Its completion only restores the colour,
    // because hiding the objects is left to the image's branch.
    if (engine::Label* label = text.Get()) {
        engine::Tween::KillAll(*label);
        engine::UiTween::Fade(*label, 0.0f, kHelpFade).Unscaled().OnComplete([label] {
            label->SetColor(glm::vec4(1.0f));
        });
    }
}

void COpenNoticeButton::Describe(engine::Schema<COpenNoticeButton>& schema) {
    schema.Operation("OpenPopup", &COpenNoticeButton::OpenPopup);
}

void COpenNoticeButton::OnStart() {
    // The tap is connected in code when the object carries a button; without one, OpenPopup can
    // still be reached as a named operation.
    if (auto* button = GetObject().Get<engine::Button>()) {
        button->OnClick().Add([this] { OpenPopup(); }, this);
    }
}

void COpenNoticeButton::OpenPopup() {
    core::CPopupManager::Instance(GetWorld()).OpenPopup(core::KDefine::POPUP_NOTICEPOPUP);
}

}  // namespace lobby
