#pragma once
// What the UI hands to drawing: quads in world space, each with its texture, colour, material and clip.
//
// Every UI graphic turns itself into quads; a canvas gives its graphics' quads in drawing order, back to
// front. A canvas is a drawable of the renderer, which takes the quads through a DrawListSink into the
// camera's draw list, in the one sorting order sprites and particles share; tests take them directly.

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>

#include "engine/render/material.h"

namespace engine {

class Texture;

/// An axis-aligned rectangle in world space: x0, y0, x1, y1.
struct ClipRect {
    glm::vec4 bounds{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                     std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    bool Active() const { return bounds.x != -std::numeric_limits<float>::infinity(); }
    ClipRect Intersect(glm::vec4 other) const;
    bool Contains(glm::vec2 world) const;
};

struct UiQuad {
    /// World corners: bottom-left, bottom-right, top-right, top-left. A triangle repeats its last corner.
    std::array<glm::vec3, 4> corners;
    std::array<glm::vec2, 4> uv;
    /// Straight (not premultiplied) colour, the graphic's colour times the looks of its controls.
    glm::vec4 color{1.0f};
    /// The sprite's texture; nullptr draws plain colour.
    const Texture* texture = nullptr;
    /// The graphic's material, with its own floats.
    VertexEffect effect;
    /// Nothing outside it is drawn.
    ClipRect clip;
};

class QuadSink {
public:
    virtual ~QuadSink() = default;
    virtual void Add(const UiQuad& quad) = 0;
};

/// What a graphic inherits from above while it draws.
struct DrawState {
    /// The looks of the controls above: dimmed when not interactable, darker while pressed.
    glm::vec4 tint{1.0f};
    ClipRect clip;
};

}  // namespace engine
