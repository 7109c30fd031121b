#pragma once
// A layer of one-unit cells holding tile numbers (0 is empty), for room floors, walls and water.
//
// Cell (x, y) covers [x, x + 1) x [y, y + 1) in the object's local space; coordinates may be negative.
// Physics reads the filled cells as solids or triggers with the object's tag and layer, the navigation
// mesh is built from the layers of a room, and drawing maps tile numbers to sprites.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "engine/content/schema.h"

namespace engine {

struct Cell {
    int x = 0;
    int y = 0;
    friend auto operator<=>(const Cell&, const Cell&) = default;
};

class Tilemap : public Component {
public:
    static void Describe(Schema<Tilemap>& schema);

    int Get(Cell cell) const;
    bool Has(Cell cell) const { return Get(cell) != 0; }
    void Set(Cell cell, int tile);
    void Clear(Cell cell) { Set(cell, 0); }
    void ClearAll();
    std::size_t Count() const { return cells_.size(); }
    /// Filled cells in a stable order: by x, then y.
    void ForEach(const std::function<void(Cell, int)>& visit) const;
    /// The smallest rectangle of cells holding every filled one; false when empty.
    bool Bounds(Cell& low, Cell& high) const;
    /// The cell under a point of the object's local space.
    static Cell CellAt(float x, float y);
    /// Changes whenever a cell does, so that colliders and drawing rebuild only then.
    std::uint32_t Version() const { return version_; }

private:
    std::map<Cell, int> cells_;
    std::uint32_t version_ = 1;
};

}  // namespace engine
