/*
 * Sets the fit aspect of a camera, the reference width of a canvas, or both, depending on what the
 * object holds. Fit runs on enabling and remembers the size it used; each frame that size is
 * compared with the current one, and a canvas is fitted again when they differ.
 */
#include "core/camera_resolution.h"

#include "core/kdefine.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace core {

// At 9:16 or narrower the width stays 720. An aspect of 0.75 gives 720 x 0.75 / 0.5625 = 960.
float CCameraResolution::ReferenceWidth(float aspect) {
    constexpr float kWidth = static_cast<float>(KDefine::SCREEN_WIDTH);
    return aspect <= engine::kReferenceAspect ? kWidth : kWidth * aspect / engine::kReferenceAspect;
}

// Prefers the pixels of the canvas's camera, then the window, then the design size when neither is
// found.
glm::vec2 CCameraResolution::CoveredSize() const {
    const auto* canvas = GetObject().Get<engine::Canvas>();
    if (canvas != nullptr) {
        if (const engine::Camera* camera = engine::FindCamera(GetWorld(), canvas->CameraName())) {
            const engine::ScreenRect rect = camera->PixelRectangle();
            return {static_cast<float>(rect.width), static_cast<float>(rect.height)};
        }
    }
    if (const auto* ui = GetWorld().Find<engine::UiSystem>()) {
        return ui->WindowSize();
    }
    return {static_cast<float>(KDefine::SCREEN_WIDTH), static_cast<float>(KDefine::SCREEN_HEIGHT)};
}

void CCameraResolution::Fit() {
    if (auto* camera = GetObject().Get<engine::Camera>()) {
        camera->SetFitAspect(engine::kReferenceAspect);
    }
    if (auto* canvas = GetObject().Get<engine::Canvas>()) {
        const glm::vec2 size = CoveredSize();
        fittedFor = size;
        // A view without height has no aspect; the width is left alone until the size changes.
        if (size.y > 0.0f) {
            canvas->SetReferenceWidth(ReferenceWidth(size.x / size.y));
        }
    }
}

void CCameraResolution::OnEnable() {
    Fit();
}

void CCameraResolution::OnFrame() {
    if (GetObject().Get<engine::Canvas>() != nullptr && CoveredSize() != fittedFor) {
        Fit();
    }
}

}  // namespace core
