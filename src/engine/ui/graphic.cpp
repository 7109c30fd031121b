/*
 * Gives graphics their touch area and clip regions their bounds, both taken from the RectTransform
 * on the same object. A graphic adds that component on creation when it is absent, yet the lookups
 * still cope with none. Clips combine by intersection, and points on an edge count as inside.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/render/codecs.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ClipRect ClipRect::Intersect(glm::vec4 other) const {
    ClipRect result;
    // Rectangles that do not meet give a low edge above the high one, which contains no point:
    // 0..10 with 20..30 becomes 20..10.
    result.bounds = {std::max(bounds.x, other.x), std::max(bounds.y, other.y), std::min(bounds.z, other.z),
                     std::min(bounds.w, other.w)};
    return result;
}

bool ClipRect::Contains(glm::vec2 world) const {
    return world.x >= bounds.x && world.x <= bounds.z && world.y >= bounds.y && world.y <= bounds.w;
}

void Graphic::Describe(Schema<Graphic>& schema) {
    schema.Field("color", &Graphic::color_);
    schema.Field("takesTouches", &Graphic::takesTouches_);
    schema.Field("material", &Graphic::material_);
    schema.Field("materialFloats", &Graphic::floats_);
    schema.Property("color", &Graphic::Color, &Graphic::SetColor);
    schema.Property("_WhitePower", &Graphic::WhitePower, &Graphic::SetWhitePower);
}

RectTransform* Graphic::Rect() const {
    return HasObject() ? GetObject().Get<RectTransform>() : nullptr;
}

bool Graphic::Contains(glm::vec3 world) const {
    const RectTransform* rect = Rect();
    return rect != nullptr && rect->ContainsWorld(world);
}

void Graphic::OnCreate() {
    if (Rect() == nullptr) {
        GetObject().Add<RectTransform>();
    }
}

glm::vec4 RectClip::WorldBounds() const {
    const auto* rect = GetObject().Get<RectTransform>();
    if (rect == nullptr) {
        // Infinite bounds: without a rectangle nothing is cut off.
        return ClipRect{}.bounds;
    }
    const auto corners = rect->WorldCorners();
    // A rotated rectangle yields the upright box around its corners, which is larger than the
    // rectangle itself.
    glm::vec4 bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const glm::vec3& corner : corners) {
        bounds = {std::min(bounds.x, corner.x), std::min(bounds.y, corner.y), std::max(bounds.z, corner.x),
                  std::max(bounds.w, corner.y)};
    }
    return bounds;
}

}  // namespace engine
