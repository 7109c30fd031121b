#pragma once
// Solid ground for a tile map: every filled cell of the Tilemap on the same object blocks bodies (or, as a
// trigger, reports them) with the object's tag and layer.
//
// Bodies meet one seamless outline around each filled area, so they slide along a wall of many tiles as
// along one; a body put down inside the filled area is lifted out to the nearest free spot. Overlaps, rays
// and triggers see the cells merged into rectangles. The shapes are built again whenever the tile map
// changes.

#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/tile_outline.h"
#include "engine/scene/affine.h"
#include "engine/tilemap/tilemap.h"

namespace engine {

class TilemapCollider : public Collider {
public:
    static void Describe(Schema<TilemapCollider>& schema);
    TilemapCollider();

    void BuildPieces(const Affine& placement, physics::PieceSet& out) override;
    bool ShapeOutdated() const override;
    bool FindExit(glm::vec2 point, glm::vec2& exit) const override;

    /// The shapes of the last build, in cells; for tests.
    const std::vector<physics::CellRect>& Rectangles() const { return rects_; }
    const std::vector<std::vector<Cell>>& Outlines() const { return outlines_; }

private:
    void Rebuild(const Tilemap& map);
    bool Filled(int x, int y) const;

    Handle<Tilemap> builtFrom_;
    std::uint32_t builtVersion_ = 0;
    bool warned_ = false;
    std::vector<physics::CellRect> rects_;
    std::vector<std::vector<Cell>> outlines_;
    Cell low_{}, high_{};  // Bounds of the filled cells, for the lookups of FindExit.
    std::vector<bool> grid_;
    Affine placement_;
};

}  // namespace engine
