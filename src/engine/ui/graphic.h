#pragma once
// The base of everything the UI draws: a colour over the object's rectangle, a material, and whether it
// takes touches.
//
// A graphic that takes touches blocks them whatever its colour, alpha 0 included, so an invisible image
// can catch taps; one that does not lets them through to what lies below. A disabled graphic is neither
// drawn nor touched. Materials work as on sprites, with each graphic's own floats ("_WhitePower" flashes
// one button white). Graphics need a RectTransform on their object and add one when it has none.

#include <glm/vec4.hpp>
#include <memory>
#include <string_view>

#include "engine/content/schema.h"
#include "engine/render/material.h"
#include "engine/ui/draw.h"

namespace engine {

class RectTransform;

class Graphic : public Component, public MaterialUse {
public:
    static void Describe(Schema<Graphic>& schema);

    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool TakesTouches() const { return takesTouches_; }
    void SetTakesTouches(bool takes) { takesTouches_ = takes; }

    RectTransform* Rect() const;
    /// Whether a world point falls on this graphic.
    virtual bool Contains(glm::vec3 world) const;
    /// Adds this graphic's quads.
    virtual void Draw(QuadSink& sink, const DrawState& state) const = 0;

protected:
    void OnCreate() override;

private:
    glm::vec4 color_{1.0f};
    bool takesTouches_ = true;
};

/// Clips the drawing and the touches of everything below it to its object's rectangle: a scroll view's
/// viewport.
class RectClip : public Component {
public:
    static void Describe(Schema<RectClip>& /*schema*/) {}
    /// The world-space bounds of the rectangle.
    glm::vec4 WorldBounds() const;
};

}  // namespace engine
