/*
 * Declares the sorting fields that content can set on drawables and sorting groups, and lets both
 * choose a layer by name. Both setters go through FindLayer, which looks the name up in the layers
 * of the world's Renderer.
 */
#include "engine/render/drawable.h"

#include "engine/log.h"
#include "engine/render/codecs.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Writes `out` only when the name is found, so a failed SetSortingLayer keeps the layer already
// set.
bool FindLayer(const Component& component, std::string_view name, LayerId& out) {
    // HasObject() is asked first because the world is reached only for a component that has an
    // object.
    const Renderer* renderer = component.HasObject() ? component.GetWorld().Find<Renderer>() : nullptr;
    static const SortingLayers fallback;  // Just "Default", for a component not yet in a drawn world.
    const SortingLayers& layers = renderer != nullptr ? renderer->Layers() : fallback;
    if (auto id = layers.Find(name)) {
        out = *id;
        return true;
    }
    log::Error("no sorting layer \"{}\" (there are: {})", name, layers.List());
    return false;
}

}  // namespace

void Drawable::Describe(Schema<Drawable>& schema) {
    schema.Field("sortingLayer", &Drawable::layer_);
    schema.Field("sortingOrder", &Drawable::order_);
}

bool Drawable::SetSortingLayer(std::string_view name) {
    return FindLayer(*this, name, layer_);
}

void SortingGroup::Describe(Schema<SortingGroup>& schema) {
    schema.Field("sortingLayer", &SortingGroup::layer_);
    schema.Field("sortingOrder", &SortingGroup::order_);
}

bool SortingGroup::SetSortingLayer(std::string_view name) {
    return FindLayer(*this, name, layer_);
}

}  // namespace engine
