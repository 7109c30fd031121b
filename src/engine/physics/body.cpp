/*
 * Ties an object's body to the physics world. Creation registers it; after that, setters and hooks
 * change the fields and mark the body dirty for the physics world to take up. Placement written by
 * code counts as a teleport, which also decides whether drawing blends between steps or shows the
 * object where it stands.
 */
#include "engine/physics/body.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {

// Names match exactly, so "dynamic" is an error. On an error `out` keeps the value it came with.
void FieldCodec<BodyType>::Read(BodyType& out, const FieldSource& in, LoadContext& context) {
    if (!in.IsText()) {
        context.Error(in, "expected a body type: \"Dynamic\", \"Kinematic\" or \"Static\"");
        return;
    }
    const std::string text = in.Text();
    if (text == "Dynamic") {
        out = BodyType::Dynamic;
    } else if (text == "Kinematic") {
        out = BodyType::Kinematic;
    } else if (text == "Static") {
        out = BodyType::Static;
    } else {
        context.Error(in, "unknown body type \"" + text + "\": use \"Dynamic\", \"Kinematic\" or \"Static\"");
    }
}

void Body::Describe(Schema<Body>& schema) {
    // "type" names the component itself in a template, so the body's kind has a name of its own.
    schema.Field("bodyType", &Body::type_);
    schema.Field("mass", &Body::mass_);
}

Body::Body() {
    WatchPlacement();
}

Body::~Body() {
    if (state_.physics != nullptr) {
        state_.physics->Unregister(*this);
    }
}

// The type is stored even with no physics world attached, so a call before registration is not
// lost.
void Body::SetType(BodyType type) {
    type_ = type;
    if (state_.physics != nullptr) {
        state_.physics->MarkDirty(*this);
    }
}

void Body::SetMass(float mass) {
    mass_ = mass;
    if (state_.physics != nullptr) {
        state_.physics->MarkDirty(*this);
    }
}

glm::vec2 Body::Position() const {
    const glm::vec3 position = GetObject().Position();
    return {position.x, position.y};
}

// `moveTarget` counts only while `moving` is set; switching off or writing the placement clears
// the flag and leaves the old target behind.
void Body::MoveTo(glm::vec2 target) {
    state_.moving = true;
    state_.moveTarget = target;
}

glm::vec3 Body::InterpolatedPosition(float blend) const {
    const glm::vec3 position = GetObject().Position();
    if (state_.teleported || !IsLive()) {
        return position;
    }
    // With previous x 2, current x 4 and blend 0.25 this gives 2.5. Depth comes from the object,
    // as the simulation has only x and y.
    const glm::vec2 at = state_.previous + (state_.current - state_.previous) * blend;
    return {at.x, at.y, position.z};
}

glm::vec3 Body::InterpolatedPosition() const {
    return InterpolatedPosition(GetWorld().GetTime().StepBlend());
}

void Body::OnCreate() {
    GetWorld().Get<PhysicsWorld>().Register(*this);
}

void Body::OnEnable() {
    // `previous` and `current` may date from before the switch-off; blending them would draw the
    // body sliding in from its old place.
    state_.teleported = true;
    if (state_.physics != nullptr) {
        state_.physics->MarkDirty(*this);
    }
}

void Body::OnDisable() {
    velocity_ = glm::vec2(0.0f);
    state_.moving = false;
    if (state_.physics != nullptr) {
        state_.physics->MarkDirty(*this);
    }
}

void Body::OnDestroy() {
    if (state_.physics != nullptr) {
        state_.physics->Unregister(*this);
    }
}

void Body::OnPlacementWritten() {
    // The physics world's own write-back after a step is motion, not a teleport.
    if (state_.physics == nullptr || state_.physics->WritingBack()) {
        return;
    }
    // A waiting MoveTo would pull the body away from where code just put it, so it is dropped. The
    // velocity stays.
    state_.teleported = true;
    state_.moving = false;
    state_.physics->MarkDirty(*this);
}

}  // namespace engine
