/*
 * Answers where one can stand and how to get there, by asking Detour and converting between the
 * game's plane and Detour's. FindIslands groups the polygons into connected pieces, and
 * NearestReachable uses the groups to pick an end that FindPath can reach. Corners then turns the
 * polygons of a path into points. Island and NearestReachable depend on the tables FindIslands
 * fills, so it has to run once the mesh exists and before they are asked.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {

// Longer paths are cut at this many polygons, counted from the start, and still returned.
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxCorners = 256;
constexpr float kNearSearch = 1.0f;

float Distance(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// Union-find over polygon indices.
int Root(std::vector<int>& parent, int i) {
    // Each visited entry is pointed at its grandparent, which shortens later climbs. For the chain
    // 3, 2, 1, 0, asking for 3 leaves 3 pointing at 1 and returns 0.
    while (parent[static_cast<std::size_t>(i)] != i) {
        parent[static_cast<std::size_t>(i)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
        i = parent[static_cast<std::size_t>(i)];
    }
    return i;
}

}  // namespace

void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavMesh::~NavMesh() {
    // The query refers to the mesh: it goes first.
    query_.reset();
    mesh_.reset();
}

// Joins linked polygons, then numbers the groups in the order their first polygon appears. With
// links 0-2 and 1-3, islandOf_ becomes 0, 1, 0, 1. Tile 0 is the one read, so the mesh must
// consist of that single tile. islands_ is appended to and has to be empty on entry.
void NavMesh::FindIslands() {
    const dtNavMesh& mesh = *mesh_;
    const dtMeshTile* tile = mesh.getTile(0);
    const int count = tile != nullptr && tile->header != nullptr ? tile->header->polyCount : 0;
    // The reference of the tile's polygon 0; combining it with an index by "or" gives that
    // polygon's reference.
    base_ = count > 0 ? mesh.getPolyRefBase(tile) : 0;
    std::vector<int> parent(static_cast<std::size_t>(count));
    std::iota(parent.begin(), parent.end(), 0);
    for (int i = 0; i < count; ++i) {
        for (unsigned link = tile->polys[i].firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
            const int other = static_cast<int>(mesh.decodePolyIdPoly(tile->links[link].ref));
            parent[static_cast<std::size_t>(Root(parent, i))] = Root(parent, other);
        }
    }
    islandOf_.assign(static_cast<std::size_t>(count), -1);
    std::vector<int> islandOfRoot(static_cast<std::size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
        // Held by reference so that the first polygon of a group sets the number the others then
        // find.
        int& island = islandOfRoot[static_cast<std::size_t>(Root(parent, i))];
        if (island < 0) {
            island = static_cast<int>(islands_.size());
            islands_.emplace_back();
        }
        islandOf_[static_cast<std::size_t>(i)] = island;
        islands_[static_cast<std::size_t>(island)].push_back(base_ | static_cast<dtPolyRef>(i));
    }
}

int NavMesh::Island(dtPolyRef poly) const {
    // Reference 0 and references the mesh no longer accepts both end here, so callers may pass a
    // polygon without testing it.
    if (poly == 0 || !mesh_->isValidPolyRef(poly)) {
        return -1;
    }
    const unsigned index = mesh_->decodePolyIdPoly(poly);
    return index < islandOf_.size() ? islandOf_[index] : -1;
}

std::optional<NavMesh::Place> NavMesh::Nearest(glm::vec2 point) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        return std::nullopt;
    }
    const auto centre = ToDetour(point);
    // A small box first; when what it finds is farther than the box reaches, or nothing is in it, a box
    // wide enough to hold anything nearer.
    float reach = kNearSearch;
    // Polygons are picked by their bounds, so one can be found farther off than the reach while a
    // nearer one lies outside the box. Found at 1.3 with a reach of 1, the search repeats with
    // 1.31.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const float extents[3] = {reach, 1.0f, reach};
        dtPolyRef poly = 0;
        float nearest[3];
        query_->findNearestPoly(centre.data(), extents, &filter_, &poly, nearest);
        if (poly != 0) {
            const glm::vec2 found = FromDetour(nearest);
            const float distance = Distance(found, point);
            if (distance <= reach) {
                return Place{poly, found};
            }
            reach = distance + 0.01f;
        } else {
            // Reaches past low_ and high_ on both axes. From (-10, -10) with bounds (0, 0) to (1,
            // 1) that is 12, yet the corner (0, 0) is 14.14 away; the third attempt, with 14.15,
            // settles it.
            reach = std::max({std::abs(point.x - low_.x), std::abs(point.x - high_.x), std::abs(point.y - low_.y),
                              std::abs(point.y - high_.y)}) +
                    1.0f;
        }
    }
    return std::nullopt;
}

std::optional<NavMesh::Place> NavMesh::NearestReachable(glm::vec2 point, dtPolyRef from) const {
    const int island = Island(from);
    if (island < 0) {
        return std::nullopt;
    }
    std::optional<Place> nearest = Nearest(point);
    if (nearest && Island(nearest->poly) == island) {
        return nearest;
    }
    // The nearest point lies on another island (or none was found): look through this island alone.
    const auto centre = ToDetour(point);
    float best = INFINITY;
    // Visits every polygon of the island, so a destination off the island costs more the larger
    // the island is. On equal distances the first polygon wins.
    for (dtPolyRef poly : islands_[static_cast<std::size_t>(island)]) {
        float closest[3];
        if (dtStatusFailed(query_->closestPointOnPoly(poly, centre.data(), closest, nullptr))) {
            continue;
        }
        const float distance = Distance(FromDetour(closest), point);
        if (distance < best) {
            best = distance;
            nearest = Place{poly, FromDetour(closest)};
        }
    }
    // If no polygon gave a point, `nearest` may still hold the place on the other island, which
    // must not be returned.
    return best < INFINITY ? nearest : std::nullopt;
}

bool NavMesh::IsWalkable(glm::vec2 point) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        return false;
    }
    const auto centre = ToDetour(point);
    // A tiny box, since the question concerns the point itself. The box can still touch the bounds
    // of a polygon that does not cover the point, so `over` has to be true as well.
    const float extents[3] = {0.001f, 1.0f, 0.001f};
    dtPolyRef poly = 0;
    float nearest[3];
    bool over = false;
    query_->findNearestPoly(centre.data(), extents, &filter_, &poly, nearest, &over);
    return poly != 0 && over;
}

// A search that stops early still counts as a success and returns the polygons it reached. Callers
// have to compare the last one with end.poly, as Crowd::SetPath does. A start and end in the same
// polygon give a path of one.
std::vector<dtPolyRef> NavMesh::FindPath(const Place& start, const Place& end) const {
    dtPolyRef path[kMaxPathPolygons];
    int count = 0;
    const auto from = ToDetour(start.point);
    const auto to = ToDetour(end.point);
    if (dtStatusFailed(
            query_->findPath(start.poly, end.poly, from.data(), to.data(), &filter_, path, &count, kMaxPathPolygons))) {
        return {};
    }
    return {path, path + count};
}

// Pulls the route taut inside the polygons, so a clear line gives just the start and the end, and
// points between them appear where the way bends. The start is included, so lengths are summed
// from the second point on.
std::vector<glm::vec2> NavMesh::Corners(glm::vec2 start, glm::vec2 end, const std::vector<dtPolyRef>& path) const {
    if (path.empty()) {
        return {};
    }
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    int count = 0;
    const auto from = ToDetour(start);
    const auto to = ToDetour(end);
    if (dtStatusFailed(query_->findStraightPath(from.data(), to.data(), path.data(), static_cast<int>(path.size()),
                                                corners, flags, polys, &count, kMaxCorners))) {
        return {};
    }
    std::vector<glm::vec2> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        points.push_back(FromDetour(&corners[i * 3]));
    }
    return points;
}

}  // namespace engine
