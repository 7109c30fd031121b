/*
 * Converts the system's safe rectangle into anchors as fractions of the root canvas's screen
 * rectangle, then clears size delta and anchored position so that the element fills exactly that
 * span.
 */
#include "engine/ui/safe_area.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void SafeArea::Apply() {
    auto* rect = GetObject().Get<RectTransform>();
    const Canvas* canvas = RootCanvasOf(GetObject());
    const auto* system = GetWorld().Find<UiSystem>();
    if (rect == nullptr || canvas == nullptr || system == nullptr) {
        return;
    }
    const glm::vec4 view = canvas->ScreenRect();
    // The size is divided by below, so an empty canvas rectangle leaves the anchors as they are.
    if (view.z <= 0.0f || view.w <= 0.0f) {
        return;
    }
    const glm::vec4 safe = system->SafeRect();
    const glm::vec2 origin{view.x, view.y};
    const glm::vec2 size{view.z, view.w};
    // For a view of 1000 by 2000 at the origin and a safe rectangle at (0, 100) sized 1000 by
    // 1800, the anchors become (0, 0.05) and (1, 0.95).
    const glm::vec2 low = glm::clamp((glm::vec2(safe.x, safe.y) - origin) / size, glm::vec2(0.0f), glm::vec2(1.0f));
    const glm::vec2 high =
        glm::clamp((glm::vec2(safe.x + safe.z, safe.y + safe.w) - origin) / size, glm::vec2(0.0f), glm::vec2(1.0f));
    // Each setter recomputes the rectangle, so values are written just when they differ.
    if (rect->AnchorMin() != low || rect->AnchorMax() != high) {
        rect->SetAnchors(low, high);
    }
    if (rect->SizeDelta() != glm::vec2(0.0f)) {
        rect->SetSizeDelta(glm::vec2(0.0f));
    }
    if (rect->AnchoredPosition() != glm::vec2(0.0f)) {
        rect->SetAnchoredPosition(glm::vec2(0.0f));
    }
}

}  // namespace engine
