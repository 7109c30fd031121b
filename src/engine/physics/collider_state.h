#pragma once
// What the physics world keeps for each collider: its pieces in the world, its proxies in the query tree,
// its fixtures in the simulation, and the counters that tell contacts of one switching-on from the next.

#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>

#include "engine/physics/piece.h"
#include "engine/scene/handle.h"

class b2Body;
class b2Fixture;

namespace engine {
class Body;
class Collider;
class PhysicsWorld;
}  // namespace engine

namespace engine::physics {

/// A collider's shape: convex pieces for queries and triggers and, for tile maps, closed outlines that
/// block bodies without seams.
struct PieceSet {
    std::vector<Piece> pieces;
    std::vector<std::vector<b2Vec2>> loops;
    /// Solids block by `loops` rather than by `pieces`.
    bool blocksByLoops = false;

    void Clear() {
        pieces.clear();
        loops.clear();
        blocksByLoops = false;
    }
    bool NearlyEquals(const PieceSet& other, float tolerance) const;
    PieceSet Moved(b2Vec2 by) const;
};

/// Names a collider in the simulation's contact reports; lives in the collider's state.
struct FixtureTag {
    Collider* collider = nullptr;
    std::uint32_t serial = 0;
    std::uint32_t generation = 0;
    int layer = 0;
};

/// What a proxy of the query tree stands for: one piece of one collider.
struct ProxyRef {
    Collider* collider = nullptr;
    int piece = 0;
};

struct ColliderState {
    PhysicsWorld* physics = nullptr;
    std::uint32_t serial = 0;      // Order of registration; 0 until the collider is first created.
    std::uint32_t generation = 0;  // Bumped each time the collider is switched on or shown.
    std::uint32_t hidden = 0;      // Bumped each time its object is hidden.
    bool dirty = false;
    bool placed = false;       // Has pieces that are not empty; `bounds` holds them all.
    bool staleInTree = false;  // The query tree has not seen the latest pieces.
    int layer = 0;             // The object's layer as the simulation last saw it.
    Handle<Body> owner;

    PieceSet world;
    std::vector<ProxyRef> refs;        // One for each piece of `world`.
    std::vector<int> proxies;          // In the query tree, one for each piece; -1 for an empty piece.
    std::vector<b2Vec2> proxyCentres;  // Where each piece was when the tree last saw it.
    b2AABB bounds{};

    b2Body* carrier = nullptr;  // A static body of its own, when no Body carries the collider.
    b2Body* fixtureBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    bool built = false;     // Fixtures stand for `fixtureShape` on `fixtureBody`.
    PieceSet fixtureShape;  // In the frame of `fixtureBody`.
    FixtureTag tag;
};

}  // namespace engine::physics
