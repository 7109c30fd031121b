#pragma once
// Draws one sprite on its object: tinted, flipped, whole or nine-sliced or tiled to a size, with a material.
//
// Template fields: "sprite" (a sprite path), "color", "flipX", "flipY", "drawMode" ("simple", "tiled",
// "sliced"), "size" (world units; a negative width or height mirrors), "material" (a material path),
// "materialFloats" ({ "_WhitePower": 1 }), "sortingLayer", "sortingOrder". Clips may key "sprite", "color",
// "flipX", "flipY", "size", "sortingOrder" and "_WhitePower".

#include <glm/vec4.hpp>
#include <memory>

#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/sprite_geometry.h"

namespace engine {

class SpriteRenderer : public Drawable, public MaterialUse {
public:
    static void Describe(Schema<SpriteRenderer>& schema);

    std::shared_ptr<const Sprite> GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    glm::vec4 Color() const { return colour_; }
    void SetColor(glm::vec4 colour) { colour_ = colour; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    DrawMode Mode() const { return mode_; }
    void SetMode(DrawMode mode) { mode_ = mode; }
    /// The drawn size in world units: the sprite's own in simple mode, else the size set.
    glm::vec2 Size() const;
    void SetSize(glm::vec2 size) { size_ = size; }

    void Draw(DrawList& list, const Affine& placement) override;

private:
    std::shared_ptr<const Sprite> sprite_;
    glm::vec4 colour_{1.0f};
    bool flipX_ = false;
    bool flipY_ = false;
    DrawMode mode_ = DrawMode::Simple;
    glm::vec2 size_{1.0f};
};

}  // namespace engine
