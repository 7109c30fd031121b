/*
 * Turns collider settings into world-space pieces and tells the physics world when they go out of
 * date. Setters and placement writes only mark the collider dirty; BuildPieces makes the geometry
 * from the placement it is handed. Circles, boxes and capsules differ just in that step and in
 * their size fields, while registration, switching and hiding are handled in the base class.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/physics/body.h"
#include "engine/physics/collider_state.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"

namespace engine {

using physics::Piece;

void Collider::Describe(Schema<Collider>& schema) {
    schema.Field("offset", &Collider::offset_);
    schema.Field("trigger", &Collider::trigger_);
}

// The state exists from construction on, so the other methods use `state_` without checking it;
// only its `physics` pointer may be null.
Collider::Collider() : state_(std::make_unique<physics::ColliderState>()) {
    WatchPlacement();
}

Collider::~Collider() {
    if (state_->physics != nullptr) {
        state_->physics->Unregister(*this);
    }
}

void Collider::SetTrigger(bool trigger) {
    if (trigger_ != trigger) {
        trigger_ = trigger;
        ShapeChanged();
    }
}

void Collider::SetOffset(glm::vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

// Searches the hierarchy on each call instead of reading the owner kept in the state.
Body* Collider::AttachedBody() const {
    return HasObject() ? GetObject().GetInParent<Body>(true) : nullptr;
}

glm::vec2 Collider::Centre() const {
    if (state_->placed) {
        const b2Vec2 centre = state_->bounds.GetCenter();
        return {centre.x, centre.y};
    }
    // With no placed pieces there are no bounds to take the middle of; the object's position
    // stands in, without the offset.
    const glm::vec3 position = GetObject().Position();
    return {position.x, position.y};
}

void Collider::ShapeChanged() {
    if (state_->physics != nullptr) {
        state_->physics->MarkDirty(*this);
    }
}

void Collider::OnCreate() {
    GetWorld().Get<PhysicsWorld>().Register(*this);
}

void Collider::OnEnable() {
    if (state_->physics != nullptr) {
        state_->physics->SwitchedOn(*this);
    }
}

void Collider::OnDisable() {
    // Inside a disable hook the object already reads as hidden when that is why we are switched off.
    if (!GetObject().ActiveInHierarchy()) {
        // Contact events carry a copy of this count, and Deliver drops those whose copy no longer
        // matches. Switching off the collider alone leaves the count as it is, so its exits can
        // still be told.
        state_->hidden++;
    }
    if (state_->physics != nullptr) {
        state_->physics->SwitchedOff(*this);
    }
}

void Collider::OnDestroy() {
    if (state_->physics != nullptr) {
        state_->physics->Unregister(*this);
    }
}

// Pieces are stored in world coordinates, so a mere move outdates them as much as a new size does.
void Collider::OnPlacementWritten() {
    ShapeChanged();
}

// The shapes.

namespace {

b2Vec2 Place(const Affine& placement, glm::vec2 local) {
    const glm::vec3 world = placement.Apply({local.x, local.y, 0.0f});
    return {world.x, world.y};
}

// Length of a transformed unit axis: (a, b) is where local x goes, (c, d) where local y goes.
// Rotation and mirroring do not affect it: (0, -2) gives 2.
float AxisScale(float x, float y) {
    return std::sqrt(x * x + y * y);
}

}  // namespace

void CircleCollider::Describe(Schema<CircleCollider>& schema) {
    schema.Base<Collider>();
    schema.Field("radius", &CircleCollider::radius_);
}

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider::BuildPieces(const Affine& placement, physics::PieceSet& out) {
    // A circle stays round: an uneven scale widens it by the larger axis.
    const float scale = std::max(AxisScale(placement.a, placement.b), AxisScale(placement.c, placement.d));
    // With radius 0.5 and axis scales 2 and 3 the radius becomes 1.5. The offset goes through the
    // full placement, so it is still stretched unevenly.
    out.pieces.push_back(Piece::Circle(Place(placement, Offset()), std::abs(radius_) * scale));
}

void BoxCollider::Describe(Schema<BoxCollider>& schema) {
    schema.Base<Collider>();
    schema.Field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(glm::vec2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::BuildPieces(const Affine& placement, physics::PieceSet& out) {
    const glm::vec2 half = 0.5f * glm::abs(size_);
    const glm::vec2 o = Offset();
    // Each corner is transformed by itself, so rotation and skew carry into the polygon. The order
    // is counter-clockwise in the object's space; mirroring reverses it in the world.
    const b2Vec2 corners[4] = {
        Place(placement, o + glm::vec2(-half.x, -half.y)), Place(placement, o + glm::vec2(half.x, -half.y)),
        Place(placement, o + glm::vec2(half.x, half.y)), Place(placement, o + glm::vec2(-half.x, half.y))};
    out.pieces.push_back(Piece::Polygon(corners, 4));
}

void CapsuleCollider::Describe(Schema<CapsuleCollider>& schema) {
    schema.Base<Collider>();
    schema.Field("size", &CapsuleCollider::size_);
}

void CapsuleCollider::SetSize(glm::vec2 size) {
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider::BuildPieces(const Affine& placement, physics::PieceSet& out) {
    // Scale the size first, then round off the ends of whichever side came out longer.
    const float scaleX = AxisScale(placement.a, placement.b);
    const float scaleY = AxisScale(placement.c, placement.d);
    const float width = std::abs(size_.x) * scaleX;
    const float height = std::abs(size_.y) * scaleY;
    const b2Vec2 centre = Place(placement, Offset());
    const bool upright = height >= width;
    const float radius = 0.5f * std::min(width, height);
    // Distance from the centre to the middle of each round end. Size (0.5, 1) scaled by (4, 1) is
    // 2 wide and 1 high: it lies along x with radius 0.5 and reach 0.5, 2 long in all.
    const float reach = 0.5f * std::max(width, height) - radius;
    const float axisScale = upright ? scaleY : scaleX;
    // Equal sides leave no straight part, and a flattened axis has no direction; returning here
    // also keeps the divisions below from dividing by zero.
    if (axisScale <= 0.0f || reach <= 0.0f) {
        out.pieces.push_back(Piece::Circle(centre, radius));
        return;
    }
    // Brought to unit length because `reach` already includes the scale, which would otherwise
    // count twice.
    const b2Vec2 axis = upright ? b2Vec2(placement.c / scaleY, placement.d / scaleY)
                                : b2Vec2(placement.a / scaleX, placement.b / scaleX);
    out.pieces.push_back(Piece::Capsule(centre - reach * axis, centre + reach * axis, radius));
}

}  // namespace engine
