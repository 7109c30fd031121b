#include "run/buff_icon.h"

#include <glm/vec2.hpp>

#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "run/pause_popup.h"

namespace run {
namespace {

// The tooltip stands off the icon by this much, in its own frame (the popup lays that frame out so the
// bubble's tail lands over the icon).
constexpr glm::vec2 kTooltipOffset{-250.0f, 330.0f};
// Icons in the right half of a row of four open the tooltip as drawn; the others mirror it.
constexpr int kIconsPerRow = 4;
constexpr float kTooltipHold = 1.0f;
constexpr float kTooltipFade = 0.5f;

void Restart(engine::Graphic* graphic, float holdSeconds) {
    if (graphic == nullptr) {
        return;
    }
    engine::Tween::KillAll(*graphic);
    graphic->SetColor(glm::vec4(1.0f));
    engine::UiTween::Fade(*graphic, 0.0f, kTooltipFade).Delay(holdSeconds).Unscaled();
}

// The blessings' heading lies in the band a bubble over the first row opens in, and the bubble covers it only
// in part: it steps aside while such a bubble is up and comes back as it fades. A bubble over the second row
// leaves it in view.
void MakeWay(engine::Graphic* heading, bool covered, float holdSeconds) {
    if (heading == nullptr) {
        return;
    }
    engine::Tween::KillAll(*heading);
    heading->SetAlpha(covered ? 0.0f : 1.0f);
    if (covered) {
        engine::UiTween::Fade(*heading, 1.0f, kTooltipFade).Delay(holdSeconds).Unscaled();
    }
}

}  // namespace

void CBuffIcon::Describe(engine::Schema<CBuffIcon>& schema) {
    schema.Field("iconIndex", &CBuffIcon::iconIndex);
    schema.Field("buffIndex", &CBuffIcon::buffIndex);
    schema.Field("BuffImage", &CBuffIcon::BuffImage);
    schema.Operation("ShowDescription", &CBuffIcon::ShowDescription);
}

engine::UiImage* CBuffIcon::Image() {
    if (!BuffImage) {
        BuffImage = GetObject().Get<engine::UiImage>();
    }
    return BuffImage.Get();
}

void CBuffIcon::SetPausePopup(CPausePopup& popup) {
    pausePopup = &popup;
    if (engine::UiImage* image = Image()) {
        image->SetSprite(popup.BuffSprite(buffIndex));
    }
}

void CBuffIcon::ShowDescription() {
    CPausePopup* popup = pausePopup.Get();
    engine::Object* tooltip = popup == nullptr ? nullptr : popup->Tooltip();
    if (tooltip == nullptr) {
        return;
    }
    engine::Label* text = popup->description.Get();
    text->SetText(popup->BuffDescription(buffIndex));
    Restart(tooltip->Get<engine::UiImage>(), kTooltipHold);
    Restart(text, kTooltipHold);
    MakeWay(popup->buffTitle.Get(), iconIndex < kIconsPerRow, kTooltipHold);

    const auto* iconRect = GetObject().Get<engine::RectTransform>();
    if (auto* tooltipRect = tooltip->Get<engine::RectTransform>(); tooltipRect != nullptr && iconRect != nullptr) {
        tooltipRect->SetAnchoredPosition(iconRect->AnchoredPosition() + kTooltipOffset);
    }
    const int column = iconIndex % kIconsPerRow;
    const glm::vec3 facing = column >= kIconsPerRow / 2 ? glm::vec3(1.0f) : glm::vec3(-1.0f, 1.0f, 1.0f);
    tooltip->SetLocalScale(facing);
    text->GetObject().SetLocalScale(facing);
    tooltip->SetActive(true);
}

}  // namespace run
