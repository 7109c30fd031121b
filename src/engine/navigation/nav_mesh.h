#pragma once
// The walkable surface of one room and the questions asked of it.
//
// Built once a room from its tile layers (see docs/navigation.md): the floor says where one can walk, the
// obstacle layers carve it out, and the result is shrunk by the widest walker's radius so that a walker's
// centre anywhere on it keeps clear of walls. The mesh is flat: the game's plane (x, y) is the plane (x, z)
// of the path finder. Owned by Navigation; the crowd and the agents of the room use it while it lives.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Tilemap;

/// The tile layers a room's mesh is made of.
struct RoomLayers {
    const Tilemap* floor = nullptr;
    std::vector<const Tilemap*> obstacles;
};

struct NavSettings {
    /// The clearance the mesh keeps from everything not walkable: the radius of the widest walker.
    float agentRadius = 0.4f;
    /// Voxels a world unit. Seven (cells of about 0.143) puts every tile edge on a voxel edge.
    int voxelsPerUnit = 7;
    /// How far, in voxels, the mesh outline may stray from the traced one; less keeps corners sharper.
    float outlineError = 1.0f;
    /// Agents the crowd holds before it grows.
    int agentCapacity = 64;
};

/// What the last build made, for the log and the benchmark.
struct NavBuildStats {
    int polygons = 0;
    int vertices = 0;
    int islands = 0;
    int voxelsWide = 0;
    int voxelsHigh = 0;
    double milliseconds = 0.0;
};

class NavMesh {
public:
    /// A point on the mesh and the polygon it lies in.
    struct Place {
        dtPolyRef poly = 0;
        glm::vec2 point{0.0f};
    };

    /// Builds the mesh of a room; nullptr with the cause in `error` when there is nothing to walk on.
    static std::unique_ptr<NavMesh> Build(const RoomLayers& room, const NavSettings& settings, std::string& error,
                                          NavBuildStats& stats);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    dtNavMesh& Detour() { return *mesh_; }
    dtNavMeshQuery& Query() const { return *query_; }
    const dtQueryFilter& Filter() const { return filter_; }

    /// The game's point as the path finder's, on the floor's height.
    std::array<float, 3> ToDetour(glm::vec2 point) const { return {point.x, floorHeight_, point.y}; }
    static glm::vec2 FromDetour(const float* point) { return {point[0], point[2]}; }

    /// The nearest point of the whole mesh.
    std::optional<Place> Nearest(glm::vec2 point) const;
    /// The nearest point that can be walked to from the polygon `from`.
    std::optional<Place> NearestReachable(glm::vec2 point, dtPolyRef from) const;
    bool IsWalkable(glm::vec2 point) const;
    /// Polygons from `start` to `end`, which must be reachable from it; empty when the search fails.
    std::vector<dtPolyRef> FindPath(const Place& start, const Place& end) const;
    /// Corner points from `start` to `end` along a polygon path.
    std::vector<glm::vec2> Corners(glm::vec2 start, glm::vec2 end, const std::vector<dtPolyRef>& path) const;
    /// Which connected piece of the mesh a polygon belongs to; -1 for none.
    int Island(dtPolyRef poly) const;

private:
    NavMesh() = default;
    void FindIslands();

    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    dtQueryFilter filter_;
    float floorHeight_ = 0.0f;
    glm::vec2 low_{0.0f};
    glm::vec2 high_{0.0f};
    dtPolyRef base_ = 0;
    std::vector<int> islandOf_;                    // By polygon index.
    std::vector<std::vector<dtPolyRef>> islands_;  // The polygons of each island.
};

}  // namespace engine
