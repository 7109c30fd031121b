/*
 * Sets the object's scale, on enabling and on each frame, from the ratio of the parent's size to
 * the element's own size delta.
 */
#include "engine/ui/scale_to_cover.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ScaleToCover::Fit() {
    auto* rect = GetObject().Get<RectTransform>();
    const UiRect* parent = rect != nullptr ? rect->ParentRect() : nullptr;
    if (parent == nullptr) {
        return;
    }
    const glm::vec2 own = rect->SizeDelta();
    const glm::vec2 room = parent->Size();
    if (own.x <= 0.0f || own.y <= 0.0f || room.x <= 0.0f || room.y <= 0.0f) {
        return;
    }
    // The larger ratio covers both axes: 100 by 200 in a room of 300 by 400 gives max(3, 2) = 3,
    // so 300 by 600.
    const float scale = std::max(room.x / own.x, room.y / own.y);
    if (GetObject().LocalScale() != glm::vec3(scale, scale, 1.0f)) {
        GetObject().SetLocalScale({scale, scale, 1.0f});
    }
}

}  // namespace engine
