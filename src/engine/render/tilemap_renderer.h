#pragma once
// Draws the tile layer on its object: each filled cell shows the sprite of its tile number, its pivot at the
// cell's centre, at the sprite's own size (so trees may overhang their cell). The whole layer sorts as one
// item, its rows drawn from the top down so that an overhang lies over the row above; its quads are rebuilt
// only when a cell changes.
//
// Template fields: "sprites" (tile number n draws entry n - 1; null for none), "color", "material",
// "sortingLayer", "sortingOrder".

#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/tilemap/tilemap.h"

namespace engine {

class TilemapRenderer : public Drawable {
public:
    static void Describe(Schema<TilemapRenderer>& schema);

    /// The sprite of a tile number; numbers without one draw nothing.
    void SetTileSprite(int tile, std::shared_ptr<const Sprite> sprite);
    std::shared_ptr<const Sprite> TileSprite(int tile) const;
    glm::vec4 Color() const { return colour_; }
    void SetColor(glm::vec4 colour) { colour_ = colour; }
    const Material& GetMaterial() const { return material_ ? *material_ : Material::Normal(); }
    void SetMaterial(std::shared_ptr<const Material> material) { material_ = std::move(material); }

    void Draw(DrawList& list, const Affine& placement) override;

private:
    struct CellQuad {
        std::shared_ptr<const Texture> texture;  // Held, so a sprite swapped by code cannot leave it dangling.
        LocalQuad quad;
    };
    void Rebuild(const Tilemap& tiles);

    std::vector<std::shared_ptr<const Sprite>> sprites_;
    glm::vec4 colour_{1.0f};
    std::shared_ptr<const Material> material_;
    std::vector<CellQuad> cells_;
    std::uint32_t builtVersion_ = 0;
    const Tilemap* builtFrom_ = nullptr;
    std::size_t builtSprites_ = 0;
};

}  // namespace engine
