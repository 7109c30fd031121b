/*
 * Turns the filled cells of a Tilemap into collision geometry and finds a way out for points stuck
 * inside. Rebuild caches rectangles, outlines and a lookup grid in cell coordinates, and
 * BuildPieces places them in the world, so a move alone needs no new merge. The map's identity and
 * version decide when the cache is stale. FindExit works from the grid and placement that the last
 * BuildPieces left behind, so it answers for that state and not for later edits to the map.
 */
#include "engine/physics/tilemap_collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.h"
#include "engine/physics/collider_state.h"
#include "engine/scene/object.h"

namespace engine {

namespace {

// How far, in cells, a body put inside a wall looks for a free spot.
constexpr int kExitReach = 16;
// How far into the free cell a lifted body lands, so that it is clear of the wall's outline.
constexpr float kExitMargin = 0.01f;
// The longest side of a rectangle in the query tree: long ones make every query look at them.
constexpr int kLongestRectangle = 4;

}  // namespace

void TilemapCollider::Describe(Schema<TilemapCollider>& schema) {
    schema.Base<Collider>();
}

TilemapCollider::TilemapCollider() {
    WatchContent();
}

// Comparing the map itself catches one that was added, removed or swapped; the version catches
// edits to the same map. With no map now and none at the last build, nothing is outdated.
bool TilemapCollider::ShapeOutdated() const {
    const Tilemap* map = HasObject() ? GetObject().Get<Tilemap>() : nullptr;
    return map != builtFrom_.Get() || (map != nullptr && map->Version() != builtVersion_);
}

void TilemapCollider::Rebuild(const Tilemap& map) {
    std::vector<Cell> cells;
    cells.reserve(map.Count());
    map.ForEach([&cells](Cell cell, int) { cells.push_back(cell); });
    rects_ = physics::MergeCells(cells, kLongestRectangle);
    outlines_ = physics::TraceOutlines(cells);
    // Cleared first so that a map without bounds leaves the grid empty, which Filled and FindExit
    // take to mean that there are no cells.
    grid_.clear();
    if (map.Bounds(low_, high_)) {
        // Both bounds are inclusive, hence the + 1. From x = -2 to 3 the width is 6, and the cell
        // at x = 0 in the second row has index 1 * 6 + 2 = 8.
        const auto width = static_cast<std::size_t>(high_.x - low_.x + 1);
        grid_.assign(width * static_cast<std::size_t>(high_.y - low_.y + 1), false);
        for (const Cell cell : cells) {
            grid_[static_cast<std::size_t>(cell.y - low_.y) * width + static_cast<std::size_t>(cell.x - low_.x)] = true;
        }
    }
    builtFrom_ = &map;
    builtVersion_ = map.Version();
}

bool TilemapCollider::Filled(int x, int y) const {
    // The range has to be checked before the casts below, because a negative difference would
    // become a huge index. Cells out of bounds count as free.
    if (grid_.empty() || x < low_.x || y < low_.y || x > high_.x || y > high_.y) {
        return false;
    }
    const auto width = static_cast<std::size_t>(high_.x - low_.x + 1);
    return grid_[static_cast<std::size_t>(y - low_.y) * width + static_cast<std::size_t>(x - low_.x)];
}

void TilemapCollider::BuildPieces(const Affine& placement, physics::PieceSet& out) {
    const Tilemap* map = GetObject().Get<Tilemap>();
    // The error is logged once per collider, not at every build. Dropping the cached shapes keeps
    // FindExit from answering for a map that is gone, and out gets no pieces.
    if (map == nullptr) {
        if (!warned_) {
            log::Error("object \"{}\": a tile map collider needs a Tilemap on the same object", GetObject().Name());
            warned_ = true;
        }
        rects_.clear();
        outlines_.clear();
        grid_.clear();
        builtFrom_.Reset();
        return;
    }
    if (map != builtFrom_.Get() || map->Version() != builtVersion_) {
        Rebuild(*map);
    }
    // Kept for FindExit, which has to undo the same transform.
    placement_ = placement;
    const glm::vec2 offset = Offset();
    // The offset is added in the map's own space, before the placement, so it turns and scales
    // with the map.
    const auto place = [&placement, offset](float x, float y) {
        const glm::vec3 at = placement.Apply({x + offset.x, y + offset.y, 0.0f});
        return b2Vec2(at.x, at.y);
    };
    for (const physics::CellRect& rect : rects_) {
        const auto x0 = static_cast<float>(rect.x0), y0 = static_cast<float>(rect.y0);
        const auto x1 = static_cast<float>(rect.x1), y1 = static_cast<float>(rect.y1);
        const b2Vec2 corners[4] = {place(x0, y0), place(x1, y0), place(x1, y1), place(x0, y1)};
        out.pieces.push_back(physics::Piece::Polygon(corners, 4));
    }
    // Triggers stop here with their rectangles, as the loops serve blocking alone.
    if (IsTrigger()) {
        return;
    }
    out.blocksByLoops = true;
    for (const auto& outline : outlines_) {
        std::vector<b2Vec2> loop;
        loop.reserve(outline.size());
        for (const Cell corner : outline) {
            loop.push_back(place(static_cast<float>(corner.x), static_cast<float>(corner.y)));
        }
        // A mirrored map turns its outlines round; they must keep the filled side on their left.
        if (placement.Mirrored()) {
            std::reverse(loop.begin(), loop.end());
        }
        out.loops.push_back(std::move(loop));
    }
}

// Looks for the free spot nearest to a point in a filled cell, ring by ring around that cell.
// Distances are in cells, so under an uneven scale the nearest spot here need not be the nearest
// in the world. The exit is written only on success.
bool TilemapCollider::FindExit(glm::vec2 point, glm::vec2& exit) const {
    // A placement with a zero determinant squashes the map flat and has no inverse.
    if (grid_.empty() || placement_.Determinant() == 0.0f) {
        return false;
    }
    const glm::vec3 local3 = placement_.Inverse().Apply({point.x, point.y, 0.0f});
    const glm::vec2 local = glm::vec2(local3.x, local3.y) - Offset();
    const Cell at = Tilemap::CellAt(local.x, local.y);
    if (!Filled(at.x, at.y)) {
        return false;
    }
    float best = std::numeric_limits<float>::max();
    glm::vec2 bestPoint{0.0f};
    for (int ring = 1; ring <= kExitReach; ++ring) {
        // Cells of this ring lie at least ring - 1 cells away: nothing further can beat a closer find.
        if (static_cast<float>(ring - 1) > best) {
            break;
        }
        for (int dy = -ring; dy <= ring; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                // Skips the inside of the square, which earlier rings have covered, along with
                // filled cells.
                if (std::max(std::abs(dx), std::abs(dy)) != ring || Filled(at.x + dx, at.y + dy)) {
                    continue;
                }
                const auto cx = static_cast<float>(at.x + dx);
                const auto cy = static_cast<float>(at.y + dy);
                // The closest point of the free cell, kept a margin away from its sides. From
                // (2.5, 3.25) to the free cell (3, 3) it is (3.01, 3.25), at a distance of 0.51;
                // the search then stops before ring 2.
                const glm::vec2 nearest{std::clamp(local.x, cx + kExitMargin, cx + 1.0f - kExitMargin),
                                        std::clamp(local.y, cy + kExitMargin, cy + 1.0f - kExitMargin)};
                const glm::vec2 d = nearest - local;
                const float distance = std::sqrt(d.x * d.x + d.y * d.y);
                if (distance < best) {
                    best = distance;
                    bestPoint = nearest;
                }
            }
        }
    }
    // Nothing was free within kExitReach rings.
    if (best == std::numeric_limits<float>::max()) {
        return false;
    }
    const glm::vec3 world = placement_.Apply({bestPoint.x + Offset().x, bestPoint.y + Offset().y, 0.0f});
    exit = {world.x, world.y};
    return true;
}

}  // namespace engine
