/*
 * Builds a canvas under its owner and, in a separate step, sets its parent, layer and drawing
 * space.
 */
#include "run/world_canvas.h"

#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace run {

engine::Object& CreateWorldCanvas(engine::Object& owner, const char* name) {
    // Created inactive, so the object first becomes active with both its components in place.
    engine::Object& canvas = owner.GetWorld().CreateInactive(name, &owner, engine::Lifetime::Surviving);
    canvas.Add<engine::RectTransform>();
    canvas.Add<engine::Canvas>();
    canvas.SetActive(true);
    return canvas;
}

void PlaceWorldCanvas(engine::Object& canvas, engine::Object& owner) {
    canvas.SetParent(&owner, false);
    // A negative result means no such layer; the canvas then keeps its own.
    if (const int layer = owner.GetWorld().Layers().Find("Default"); layer >= 0) {
        canvas.SetLayer(layer);
    }
    if (auto* drawn = canvas.Get<engine::Canvas>()) {
        drawn->SetSpace(engine::Canvas::Space::World);
    }
}

}  // namespace run
