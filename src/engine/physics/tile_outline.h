#pragma once
// The shapes of a tile map's filled cells, as plain functions of the cells.
//
// Rectangles cover the cells exactly (runs of a row, stacked while rows repeat) and serve overlaps,
// triggers and rays. Outlines are the closed borders of the filled area with straight runs joined into single edges,
// so a body sliding along a wall meets no seam between tiles; the filled area lies to the left of each
// outline's direction, which makes outer borders counter-clockwise and the borders of holes clockwise.

#include <vector>

#include "engine/tilemap/tilemap.h"

namespace engine::physics {

/// Cells [x0, x1) x [y0, y1).
struct CellRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

/// Rectangles are at most `longest` cells a side, so that long walls do not swell the query tree's boxes.
std::vector<CellRect> MergeCells(std::vector<Cell> filled, int longest = 1 << 30);
/// Corner points of the cells; cells that touch only at a corner get outlines of their own.
std::vector<std::vector<Cell>> TraceOutlines(const std::vector<Cell>& filled);

}  // namespace engine::physics
