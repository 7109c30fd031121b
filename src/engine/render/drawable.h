#pragma once
// The base of everything that draws: sprites, lines, tile layers, particles, and canvases with their labels and images.
//
// The renderer collects every enabled drawable on an active object, sorts them by sorting layer, then by
// order, then lower on the screen in front, and asks each in turn to add its quads to the camera's draw
// list. A drawable that adds many quads (a canvas, a particle system) sorts as one item.

#include <string_view>

#include "engine/content/schema.h"
#include "engine/render/draw_list.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/affine.h"

namespace engine {

class Drawable : public Component {
public:
    /// Fields shared by all drawables: "sortingLayer" (a name) and "sortingOrder".
    static void Describe(Schema<Drawable>& schema);

    LayerId SortingLayer() const { return layer_; }
    void SetSortingLayer(LayerId id) { layer_ = id; }
    /// By name; false (and an error in the log) for a layer the renderer does not know.
    bool SetSortingLayer(std::string_view name);
    int SortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }

    /// Adds this drawable's quads. `placement` is its object's world placement as shown, the draw offsets of
    /// the object and its parents included.
    virtual void Draw(DrawList& list, const Affine& placement) = 0;

private:
    LayerId layer_;
    int order_ = 0;
};

/// Makes a figure's pieces sort as one item, at the place of the object that holds it: the pieces sort among
/// themselves, and the whole figure sorts among everything else by this key and this object's height.
class SortingGroup final : public Component {
public:
    static void Describe(Schema<SortingGroup>& schema);

    LayerId SortingLayer() const { return layer_; }
    void SetSortingLayer(LayerId id) { layer_ = id; }
    bool SetSortingLayer(std::string_view name);
    int SortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }

private:
    LayerId layer_;
    int order_ = 0;
};

}  // namespace engine
