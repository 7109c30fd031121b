#pragma once
// What the UI hands to drawing: quads in world space, each with its texture, colour, material and clip.
//
// Every UI graphic turns itself into quads; a canvas gives its graphics' quads in drawing order, back to
// front. The renderer takes them through a QuadSink and batches them with the sprites and particles of the
// same sorting position, so that the UI needs no drawing code of its own.

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <memory>

namespace engine {

class Graphic;

/// Where a sprite lies in its texture, and the sizes the UI cuts it by. Filled in from the renderer's
/// sprite, which rides along untouched to drawing.
struct UiSprite {
    std::shared_ptr<const void> source;
    /// u0, v0 (bottom-left) and u1, v1 (top-right) in the texture.
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    /// Natural size in canvas units.
    glm::vec2 size{0.0f};
    /// Nine-slice borders in canvas units: left, bottom, right, top.
    glm::vec4 border{0.0f};

    explicit operator bool() const { return source != nullptr; }
};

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
    /// The sprite's source; nullptr draws plain colour.
    const void* sprite = nullptr;
    /// The graphic that made the quad, for its material and material values.
    const Graphic* graphic = nullptr;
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
