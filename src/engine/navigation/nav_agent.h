#pragma once
// A walker on the room's navigation mesh: given a destination, it walks its object there along the mesh,
// steering round and keeping apart from other walkers.
//
// While it has a path it drives its object's position; without one, or disabled, it leaves the position
// to physics and only stands on the mesh as something for others to walk round. Enabling it puts the
// object onto the mesh (or, with no mesh yet, as soon as there is one). A position written by anyone else
// moves the walker there. Enemies keep one on their root and switch it on to chase.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/content/schema.h"

namespace engine {

class Navigation;

class NavAgent : public Component {
public:
    static void Describe(Schema<NavAgent>& schema);
    NavAgent();
    ~NavAgent() override;

    /// Walks to the point, or to the nearest point that can be reached. False when the agent is disabled
    /// or the point is not a number; with no mesh yet the walk starts once there is one.
    bool SetDestination(glm::vec2 point);
    bool SetDestination(glm::vec3 point) { return SetDestination(glm::vec2(point.x, point.y)); }
    /// Stops walking and leaves the position to physics.
    void ResetPath();
    bool HasPath() const { return hasPath_; }
    /// A destination is set, but there is no mesh to walk it on yet.
    bool PathPending() const { return wantsPath_ && !hasPath_; }
    /// The destination last asked for.
    glm::vec2 Destination() const { return destination_; }

    /// The way it wants to go this frame; exactly zero without a path or once arrived.
    glm::vec2 DesiredVelocity() const;
    /// How it moves; zero without a path.
    glm::vec2 Velocity() const;
    /// The length of the path still ahead; zero without one.
    float RemainingDistance() const;
    /// Within the stopping distance of the end of its path.
    bool HasArrived() const { return hasPath_ && arrived_; }

    float Speed() const { return speed_; }
    void SetSpeed(float speed);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float acceleration);
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float distance);

    /// On the mesh of the current room.
    bool IsOnMesh() const { return slot_ >= 0; }

private:
    friend class Navigation;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPlacementWritten() override;

    // Called by Navigation.
    void Placed(int slot, glm::vec2 point);
    void Unplaced();
    void BeforeStep();
    void AfterStep();

    void FollowForeignWrite();
    void Repath();
    void UpdateArrival();
    void UpdateSteering();
    void WritePosition(glm::vec2 point);
    glm::vec2 ObjectPoint() const;
    /// The value when it is a number of 0 or more; otherwise 0, and an error naming the object.
    float Checked(float value, const char* what) const;

    // Template fields.
    float speed_ = 3.5f;
    float radius_ = 0.4f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;

    Navigation* navigation_ = nullptr;
    int slot_ = -1;
    bool joined_ = false;
    bool wantsPath_ = false;
    bool hasPath_ = false;
    bool arrived_ = false;
    bool writing_ = false;
    bool moved_ = false;
    glm::vec2 destination_{0.0f};
    glm::vec2 seen_{0.0f};  // The object's position when the walker last matched it.
};

}  // namespace engine
