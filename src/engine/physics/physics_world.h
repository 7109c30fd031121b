#pragma once
// The physics of one world: bodies and colliders, layers, contacts and queries.
//
// Installed once into the engine world (`world.Install<PhysicsWorld>(world)`) before any collider is created.
// Each physics step, after the components' step hooks, it simulates 0.02 s, writes the bodies' positions
// back to their objects, finds the step's trigger and solid contacts and only then delivers them, so any
// handler may hide, move, create or switch off what it likes. Queries and rays see every write to a
// placement at once, triggers included.
//
// Contacts of a pair go to both sides in turn. Once a pair's delivery has begun both sides are told, even
// when the first handler hides its object; queued pairs of an object hidden since the step are dropped,
// those of a collider merely switched off are still delivered. Handlers run on every component of the
// collider's object and of the object that owns its body, also on components that are switched off, so
// that one can switch itself on in answer. Switching a collider on, or showing its object, makes a new
// contact of whatever it already overlaps; resizing does not.

#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/layers.h"
#include "engine/scene/world.h"

class b2World;
class b2DynamicTree;

namespace engine {

class Body;
class Collider;
class TilemapCollider;

namespace physics {
class ContactBook;
struct Pair;
struct ContactEvent;
struct SweepEntry;
struct Piece;
struct ProxyRef;
}  // namespace physics

struct RayHit {
    Collider* collider = nullptr;
    glm::vec2 point{0.0f};
    /// Facing back along the ray; a ray that starts inside a shape has the reverse of its direction.
    glm::vec2 normal{0.0f};
    float distance = 0.0f;
};

class PhysicsWorld : public Subsystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Named layers and which of them meet; changes apply from the next step and query.
    /// The world's layer table: templates name layers through it, physics pairs them.
    LayerTable& Layers() { return layers_; }
    const LayerTable& Layers() const { return layers_; }

    /// Two colliders that should neither block nor trigger each other, whatever their layers.
    void IgnorePair(const Collider& a, const Collider& b, bool ignore = true);
    bool IsIgnored(const Collider& a, const Collider& b) const;

    // Queries: every collider that is switched on and shown, triggers included, on the layers of the mask,
    // in the order the colliders were first created, each once. `maxCount` 0 means no cap. `out` is
    // replaced; the count is returned.
    int OverlapCircle(glm::vec2 centre, float radius, LayerMask mask, std::vector<Collider*>& out, int maxCount = 0);
    /// A rectangle of `size` about `centre`, turned by `degrees`.
    int OverlapBox(glm::vec2 centre, glm::vec2 size, float degrees, LayerMask mask, std::vector<Collider*>& out,
                   int maxCount = 0);
    /// The nearest hit along `direction` (any length) within `distance`. A ray that starts inside a shape hits
    /// it at once, at distance 0; a zero direction hits only what holds the origin.
    std::optional<RayHit> Raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask = kAllLayers);

    void PhysicsStep(float seconds) override;
    void Shutdown() override;

    /// Trigger and solid contacts standing after the last step; for tests and the benchmark.
    int TriggerPairCount() const;
    int TouchingPairCount() const;

    // Used by colliders and bodies.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void SwitchedOn(Collider& collider);
    void SwitchedOff(Collider& collider);
    void MarkDirty(Collider& collider);
    void Register(Body& body);
    void Unregister(Body& body);
    void MarkDirty(Body& body);
    bool WritingBack() const { return writingBack_; }

private:
    // Keeping the simulation and the query tree up to date (physics_world.cpp).
    void RefreshAll();
    void RefreshBody(Body& body);
    void RefreshCollider(Collider& collider);
    void PlacePieces(Collider& collider);
    /// Brings the query tree up to date with the pieces; queries call it, steps need not.
    void SyncTree();
    void PlaceInTree(Collider& collider);
    void RemoveFromTree(Collider& collider);
    void BuildFixtures(Collider& collider);
    void RemoveFixtures(Collider& collider);
    Body* FindOwner(const Collider& collider) const;
    void CheckLayersAndShapes();
    void PrepareBodies(float seconds);
    void WriteBack();
    void PushOutOfTiles();
    bool Meet(const Collider& a, const Collider& b) const;
    bool SameCarrier(const Collider& a, const Collider& b) const;

    // Contacts (contacts.cpp).
    void FindTriggerPairs(std::vector<physics::Pair>& out);
    void FindTouchingPairs(std::vector<physics::Pair>& out);
    void QueueChanges(const std::vector<physics::Pair>& before, const std::vector<physics::Pair>& now, bool triggers);
    void Deliver();
    void Tell(Collider& self, Collider& other, int kind);

    // Queries (queries.cpp).
    template <class Visit>
    void VisitOverlaps(const physics::Piece& probe, LayerMask mask, Visit&& visit);
    int Collect(std::vector<Collider*>& found, std::vector<Collider*>& out, int maxCount);

    LayerTable& layers_;
    std::uint32_t seenLayerVersion_ = 0;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<b2DynamicTree> tree_;
    std::unique_ptr<physics::ContactBook> book_;

    std::vector<Collider*> colliders_;  // In serial order.
    std::vector<Collider*> watched_;    // Those built from content that changes on its own.
    std::vector<Body*> bodies_;
    std::vector<Collider*> dirtyColliders_;
    std::vector<Body*> dirtyBodies_;
    std::vector<Collider*> staleInTree_;
    std::unordered_map<const Object*, Body*> bodyOf_;
    bool bodiesChanged_ = false;  // A body came or went: colliders look for their carrier again.
    std::uint32_t nextSerial_ = 1;
    std::unordered_set<std::uint64_t> ignored_;
    bool writingBack_ = false;

    std::vector<physics::Pair> triggerPairs_;
    std::vector<physics::Pair> touchingPairs_;
    std::vector<physics::ContactEvent> events_;
    std::vector<const physics::ProxyRef*> candidates_;
    std::vector<physics::SweepEntry> sweep_;
};

}  // namespace engine
