/*
 * Runs the toast as a set of unscaled tweens on a label and its plate, all given the same length.
 * Set goes through Rest first, which kills the tweens still running and puts colour, scale and
 * place back, so a new text can cut an old one short. OnCreate reads plateColor before that,
 * because Rest writes it back to the plate. ShowToast is the way in for code that holds only the
 * world.
 */
#include "core/info_text_popup.h"

#include "core/kdefine.h"

#include "core/popup_manager.h"

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace core {

void CInfoTextPopup::Describe(engine::Schema<CInfoTextPopup>& schema) {
    schema.Field("infoText", &CInfoTextPopup::infoText);
    schema.Field("img", &CInfoTextPopup::img);
    schema.Field("fRise", &CInfoTextPopup::fRise);
}

void CInfoTextPopup::OnCreate() {
    if (!img && infoText && infoText->GetObject().Parent() != nullptr) {
        img = infoText->GetObject().Parent()->Get<engine::UiImage>();
    }
    // The plate's colour at rest is the template's: a dark, slightly see-through black.
    if (img) {
        plateColor = img->Color();
    }
    if (infoText) {
        infoText->SetText("");
    }
}

// Tweens are killed before the values are written, or a live one would write over them on its next
// step.
void CInfoTextPopup::Rest() {
    if (infoText) {
        engine::Tween::KillAll(*infoText);
        infoText->SetColor(glm::vec4(1.0f));
    }
    if (engine::UiImage* plate = img.Get()) {
        engine::Object& object = plate->GetObject();
        engine::Tween::KillAll(*plate);
        engine::Tween::KillAll(object);
        if (auto* rect = plate->Rect()) {
            engine::Tween::KillAll(*rect);
            rect->SetAnchoredPosition(glm::vec2(0.0f));
        }
        object.SetLocalScale(glm::vec3(1.0f));
        plate->SetColor(plateColor);
    }
}

void CInfoTextPopup::Set(std::string_view text, float seconds) {
    Rest();
    if (infoText) {
        infoText->SetText(text);
        engine::UiTween::Fade(*infoText, 0.0f, seconds).Unscaled();
    }
    if (engine::UiImage* plate = img.Get()) {
        engine::UiTween::Fade(*plate, 0.0f, seconds).Unscaled();
        if (auto* rect = plate->Rect()) {
            // Rest has just put the plate at (0, 0), so with the default fRise of 100 it climbs
            // from y 0 to y 100.
            engine::UiTween::AnchorY(*rect, fRise, seconds).Unscaled();
        }
    }
}

void CInfoTextPopup::OnDisable() {
    Rest();
    if (infoText) {
        infoText->SetText("");
    }
}

void ShowToast(engine::World& world, std::string_view text, float seconds) {
    engine::Object* popup = CPopupManager::Instance(world).OpenPopup(KDefine::POPUP_INFOTEXT);
    // Nothing is shown when no popup comes back or it carries no CInfoTextPopup.
    if (auto* toast = popup != nullptr ? popup->Get<CInfoTextPopup>() : nullptr) {
        toast->Set(text, seconds);
    }
}

}  // namespace core
