#pragma once
// The walkers of one room on its mesh: each follows its path, steers away from the others and is pushed
// apart from them, and never leaves the mesh.
//
// Owned by Navigation next to the mesh it was made for; a new mesh gets a new crowd. Paths are searched
// here, at once, when asked for, rather than queued: a room is small, and a walker that is told where to
// go moves off in the same frame.

#include <DetourCrowd.h>

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/navigation/nav_mesh.h"

namespace engine {

class Crowd {
public:
    struct Steering {
        float radius = 0.4f;
        float speed = 3.5f;
        float acceleration = 8.0f;
    };

    /// A crowd of up to `capacity` walkers; nullptr when it cannot be set up.
    static std::unique_ptr<Crowd> Make(NavMesh& mesh, int capacity);
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    int Capacity() const { return capacity_; }
    int Count() const { return count_; }
    /// A walker standing at a place of the mesh; -1 when the crowd is full.
    int Add(const NavMesh::Place& at, const Steering& steering);
    void Remove(int slot);
    /// A holding walker keeps its path but wants to go nowhere: it has arrived.
    void SetSteering(int slot, const Steering& steering, bool holding);

    /// Moves a walker along the surface to a point, keeping its path and speed; false when the surface
    /// does not lead there, and the walker must be put down anew.
    bool Slide(int slot, glm::vec2 point);
    /// Puts a walker down at a place, with no path and at rest.
    void Put(int slot, const NavMesh::Place& at);
    /// A path to the point reachable from the walker that is nearest to `destination`.
    bool SetPath(int slot, glm::vec2 destination);
    void ClearPath(int slot);
    /// Remembers where a walker with no path stands; others may push it while the crowd steps, and
    /// ReturnToAnchor puts it back, for its position is physics' business.
    void Anchor(int slot);
    void ReturnToAnchor(int slot);

    void Step(float seconds);

    NavMesh::Place Where(int slot) const;
    glm::vec2 Velocity(int slot) const;
    void SetVelocity(int slot, glm::vec2 velocity);
    /// Where the walker wants to go this step: along the path and away from its neighbours.
    glm::vec2 DesiredVelocity(int slot) const;
    /// Pressed up against a walker heading for the same end, which has arrived and is nearer to it; or,
    /// within `near` of the end, against any walker heading there. A crowd round one point then settles
    /// into a pack instead of crushing inwards.
    bool Crowded(int slot, float near) const;
    /// The length of the path still ahead; counting stops once it passes `enough`.
    float RemainingDistance(int slot, float enough) const;

private:
    Crowd(NavMesh& mesh, int capacity) : mesh_(mesh), capacity_(capacity) {}
    dtCrowdAgent& Agent(int slot) const { return *crowd_->getEditableAgent(slot); }

    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };
    NavMesh& mesh_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    int capacity_ = 0;
    int count_ = 0;
    std::vector<NavMesh::Place> anchors_;
    std::vector<char> holding_;
};

}  // namespace engine
