/*
 * Restarts the panel's growth each time the component is enabled, or puts it at full size at once
 * where the world has no tween system.
 */
#include "core/popup_pop_in.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace core {

void CPopupPopIn::Describe(engine::Schema<CPopupPopIn>& schema) {
    schema.Field("panel", &CPopupPopIn::panel);
    schema.Field("fFromScale", &CPopupPopIn::fFromScale);
    schema.Field("fSeconds", &CPopupPopIn::fSeconds);
}

void CPopupPopIn::OnEnable() {
    engine::Object& grown = panel ? *panel : GetObject();
    if (GetWorld().Find<engine::TweenSystem>() == nullptr) {
        grown.SetLocalScale(glm::vec3(1.0f));
        return;
    }
    // A popup shown again may still be growing; the old tween must not drive the scale beside the
    // new one.
    engine::Tween::KillAll(grown);
    engine::Tween::Scale(grown, 1.0f, fSeconds).From(glm::vec3(fFromScale)).Unscaled();
}

}  // namespace core
