/*
 * Turns a set of filled cells into merged rectangles and into closed border outlines, both in
 * whole cell coordinates. The two results are worked out independently, and neither depends on the
 * order of the input or on repeated cells. Rectangles grow along a row first and then upwards over
 * equal runs. Outlines begin as unit edges around single cells, which are chained end to start
 * into loops and then reduced to their corners.
 */
#include "engine/physics/tile_outline.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace engine::physics {

std::vector<CellRect> MergeCells(std::vector<Cell> filled, int longest) {
    // A limit below one would describe no rectangle at all, so single cells are the smallest
    // result.
    longest = std::max(longest, 1);
    // The scan below takes whole rows in turn with x rising inside each, and it finds runs just by
    // looking at the next cell. A repeated cell would break a run, so repeats go as well.
    std::sort(filled.begin(), filled.end(), [](Cell a, Cell b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    filled.erase(std::unique(filled.begin(), filled.end()), filled.end());
    std::vector<CellRect> rects;
    std::map<std::pair<int, int>, std::size_t> open;  // Rectangles that reach the row above, by their columns.
    std::size_t i = 0;
    while (i < filled.size()) {
        const int y = filled[i].y;
        std::map<std::pair<int, int>, std::size_t> next;
        while (i < filled.size() && filled[i].y == y) {
            const int x0 = filled[i].x;
            int x1 = x0 + 1;
            // Cells 0 to 5 of a row with a longest of 4 become [0, 4) and [4, 6). The first ++i
            // steps past the cell that opened the run.
            for (++i; i < filled.size() && filled[i].y == y && filled[i].x == x1 && x1 - x0 < longest; ++i) {
                x1++;
            }
            const auto key = std::make_pair(x0, x1);
            auto it = open.find(key);
            // The columns must match exactly, and the rectangle must end at this very row: after
            // an empty row, open still holds rectangles from further down. The last test keeps the
            // height within longest.
            if (it != open.end() && rects[it->second].y1 == y && y + 1 - rects[it->second].y0 <= longest) {
                rects[it->second].y1 = y + 1;
                next[key] = it->second;
            } else {
                next[key] = rects.size();
                rects.push_back({x0, y, x1, y + 1});
            }
        }
        // Rectangles not continued in this row drop out here and can grow no more. The maps hold
        // indices because rects may move its elements when it grows.
        open = std::move(next);
    }
    return rects;
}

namespace {

// One side of one cell, a single unit long, directed between two grid corners.
struct Edge {
    Cell from, to;
};

// For unit steps this is 1 for a left turn, 0 for straight on or back, and -1 for a right turn.
int Cross(Cell a, Cell b) {
    return a.x * b.y - a.y * b.x;
}

Cell Direction(const Edge& edge) {
    return {edge.to.x - edge.from.x, edge.to.y - edge.from.y};
}

// A side between two filled cells is left out from both, so what remains is the border. A lone
// cell at (0,0) yields (0,0), (1,0), (1,1), (0,1) and back, which is counter-clockwise.
std::vector<Edge> BorderEdges(const std::vector<Cell>& filled) {
    const std::set<Cell> cells(filled.begin(), filled.end());
    const auto has = [&cells](int x, int y) { return cells.count({x, y}) != 0; };
    std::vector<Edge> edges;
    for (const Cell c : cells) {
        // Each border side runs with the cell on its left.
        if (!has(c.x, c.y - 1)) {
            edges.push_back({{c.x, c.y}, {c.x + 1, c.y}});
        }
        if (!has(c.x + 1, c.y)) {
            edges.push_back({{c.x + 1, c.y}, {c.x + 1, c.y + 1}});
        }
        if (!has(c.x, c.y + 1)) {
            edges.push_back({{c.x + 1, c.y + 1}, {c.x, c.y + 1}});
        }
        if (!has(c.x - 1, c.y)) {
            edges.push_back({{c.x, c.y + 1}, {c.x, c.y}});
        }
    }
    // TraceOutlines finds the edges that leave a point by binary search, which needs them sorted
    // by from.
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.from != b.from ? a.from < b.from : a.to < b.to; });
    return edges;
}

// Keeps only the points where the outline turns.
std::vector<Cell> Corners(const std::vector<Cell>& points) {
    std::vector<Cell> corners;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Cell prev = points[(i + n - 1) % n];
        const Cell here = points[i];
        const Cell next = points[(i + 1) % n];
        const Cell in{here.x - prev.x, here.y - prev.y};
        const Cell out{next.x - here.x, next.y - here.y};
        // Steps are one unit long, so two differing steps mean a turn and not merely another
        // length. A block of two cells side by side goes from six points to four.
        if (in != out) {
            corners.push_back(here);
        }
    }
    return corners;
}

}  // namespace

// Follows edges from each unused start until the loop closes, so every edge ends up in exactly one
// outline.
std::vector<std::vector<Cell>> TraceOutlines(const std::vector<Cell>& filled) {
    const std::vector<Edge> edges = BorderEdges(filled);
    std::vector<bool> used(edges.size(), false);
    const auto leaving = [&edges](Cell at) {
        const auto low =
            std::lower_bound(edges.begin(), edges.end(), at, [](const Edge& e, Cell c) { return e.from < c; });
        std::size_t first = static_cast<std::size_t>(low - edges.begin());
        std::size_t last = first;
        while (last < edges.size() && edges[last].from == at) {
            last++;
        }
        return std::make_pair(first, last);
    };
    std::vector<std::vector<Cell>> outlines;
    for (std::size_t start = 0; start < edges.size(); ++start) {
        if (used[start]) {
            continue;
        }
        std::vector<Cell> points;
        std::size_t at = start;
        for (;;) {
            used[at] = true;
            points.push_back(edges[at].from);
            // Where two areas meet at a corner, turn left: each area keeps an outline of its own.
            const Cell heading = Direction(edges[at]);
            const auto [first, last] = leaving(edges[at].to);
            std::size_t chosen = edges.size();
            for (std::size_t k = first; k < last; ++k) {
                // The starting edge is used too but stays eligible, since choosing it again is how
                // the loop closes.
                if (used[k] && k != start) {
                    continue;
                }
                // With cells (0,0) and (1,1) filled, the walk up the right side of the first
                // reaches (1,1). Going left along its own top scores 1, going right along the
                // other cell's bottom scores -1, so it stays with its own cell.
                if (chosen == edges.size() ||
                    Cross(heading, Direction(edges[k])) > Cross(heading, Direction(edges[chosen]))) {
                    chosen = k;
                }
            }
            if (chosen == edges.size() || chosen == start) {
                break;
            }
            at = chosen;
        }
        outlines.push_back(Corners(points));
    }
    return outlines;
}

}  // namespace engine::physics
