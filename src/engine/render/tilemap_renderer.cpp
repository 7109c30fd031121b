/*
 * Turns the tile layer of an object into a cached list of quads in the object's own space and
 * hands that list to the draw list on each draw. Draw compares the tilemap's address, its version
 * and the size of the sprite table with what the cache was built from, and calls Rebuild when one
 * of them differs. Colour, material and placement are applied as the quads are handed over, so
 * changing them costs no rebuild.
 */
#include "engine/render/tilemap_renderer.h"

#include <algorithm>

#include "engine/render/codecs.h"
#include "engine/scene/object.h"

namespace engine {

void TilemapRenderer::Describe(Schema<TilemapRenderer>& schema) {
    schema.Base<Drawable>();
    schema.Field("sprites", &TilemapRenderer::sprites_);
    schema.Field("color", &TilemapRenderer::colour_);
    schema.Field("material", &TilemapRenderer::material_);
}

void TilemapRenderer::SetTileSprite(int tile, std::shared_ptr<const Sprite> sprite) {
    if (tile <= 0) {
        return;
    }
    // Setting tile 5 in an empty table makes five entries, the first four null and drawing
    // nothing.
    if (static_cast<std::size_t>(tile) > sprites_.size()) {
        sprites_.resize(static_cast<std::size_t>(tile));
    }
    sprites_[static_cast<std::size_t>(tile - 1)] = std::move(sprite);
    // Replacing an entry leaves the table's size as it was, so the size check in Draw cannot
    // notice it; the version is reset for that case.
    builtVersion_ = 0;
}

std::shared_ptr<const Sprite> TilemapRenderer::TileSprite(int tile) const {
    if (tile <= 0 || static_cast<std::size_t>(tile) > sprites_.size()) {
        return nullptr;
    }
    return sprites_[static_cast<std::size_t>(tile - 1)];
}

void TilemapRenderer::Rebuild(const Tilemap& tiles) {
    cells_.clear();
    std::vector<LocalQuad> pieces;
    // Higher rows first, so that a tile overhanging the row above (a tree's crown) is drawn over it.
    std::vector<std::pair<Cell, int>> ordered;
    tiles.ForEach([&](Cell cell, int tile) { ordered.emplace_back(cell, tile); });
    // The sort is stable, so cells of one row keep the order in which ForEach gave them.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first.y > b.first.y; });
    for (const auto& [cell, tile] : ordered) {
        const std::shared_ptr<const Sprite> sprite = TileSprite(tile);
        if (!sprite || !sprite->texture) {
            continue;
        }
        pieces.clear();
        BuildSpriteQuads(*sprite, DrawMode::Simple, {}, pieces);
        const glm::vec2 centre{static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f};
        for (LocalQuad quad : pieces) {
            // Moves the quad from pivot to cell centre: for cell (2, 3) the centre is (2.5, 3.5),
            // so a corner at (-0.5, -0.5) lands on (2, 3).
            quad.lo += centre;
            quad.hi += centre;
            cells_.push_back({sprite->texture, quad});
        }
    }
    builtVersion_ = tiles.Version();
    builtFrom_ = &tiles;
    builtSprites_ = sprites_.size();
}

void TilemapRenderer::Draw(DrawList& list, const Affine& placement) {
    const Tilemap* tiles = GetObject().Get<Tilemap>();
    if (tiles == nullptr) {
        return;
    }
    if (tiles != builtFrom_ || tiles->Version() != builtVersion_ || sprites_.size() != builtSprites_) {
        Rebuild(*tiles);
    }
    const VertexColour colour = VertexColour::Premultiplied(colour_);
    const VertexEffect effect = GetMaterial().Resolve({});
    for (const CellQuad& cell : cells_) {
        list.AddLocal(*cell.texture, placement, cell.quad, colour, effect);
    }
}

}  // namespace engine
