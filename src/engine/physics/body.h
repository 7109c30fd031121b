#pragma once
// A body: what makes an object move under physics.
//
// A dynamic body moves by its velocity and is stopped by solids and other bodies; a kinematic one moves by
// its velocity through everything; a static one stays where its object is put. There is no gravity,
// damping or rotation. The velocity stays until code changes it (walls stop the motion, not the velocity),
// reads back at once, and is dropped when the body is switched off or its object hidden.
//
// After each step the body writes its position to its object; writing the object's placement yourself
// teleports it. The colliders of the object and of its children without a body of their own move with
// it. A child object may have a body of its own: it follows its parent and moves by its own velocity too.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/content/schema.h"
#include "engine/scene/component.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

/// Templates name the type: "Dynamic", "Kinematic" or "Static".
template <>
struct FieldCodec<BodyType> {
    static void Read(BodyType& out, const FieldSource& in, LoadContext& context);
};

namespace physics {
struct BodyState {
    PhysicsWorld* physics = nullptr;
    b2Body* body = nullptr;
    bool dirty = false;
    bool teleported = false;  // Placed by code since the last step: drawn where it stands.
    bool moving = false;      // MoveTo waits for the next step.
    glm::vec2 moveTarget{0.0f};
    glm::vec2 stepStart{0.0f};
    glm::vec2 previous{0.0f};
    glm::vec2 current{0.0f};
};
}  // namespace physics

class Body : public Component {
public:
    static void Describe(Schema<Body>& schema);
    Body();
    ~Body() override;

    BodyType Type() const { return type_; }
    void SetType(BodyType type);
    float Mass() const { return mass_; }
    void SetMass(float mass);

    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
    /// The object's position in the world.
    glm::vec2 Position() const;
    /// Moves the body to `target` during the next step, as far as walls let it; the velocity is kept for
    /// the steps after. A later call before the step replaces the target; writing the placement drops it.
    /// One step covers at most 2 units.
    void MoveTo(glm::vec2 target);

    /// Where to draw the body: between its last two steps by `blend`, or where code put it since.
    glm::vec3 InterpolatedPosition(float blend) const;
    /// The same with the frame's blend between steps.
    glm::vec3 InterpolatedPosition() const;

    physics::BodyState& State() { return state_; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPlacementWritten() override;

    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1.0f;
    glm::vec2 velocity_{0.0f};
    physics::BodyState state_;
};

}  // namespace engine
