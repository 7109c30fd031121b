#pragma once
// Colliders: the shapes of an object for physics, triggers, overlap queries and rays.
//
// A collider follows its object's placement, rotation, scale and mirroring. It is carried by the nearest
// Body on its object or a parent, and moves with it; without one it stands where its object is put. A
// solid collider blocks bodies; a trigger blocks nothing and reports what it overlaps: enter, stay and exit
// reach the components of both colliders' objects and of the objects that own their bodies, after the
// physics step that found them. The layer is the object's. Several colliders may sit on one object.
//
// Owned by its object like any component; the physics world only keeps track of it while it lives.

#include <glm/vec2.hpp>
#include <memory>

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace engine {

struct Affine;
class Body;
class PhysicsWorld;

namespace physics {
struct ColliderState;
struct PieceSet;
}  // namespace physics

class Collider : public Component {
public:
    static void Describe(Schema<Collider>& schema);
    ~Collider() override;

    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    /// Where the shape sits in the object's own space.
    glm::vec2 Offset() const { return offset_; }
    void SetOffset(glm::vec2 offset);

    /// The body that carries this collider, or nullptr when it stands alone.
    Body* AttachedBody() const;
    /// The middle of the collider's extent in the world, as last placed.
    glm::vec2 Centre() const;

    // Used by the physics world.
    physics::ColliderState& State() const { return *state_; }
    /// The collider's pieces in the world for the given placement of its object.
    virtual void BuildPieces(const Affine& placement, physics::PieceSet& out) = 0;
    /// Colliders built from content that changes on its own (tile maps) are asked each step and query.
    bool WatchesContent() const { return watchesContent_; }
    /// True when the shape must be built again although nothing was written.
    virtual bool ShapeOutdated() const { return false; }
    /// For solids the simulation does not push bodies out of: the nearest point outside, when `point` is
    /// inside.
    virtual bool FindExit(glm::vec2 /*point*/, glm::vec2& /*exit*/) const { return false; }

protected:
    Collider();
    /// Call after changing anything that changes the shape; the change is seen by the next query or step.
    void ShapeChanged();
    /// Asks for ShapeOutdated() checks; call it from the constructor.
    void WatchContent() { watchesContent_ = true; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPlacementWritten() override;

    glm::vec2 offset_{0.0f};
    bool trigger_ = false;
    bool watchesContent_ = false;
    std::unique_ptr<physics::ColliderState> state_;
};

class CircleCollider : public Collider {
public:
    static void Describe(Schema<CircleCollider>& schema);

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    void BuildPieces(const Affine& placement, physics::PieceSet& out) override;

private:
    float radius_ = 0.5f;
};

class BoxCollider : public Collider {
public:
    static void Describe(Schema<BoxCollider>& schema);

    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 size);
    void BuildPieces(const Affine& placement, physics::PieceSet& out) override;

private:
    glm::vec2 size_{1.0f};
};

/// A box with round ends along its longer side; as wide as it is tall, it is a circle.
class CapsuleCollider : public Collider {
public:
    static void Describe(Schema<CapsuleCollider>& schema);

    glm::vec2 Size() const { return size_; }
    void SetSize(glm::vec2 size);
    void BuildPieces(const Affine& placement, physics::PieceSet& out) override;

private:
    glm::vec2 size_{0.5f, 1.0f};
};

}  // namespace engine
