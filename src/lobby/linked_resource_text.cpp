/*
 * Connects one resource counter to the resource manager and runs the extra parts of the energy
 * counter. OnEnable starts Register, which waits for the resources, hands over the label and, for
 * energy alone, sets a listener for spending and then loops on the countdown. OnDisable has to
 * undo both, since the loop has no end of its own and the listener holds a pointer to this
 * component.
 */
#include "lobby/linked_resource_text.h"

#include <fmt/format.h>

#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/sound_manager.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "lobby/lobby_screen.h"

namespace lobby {
namespace {
using Resources = playerdata::CPlayerResourceManager;
}  // namespace

// Minutes are not split into hours: 245 gives 245 / 60 = 4 and 245 % 60 = 5, so "4 : 05", while
// 3600 gives "60 : 00". Zero and negative values give an empty text, which blanks the label.
std::string EnergyCountdownText(int seconds) {
    if (seconds <= 0) {
        return {};
    }
    return fmt::format("{} : {:02}", seconds / 60, seconds % 60);
}

void CLinkedResourceText::Describe(engine::Schema<CLinkedResourceText>& schema) {
    // "type" names the component itself in content.
    schema.Field("resourceType", &CLinkedResourceText::type);
    schema.Field("myText", &CLinkedResourceText::myText);
    schema.Field("screenController", &CLinkedResourceText::screenController);
    schema.Field("energyTimeText", &CLinkedResourceText::energyTimeText);
    schema.Field("energyFloating", &CLinkedResourceText::energyFloating);
    schema.Field("energyFloatingText", &CLinkedResourceText::energyFloatingText);
    schema.Operation("Touch", &CLinkedResourceText::Touch);
    schema.Operation("GoToShop", &CLinkedResourceText::GoToShop);
}

void CLinkedResourceText::OnEnable() {
    // A showing that ended in mid-float may have left the number visible, so each new one starts
    // with it hidden.
    if (engine::UiImage* floating = energyFloating.Get()) {
        floating->GetObject().SetActive(false);
    }
    StopRoutine(registering);
    registering = StartRoutine(Register());
}

void CLinkedResourceText::OnDisable() {
    StopRoutine(registering);
    // Asks for an existing manager instead of Instance, and has nothing to clear when there is
    // none.
    if (Resources* resources = Resources::Existing(GetWorld())) {
        resources->ClearEnergySpentListener(*this);
    }
}

engine::Routine CLinkedResourceText::Register() {
    Resources& resources = Resources::Instance(GetWorld());
    co_await engine::Until([&resources] { return resources.resourceLoaded; });
    if (engine::Label* label = myText.Get()) {
        resources.SetTextObject(type, *label);
    }
    // Gold and crystals are done once the label is handed over; the listener and the loop below
    // serve the energy counter.
    if (type != Resources::E_ENERGY) {
        co_return;
    }
    resources.SetEnergySpentListener(
        [this](int amount) {
            // The countdown is refreshed together with the float, so the time does not lag a spend
            // by up to half a second.
            EnergyFloating(amount);
            ShowCountdown();
        },
        *this);
    // Real time, so that the clock still runs down behind a popup that stops play.
    while (true) {
        ShowCountdown();
        co_await engine::RealSeconds(kCountdownSeconds);
    }
}

void CLinkedResourceText::ShowCountdown() {
    Resources& resources = Resources::Instance(GetWorld());
    // Refreshing the count also credits the points regenerated since the last look.
    resources.ShowResource(Resources::E_ENERGY, 0, 0);
    // Read after ShowResource, so that the seconds belong to the point after those just credited.
    if (engine::Label* label = energyTimeText.Get()) {
        label->SetText(EnergyCountdownText(resources.GetLastSecond()));
    }
}

void CLinkedResourceText::EnergyFloating(int amount) {
    engine::UiImage* image = energyFloating.Get();
    engine::Label* text = energyFloatingText.Get();
    if (image == nullptr) {
        return;
    }
    // A second spend while the first still floats starts over from under the count.
    engine::Tween::KillAll(*image);
    image->SetColor(glm::vec4(1.0f));
    if (auto* rect = image->GetObject().Get<engine::RectTransform>()) {
        // An older move left running would pull against the new one, and its completion would hide
        // the image too early.
        engine::Tween::KillAll(*rect);
        rect->SetAnchoredPosition(originPos);
        // Moves from y 5 to -100 in one unscaled second, the same time as the fades, so the image
        // is switched off just as it has become invisible.
        engine::UiTween::AnchorY(*rect, kFloatingEndY, kFloatingSeconds).Unscaled().OnComplete([image] {
            image->GetObject().SetActive(false);
        });
    }
    image->GetObject().SetActive(true);
    engine::UiTween::Fade(*image, 0.0f, kFloatingSeconds).Unscaled();
    if (text != nullptr) {
        engine::Tween::KillAll(*text);
        // The amount is negative, so its minus sign comes with the number: -5 shows as "-5".
        text->SetText(std::to_string(amount));
        text->SetColor(glm::vec4(1.0f));
        engine::UiTween::Fade(*text, 0.0f, kFloatingSeconds).Unscaled();
    }
}

void CLinkedResourceText::Touch() {
    engine::World& world = GetWorld();
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_UI_TOUCH, 1.0f);
    switch (type) {
        case Resources::E_MONEY:
        case Resources::E_CRYSTAL:
            GoToShop();
            break;
        case Resources::E_ENERGY:
            core::CPopupManager::Instance(world).OpenPopup(core::KDefine::POPUP_NOTENERGY);
            break;
        // Other resource types have no place to lead to, so a tap gives the sound alone.
        default:
            break;
    }
}

void CLinkedResourceText::GoToShop() {
    core::CPopupManager::Instance(GetWorld()).OpenPopup(core::KDefine::POPUP_PREPARE);
}

}  // namespace lobby
