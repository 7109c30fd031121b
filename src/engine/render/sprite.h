#pragma once
// A picture cut from a texture: where it sits in the atlas, where its pivot is, and how many of its pixels
// make one world unit. Sprites are resources ("sprite" kind), shared and never changed once loaded.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/content/schema.h"
#include "engine/render/texture.h"

namespace engine {

struct Sprite {
    std::string path;
    std::shared_ptr<const Texture> texture;
    /// The rectangle in texture pixels, from the top-left.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// In the sprite's own pixels from its top-left, y down.
    glm::vec2 pivot{0.0f};
    float pixelsPerUnit = 100.0f;
    /// Nine-slice borders in sprite pixels: left, top, right, bottom. All zero for a plain sprite.
    glm::vec4 border{0.0f};
    /// For a piece of a figure: the whole figure's path and the piece's top-left within it, in pixels.
    std::string figure;
    glm::vec2 offset{0.0f};

    /// The size in world units.
    glm::vec2 Size() const { return glm::vec2(width, height) / pixelsPerUnit; }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    /// Texture coordinates of the rectangle: (u, v) of the top-left, then of the bottom-right.
    glm::vec4 UvRect() const;
};

template <>
struct ResourceKindOf<Sprite> {
    static const char* Kind() { return "sprite"; }
};

}  // namespace engine
