// Turning a room's tile layers into its walkable mesh.
//
// Every voxel column whose centre lies on a floor cell and on no obstacle cell becomes one flat span; the
// path finder then shrinks that area by the agent radius, splits it into regions, traces their outlines
// and fills them with convex polygons. The regions are cut in monotone strips and not merged: a few big
// regions with rocks in them have outlines of hundreds of corners, and filling those with polygons costs
// several times more than all the rest of the build. Spans are written directly rather than rasterised from triangles,
// so a tile edge is exactly a voxel edge and nothing bleeds across it.

#include <Recast.h>

#include <DetourNavMeshBuilder.h>

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdint>

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/affine.h"
#include "engine/tilemap/tilemap.h"

namespace engine {

namespace {

// Bounds the grid that Build allocates and walks column by column. At the finest setting of 64
// voxels a unit it allows a floor 64 units wide (4096 / 64), at 8 voxels a unit one of 512.
constexpr int kMaxVoxelsASide = 4096;
// Height of one voxel. Spans run from voxel 0 to 1, so the top of the floor lies at 0.1 in the
// mesh.
constexpr float kCellHeight = 0.1f;
constexpr int kPolygonCorners = 6;
// Nodes the path query may open in one search. Detour ends a search that runs out of them with a
// partial path, so long ways through many polygons depend on this number.
constexpr int kMaxSearchNodes = 4096;

std::string LayerName(const Tilemap& layer) {
    return layer.HasObject() ? "'" + layer.GetObject().Name() + "'" : "(a layer on no object)";
}

// One tile layer read through its object's placement, so that a room may stand anywhere.
class LayerSampler {
public:
    // A layer without cells returns early and leaves cells_ empty, which Empty and Filled test
    // for. The placement is set before that, so Flat can be asked of an empty layer too.
    explicit LayerSampler(const Tilemap& layer) {
        toWorld_ = layer.HasObject() ? layer.GetObject().WorldMatrix() : Affine{};
        toLocal_ = toWorld_.Inverse();
        if (!layer.Bounds(low_, high_)) {
            return;
        }
        // Both bounds are inclusive, hence the + 1: cells from -2 to 3 make a width of 6.
        width_ = high_.x - low_.x + 1;
        cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(high_.y - low_.y + 1), 0);
        layer.ForEach([this](Cell cell, int) { cells_[Index(cell)] = 1; });
    }

    bool Empty() const { return cells_.empty(); }
    // A determinant of zero leaves no inverse for Filled to use. NaN is unequal to zero, so it
    // needs the isfinite test. Build turns such layers away before it samples any.
    bool Flat() const { return toWorld_.Determinant() == 0.0f || !std::isfinite(toWorld_.Determinant()); }

    // Takes the point back into the layer's own space through the inverse placement, where a cell
    // is one unit wide, and looks the cell up.
    bool Filled(glm::vec2 world) const {
        if (cells_.empty()) {
            return false;
        }
        // Called for every voxel of the room and every layer: the placement is applied by hand.
        const float x = toLocal_.a * world.x + toLocal_.c * world.y + toLocal_.t.x;
        const float y = toLocal_.b * world.x + toLocal_.d * world.y + toLocal_.t.y;
        // Rounds down and not toward zero: a point at x = -0.5 belongs to cell -1, and a bare cast
        // would put it in cell 0.
        const Cell cell{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
        // Has to come before Index, where a cell left of or below low_ would give a negative
        // difference that wraps to a huge unsigned index.
        if (cell.x < low_.x || cell.x > high_.x || cell.y < low_.y || cell.y > high_.y) {
            return false;
        }
        return cells_[Index(cell)] != 0;
    }

    /// The world box around the filled cells.
    void Box(glm::vec2& low, glm::vec2& high) const {
        // Starts inside out, so the first corner sets both ends. All four corners are taken
        // through the placement because a turned or mirrored object can make any of them the
        // lowest or highest; the + 1 reaches the far edge of the last cell. Needs a layer with
        // cells.
        low = glm::vec2(INFINITY);
        high = glm::vec2(-INFINITY);
        for (const glm::vec2 corner : {glm::vec2(low_.x, low_.y), glm::vec2(high_.x + 1, low_.y),
                                       glm::vec2(low_.x, high_.y + 1), glm::vec2(high_.x + 1, high_.y + 1)}) {
            const glm::vec3 at = toWorld_.Apply({corner.x, corner.y, 0.0f});
            low = {std::min(low.x, at.x), std::min(low.y, at.y)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        }
    }

private:
    // Row by row from low_. With low_ at (-2, 1) and a width of 6, cell (0, 2) is 1 * 6 + 2 = 8.
    // The cell must lie within the bounds.
    std::size_t Index(Cell cell) const {
        return static_cast<std::size_t>(cell.y - low_.y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(cell.x - low_.x);
    }

    Affine toWorld_;
    Affine toLocal_;
    // Lowest and highest filled cell, both inclusive; they mean something only while cells_ is not
    // empty.
    Cell low_;
    Cell high_;
    int width_ = 0;
    std::vector<std::uint8_t> cells_;
};

// Keeps the path finder's complaints for the error message.
class BuildLog : public rcContext {
public:
    // The base constructor switches on logging and timers together; only the log is wanted here.
    BuildLog() : rcContext(true) { enableTimer(false); }
    std::string errors;

private:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        // Warnings and progress are dropped. Several errors are joined with "; ", and an empty
        // string means that no error was logged.
        if (category == RC_LOG_ERROR) {
            errors += (errors.empty() ? "" : "; ") + std::string(message, static_cast<std::size_t>(length));
        }
    }
};

// Deleter that calls Recast's own free function for the type, so each early return in Build
// releases what was allocated up to there.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;

// Returns the complaint, or an empty string when the settings can be used.
std::string CheckSettings(const NavSettings& settings) {
    if (settings.voxelsPerUnit < 1 || settings.voxelsPerUnit > 64) {
        return "voxels a unit must be 1 to 64, not " + std::to_string(settings.voxelsPerUnit);
    }
    // NaN is not less than zero, so the range test alone would let it through.
    if (!std::isfinite(settings.agentRadius) || settings.agentRadius < 0.0f) {
        return "the agent radius must be a number of 0 or more";
    }
    if (!std::isfinite(settings.outlineError) || settings.outlineError < 0.0f) {
        return "the outline error must be a number of 0 or more";
    }
    return {};
}

// Erosion keeps the spans and only marks their area as null, so spanCount would not show that
// nothing is left to walk on.
int CountWalkable(const rcCompactHeightfield& field) {
    int count = 0;
    for (int i = 0; i < field.spanCount; ++i) {
        count += field.areas[i] != RC_NULL_AREA ? 1 : 0;
    }
    return count;
}

}  // namespace

// Returns null with the cause in error when any stage fails, and leaves error empty on success.
// The stats are zeroed first and filled as the build goes on; polygons, vertices, islands and time
// are set only at the end of a successful one.
std::unique_ptr<NavMesh> NavMesh::Build(const RoomLayers& room, const NavSettings& settings, std::string& error,
                                        NavBuildStats& stats) {
    const auto started = std::chrono::steady_clock::now();
    stats = {};
    error = CheckSettings(settings);
    if (!error.empty()) {
        return nullptr;
    }
    if (room.floor == nullptr) {
        error = "the room has no floor layer";
        return nullptr;
    }
    const LayerSampler floor(*room.floor);
    if (floor.Empty()) {
        error = "the floor layer " + LayerName(*room.floor) + " has no cells";
        return nullptr;
    }
    std::vector<LayerSampler> obstacles;
    for (const Tilemap* layer : room.obstacles) {
        if (layer != nullptr) {
            obstacles.emplace_back(*layer);
            if (obstacles.back().Flat()) {
                error = "the layer " + LayerName(*layer) + " is scaled to nothing";
                return nullptr;
            }
        }
    }
    if (floor.Flat()) {
        error = "the floor layer " + LayerName(*room.floor) + " is scaled to nothing";
        return nullptr;
    }

    // The voxel grid: the floor's box, its edges on whole voxels of the world so that tile edges at whole
    // units fall on voxel edges.
    const float perUnit = static_cast<float>(settings.voxelsPerUnit);
    const float cs = 1.0f / perUnit;
    glm::vec2 low, high;
    floor.Box(low, high);
    // Widens the box outward to whole voxels. At 8 voxels a unit a box from 0.3 to 5.1 becomes
    // 0.25 to 5.125, as floor(2.4) = 2 and ceil(40.8) = 41; that is 39 voxels.
    low = {std::floor(low.x * perUnit) / perUnit, std::floor(low.y * perUnit) / perUnit};
    high = {std::ceil(high.x * perUnit) / perUnit, std::ceil(high.y * perUnit) / perUnit};
    // Rounded and not cut off: a product a hair below 39 through float error would otherwise lose
    // the last column.
    const int width = static_cast<int>(std::lround((high.x - low.x) * perUnit));
    const int height = static_cast<int>(std::lround((high.y - low.y) * perUnit));
    if (width > kMaxVoxelsASide || height > kMaxVoxelsASide) {
        error = "the floor layer " + LayerName(*room.floor) + " is too large for a room (" + std::to_string(width) +
                " x " + std::to_string(height) + " voxels, at most " + std::to_string(kMaxVoxelsASide) + " a side)";
        return nullptr;
    }
    stats.voxelsWide = width;
    stats.voxelsHigh = height;

    BuildLog log;
    // Recast's up axis is y, so the room's y travels as z from here on and is turned back when
    // low_ and high_ are set.
    const float bmin[3] = {low.x, 0.0f, low.y};
    const float bmax[3] = {high.x, 1.0f, high.y};
    Heightfield field(rcAllocHeightfield());
    if (!field || !rcCreateHeightfield(&log, *field, width, height, bmin, bmax, cs, kCellHeight)) {
        error = "out of memory for the voxel grid " + log.errors;
        return nullptr;
    }
    int walkable = 0;
    for (int z = 0; z < height; ++z) {
        for (int x = 0; x < width; ++x) {
            // The half voxel puts the sample in the middle of the column, away from tile edges
            // that lie on voxel edges. With low.x at 0.25 and voxels of 0.125, column 0 is sampled
            // at 0.3125.
            const glm::vec2 centre{low.x + (static_cast<float>(x) + 0.5f) * cs,
                                   low.y + (static_cast<float>(z) + 0.5f) * cs};
            if (!floor.Filled(centre)) {
                continue;
            }
            bool blocked = false;
            for (const LayerSampler& obstacle : obstacles) {
                blocked = blocked || obstacle.Filled(centre);
            }
            if (!blocked) {
                rcAddSpan(&log, *field, x, z, 0, 1, RC_WALKABLE_AREA, 1);
                walkable++;
            }
        }
    }
    if (walkable == 0) {
        error = "every cell of the floor layer " + LayerName(*room.floor) + " is covered by an obstacle";
        return nullptr;
    }

    CompactHeightfield compact(rcAllocCompactHeightfield());
    // Agent radius in whole voxels, rounded up so that agents keep clear of walls: 0.3 at 8 voxels
    // a unit is 2.4 and becomes 3. The small subtraction keeps a product such as 3.0001 at 3
    // instead of 4. A radius of 0 skips the erosion.
    const int radius = static_cast<int>(std::ceil(settings.agentRadius * perUnit - 1e-3f));
    // Asks for a headroom of 2 voxels and a climb of 1. All spans have the same top, so
    // neighbouring floor columns connect.
    if (!compact || !rcBuildCompactHeightfield(&log, 2, 1, *field, *compact) ||
        (radius > 0 && !rcErodeWalkableArea(&log, std::min(radius, 254), *compact))) {
        error = "the walkable area could not be prepared: " + log.errors;
        return nullptr;
    }
    // The compact field holds its own copy of the spans, so the large grid can go before the next
    // stages allocate.
    field.reset();
    if (CountWalkable(*compact) == 0) {
        error = "nothing on the floor layer " + LayerName(*room.floor) + " is wide enough for an agent radius of " +
                fmt::format("{}", settings.agentRadius);
        return nullptr;
    }

    ContourSet contours(rcAllocContourSet());
    PolyMesh polygons(rcAllocPolyMesh());
    // Each stage reads the result of the one before, and the first failure stops the chain.
    // Monotone regions need no distance field, so none is built. The zeros ask for no border and
    // no least area, so even a region of a single voxel stays. An empty result logs no error,
    // hence the separate npolys test.
    if (!contours || !polygons || !rcBuildRegionsMonotone(&log, *compact, 0, 0, 0) ||
        !rcBuildContours(&log, *compact, settings.outlineError * cs, 0, *contours) ||
        !rcBuildPolyMesh(&log, *contours, kPolygonCorners, *polygons) || polygons->npolys == 0) {
        error = "the walkable area could not be turned into polygons: " +
                (log.errors.empty() ? std::string("no polygon came out") : log.errors);
        return nullptr;
    }
    // Detour's default filter passes only polygons that share a flag with it; with flags of 0 they
    // would be skipped by searches.
    std::vector<unsigned short> flags(static_cast<std::size_t>(polygons->npolys), 1);

    // Zeroed, so there is no detail mesh and there are no off-mesh links; Detour then triangulates
    // the polygons themselves.
    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyFlags = flags.data();
    params.polyAreas = polygons->areas;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    // The same headroom of 2 voxels and climb of 1 as in the compact field, now in world units:
    // 0.2 and 0.1.
    params.walkableHeight = 2.0f * kCellHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = kCellHeight;
    params.cs = cs;
    params.ch = kCellHeight;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // On success data belongs to this function until a mesh takes it over. Detour refuses meshes
    // whose corners do not fit its 16 bit indices, which is why the message gives their number.
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the polygons could not be packed into a mesh (" + std::to_string(polygons->nverts) + " corners)";
        return nullptr;
    }

    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->mesh_.reset(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh frees data itself once init has succeeded. Before that
    // nobody else owns it, so this branch must free it, also when no mesh was allocated.
    if (!mesh->mesh_ || dtStatusFailed(mesh->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "the mesh could not be set up";
        return nullptr;
    }
    mesh->query_.reset(dtAllocNavMeshQuery());
    if (!mesh->query_ || dtStatusFailed(mesh->query_->init(mesh->mesh_.get(), kMaxSearchNodes))) {
        error = "the path search could not be set up";
        return nullptr;
    }
    // One corner is enough, since the whole floor has one height: 0 + 1 * 0.1 = 0.1.
    mesh->floorHeight_ = polygons->bmin[1] + static_cast<float>(polygons->verts[1]) * kCellHeight;
    mesh->low_ = {polygons->bmin[0], polygons->bmin[2]};
    mesh->high_ = {polygons->bmax[0], polygons->bmax[2]};
    mesh->FindIslands();

    stats.polygons = polygons->npolys;
    stats.vertices = polygons->nverts;
    stats.islands = static_cast<int>(mesh->islands_.size());
    stats.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return mesh;
}

}  // namespace engine
