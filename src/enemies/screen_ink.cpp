/*
 * Places an ink blot on a canvas and lets it run its own life: enabling it restarts the fade, and
 * the end of the fade hands it back to the effect pool.
 */
#include "enemies/screen_ink.h"

#include "core/effect.h"
#include "core/effect_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace enemies {
namespace {

// Alpha lost a second: a blot is gone in a little over three seconds.
constexpr float kFadePerSecond = 0.33f;

}  // namespace

void CScreenInk::OnCreate() {
    // The plain name is the key Fade later passes to PushEffect.
    GetObject().SetName(core::PoolName(GetObject().Name()));
    image = GetObject().Get<engine::UiImage>();
}

void CScreenInk::OnEnable() {
    if (engine::UiImage* blot = image.Get()) {
        blot->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
    // A fade left from an earlier showing would run beside the new one and double the speed.
    StopRoutine(fadeRoutine);
    fadeRoutine = StartRoutine(Fade());
}

engine::Routine CScreenInk::Fade() {
    // Shown opaque in the frame it is put up, then fading from the next.
    for (;;) {
        co_await engine::NextFrame{};
        engine::UiImage* blot = image.Get();
        // Losing the image ends the fade early, but the blot still goes back to the pool.
        if (blot == nullptr) {
            break;
        }
        // Scaled by frame time: a 0.1 second frame takes 0.033, so full alpha lasts about 1 / 0.33
        // = 3.03 seconds at any frame rate.
        blot->SetAlpha(blot->Alpha() - kFadePerSecond * GetWorld().GetTime().Delta());
        if (blot->Alpha() <= 0.0f) {
            break;
        }
    }
    fadeRoutine = {};
    core::CEffectManager& effects = core::CEffectManager::Instance(GetWorld());
    // Moved off the canvas first, so the pooled blot does not stay among the UI elements.
    GetObject().SetParent(&effects.GetObject());
    effects.PushEffect(GetObject(), GetObject().Name());
}

engine::Object* SplashScreenInk(engine::World& world, engine::Object& canvas, glm::vec3 at) {
    engine::Object* blot = core::CEffectManager::Instance(world).GetEffect("FX_ScreenInk", at, &canvas);
    auto* rect = blot == nullptr ? nullptr : blot->Get<engine::RectTransform>();
    // A blot without a RectTransform is returned as the pool gave it, with no random place or
    // size.
    if (rect == nullptr) {
        return blot;
    }
    engine::Random& chance = world.GetRandom();
    const int x = chance.Range(-360, 360);
    const int y = chance.Range(-500, 500);
    rect->SetAnchoredPosition({static_cast<float>(x), static_cast<float>(y)});
    blot->SetLocalScale(glm::vec3(chance.Range(0.9f, 1.4f)));
    blot->SetSiblingIndex(0);
    return blot;
}

}  // namespace enemies
