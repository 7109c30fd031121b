/*
 * Stores only filled cells in an ordered map, so a missing cell reads as 0 and a 0 is never kept.
 * The version rises only when the contents really change.
 */
#include "engine/tilemap/tilemap.h"

#include <cmath>

namespace engine {

void Tilemap::Describe(Schema<Tilemap>& /*schema*/) {}

int Tilemap::Get(Cell cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? 0 : it->second;
}

void Tilemap::Set(Cell cell, int tile) {
    if (tile == 0) {
        if (cells_.erase(cell) > 0) {
            version_++;
        }
        return;
    }
    // An existing tile is left as it was, so the old number can still be compared.
    auto [it, inserted] = cells_.try_emplace(cell, tile);
    if (inserted || it->second != tile) {
        it->second = tile;
        version_++;
    }
}

void Tilemap::ClearAll() {
    if (!cells_.empty()) {
        cells_.clear();
        version_++;
    }
}

void Tilemap::ForEach(const std::function<void(Cell, int)>& visit) const {
    for (const auto& [cell, tile] : cells_) {
        visit(cell, tile);
    }
}

bool Tilemap::Bounds(Cell& low, Cell& high) const {
    if (cells_.empty()) {
        return false;
    }
    low = high = cells_.begin()->first;
    for (const auto& [cell, tile] : cells_) {
        low = {std::min(low.x, cell.x), std::min(low.y, cell.y)};
        high = {std::max(high.x, cell.x), std::max(high.y, cell.y)};
    }
    return true;
}

Cell Tilemap::CellAt(float x, float y) {
    // Rounds down, not towards zero: -0.5 lies in cell -1, where a plain cast would give 0.
    return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

}  // namespace engine
