#pragma once
// Contact bookkeeping: pairs of colliders that overlap or touch, the events made from their changes, and
// the listener that counts what the simulation reports as touching during a step.
//
// A pair is named by both colliders' serials and the generations they had when the contact began, so a
// collider switched off and on again between two steps starts new pairs.

#include <box2d/b2_world_callbacks.h>

#include <compare>
#include <cstdint>
#include <map>

#include "engine/physics/collider_state.h"
#include "engine/scene/handle.h"

namespace engine {
class Body;
class Collider;
class Object;
class LayerTable;
class PhysicsWorld;
}  // namespace engine

namespace engine::physics {

struct PairKey {
    std::uint32_t low = 0, lowGeneration = 0, high = 0, highGeneration = 0;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

/// `a` is the collider with the lower serial.
struct Pair {
    PairKey key;
    Handle<Collider> a, b;
};

PairKey KeyOf(const FixtureTag& x, const FixtureTag& y);
Pair MakePair(Collider& x, Collider& y);

/// The bounds of one piece, for finding trigger pairs by sorting and sweeping.
struct SweepEntry {
    float low = 0.0f, high = 0.0f;  // Along the axis of the sweep.
    b2AABB box;
    const ProxyRef* ref = nullptr;
    bool trigger = false;
    int layer = 0;
    const Object* object = nullptr;
    const Body* owner = nullptr;
};

enum ContactKind { kTriggerEnter, kTriggerStay, kTriggerExit, kCollisionEnter, kCollisionExit };

struct ContactEvent {
    ContactKind kind = kTriggerEnter;
    Handle<Collider> a, b;
    // Each side is told only if its object was shown when the contact was found, and the pair is dropped
    // when such a side has been hidden since.
    bool shownA = false, shownB = false;
    std::uint32_t hiddenA = 0, hiddenB = 0;
};

/// Listens to the simulation. It only counts; game code never runs inside a step.
class ContactBook : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactBook(const PhysicsWorld& physics) : physics_(physics) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    struct Touch {
        int count = 0;
        Handle<Collider> a, b;
    };
    const std::map<PairKey, Touch>& Touching() const { return touching_; }
    void Clear() { touching_.clear(); }

private:
    const PhysicsWorld& physics_;
    std::map<PairKey, Touch> touching_;
};

}  // namespace engine::physics
