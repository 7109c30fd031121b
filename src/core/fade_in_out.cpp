/*
 * Plays a fade by covering the popup canvas with an opaque image and tweening its alpha to zero.
 * FadeIn finds or makes the image, and bIsFading on its component guards against a second start
 * until the tween completes or ResetFade clears it.
 */
#include "core/fade_in_out.h"

#include "core/popup_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace core {
namespace {
constexpr const char* kFadeImage = "FadeImage";
}

CFadeInOut* CFadeInOut::Find(engine::World& world) {
    // Existing, unlike Instance in Make, does not create the popup manager, so IsFading and
    // ResetFade can be asked before there is one.
    auto* manager = CPopupManager::Existing(world);
    engine::Object* canvas = manager == nullptr ? nullptr : manager->Canvas();
    engine::Object* image = canvas == nullptr ? nullptr : canvas->Find(kFadeImage);
    return image == nullptr ? nullptr : image->Get<CFadeInOut>();
}

CFadeInOut* CFadeInOut::Make(engine::World& world) {
    engine::Object* canvas = CPopupManager::Instance(world).Canvas();
    if (canvas == nullptr) {
        return nullptr;
    }
    // Made hidden, so that its components are in place before FadeIn colours and shows it.
    engine::Object& object = world.CreateInactive(kFadeImage, canvas);
    auto& rect = object.Add<engine::RectTransform>();
    rect.SetAnchoredPosition(glm::vec2(0.0f));
    rect.SetSizeDelta({1200.0f, 1800.0f});
    object.SetLocalScale(glm::vec3(1.0f));
    object.Add<engine::UiImage>().SetTakesTouches(false);
    return &object.Add<CFadeInOut>();
}

void CFadeInOut::FadeIn(engine::World& world, float seconds, bool white) {
    CFadeInOut* fade = Find(world);
    if (fade == nullptr) {
        fade = Make(world);
    }
    if (fade == nullptr || fade->bIsFading) {
        return;
    }
    engine::Object& object = fade->GetObject();
    auto* image = object.Get<engine::UiImage>();
    image->SetColor(white ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    fade->bIsFading = true;
    object.SetActive(true);
    // In front of every popup.
    object.SetSiblingIndex(object.Parent()->ChildCount() - 1);
    // After ResetFade a tween from the earlier fade may remain; it would pull on the same alpha,
    // and its completion would hide the image too soon.
    engine::Tween::KillAll(*image);
    // Unscaled keeps the fade moving while the time scale is 0.
    engine::UiTween::Fade(*image, 0.0f, seconds).Unscaled().Ease(engine::Ease::Linear).OnComplete([fade] {
        fade->bIsFading = false;
        fade->GetObject().SetActive(false);
    });
}

void CFadeInOut::ResetFade(engine::World& world) {
    if (CFadeInOut* fade = Find(world)) {
        // Only the flag is cleared; the image and its tween stay as they are until the next
        // FadeIn.
        fade->bIsFading = false;
    }
}

bool CFadeInOut::IsFading(engine::World& world) {
    const CFadeInOut* fade = Find(world);
    return fade != nullptr && fade->bIsFading;
}

}  // namespace core
