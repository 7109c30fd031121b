#pragma once
// Navigation: the walkable mesh of the current room, the crowd of agents walking it, and path questions
// for game code.
//
// Installed once into the World. The room's loader calls Build with the room's tile layers; that replaces
// the previous room's mesh, and every enabled agent is put onto the new one, also agents enabled before
// any mesh existed. Each frame, after the physics steps and before the frame hooks, the crowd takes one
// step and the agents that have a path write their objects' positions, so that frame hooks see where the
// walkers are and the routines' new destinations are taken up in the next step.

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/world.h"

namespace engine {

class Crowd;
class NavAgent;

/// A walkable way between two points: corner points, the first at the start, the last at the end.
struct NavPath {
    std::vector<glm::vec2> points;
    /// False when the destination could not be reached and the path ends at the nearest point that can.
    bool reachesDestination = false;
};

class Navigation final : public Subsystem {
public:
    explicit Navigation(World& world, NavSettings settings = {});
    ~Navigation() override;

    const NavSettings& Settings() const { return settings_; }

    /// Builds the mesh of the current room and puts every enabled agent on it. On failure the room has no
    /// mesh (agents wait for one) and the cause is logged and returned by LastError.
    bool Build(const RoomLayers& room);
    /// Leaves the room without a mesh; agents keep their destinations for the next one.
    void Clear();
    bool HasMesh() const { return mesh_ != nullptr; }
    const NavBuildStats& LastBuild() const { return stats_; }
    const std::string& LastError() const { return error_; }

    // Questions about the current room. Without a mesh nothing is walkable and there is no path.
    bool IsWalkable(glm::vec2 point) const;
    /// The nearest point of the mesh, wherever it is.
    std::optional<glm::vec2> NearestPoint(glm::vec2 point) const;
    /// The straight path from the mesh point nearest `from` to `to`, or to the nearest point reachable.
    NavPath StraightPath(glm::vec2 from, glm::vec2 to) const;

    /// Agents enabled now, placed on the mesh or waiting for one.
    int AgentCount() const;

private:
    friend class NavAgent;
    void Join(NavAgent& agent);
    void Leave(NavAgent& agent);
    /// Puts an agent onto the mesh at its object's position; false when the crowd is full.
    bool Place(NavAgent& agent);
    /// A fresh crowd on the current mesh holding every agent, keeping their paths and speeds.
    void RemakeCrowd(int capacity);
    void DropMesh();
    Crowd* GetCrowd() const { return crowd_.get(); }
    NavMesh* Mesh() const { return mesh_.get(); }

    void Input() override;
    void Shutdown() override;

    World& world_;
    NavSettings settings_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<Crowd> crowd_;
    NavBuildStats stats_;
    std::string error_;
    std::vector<NavAgent*> agents_;  // Null where one left during a step.
    int stepping_ = 0;
};

}  // namespace engine
