/*
 * Mirrors the engine's bodies and colliders in a Box2D world and a query tree, and runs the
 * physics step over them. Changes are queued with dirty flags and applied by RefreshAll, bodies
 * before colliders, while switching off and unregistering act at once. A refreshed collider gets
 * its pieces in world coordinates, then fixtures relative to the body that carries it; its tree
 * boxes wait for SyncTree. PhysicsStep sets velocities, simulates, writes the movement back to the
 * objects, lifts bodies out of tiles and compares the new contact pairs with the standing ones.
 * Events are delivered last, when the stored lists are already up to date.
 */
#include "engine/physics/physics_world.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_state.h"
#include "engine/physics/contacts.h"

namespace engine {

using physics::ColliderState;
using physics::PieceSet;

namespace {

// Pieces closer than this to what the simulation holds are not rebuilt: a child collider's place relative
// to its moving body wobbles in the last bits.
constexpr float kShapeTolerance = 1e-5f;
// A simulated body nearer than this to its object's place is left alone, so rounding does not
// cause a SetTransform on each refresh. It is squared where used, because the distances compared
// are squared too.
constexpr float kPlaceTolerance = 1e-6f;
// Motion up to this far between two looks of the query tree stretches a piece's box ahead of it, so that
// it is reinserted less often; longer jumps are teleports and stretch nothing.
constexpr float kPredictedMotion = 0.5f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 ToB2(glm::vec2 v) {
    return {v.x, v.y};
}

// Puts the smaller serial in the upper 32 bits and the larger in the lower, so the order of the
// arguments does not matter: (7, 3) and (3, 7) both give 3 * 2^32 + 7.
std::uint64_t IgnoreKey(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t{std::min(a, b)} << 32) | std::max(a, b);
}

b2BodyType B2Type(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the enumerators above, which is then treated as dynamic.
    return b2_dynamicBody;
}

// Counts the ancestors: 0 for an object without a parent, 1 for its child. WriteBack sorts by this
// to handle parents before children.
int Depth(const Object& object) {
    int depth = 0;
    for (const Object* at = object.Parent(); at != nullptr; at = at->Parent()) {
        depth++;
    }
    return depth;
}

// Box2D works the mass out again from the fixtures when one is destroyed or the body type changes,
// which discards the value set here. Code that does either has to call this afterwards. Bodies
// that are not dynamic, or not yet created, are left as they are.
void ApplyMass(Body& body) {
    b2Body* b2 = body.State().body;
    if (b2 == nullptr || b2->GetType() != b2_dynamicBody) {
        return;
    }
    // Shapes carry no density: a body weighs what its template says, whatever its colliders.
    b2MassData mass;
    // A mass of zero or less becomes 1, so a dynamic body always has a positive mass.
    mass.mass = body.Mass() > 0.0f ? body.Mass() : 1.0f;
    mass.center.SetZero();
    mass.I = 0.0f;
    b2->SetMassData(&mass);
}

// Tells whether CreateLoop can take the outline: it asserts on fewer than three points and on
// neighbours that nearly coincide. Each edge must be longer than twice the linear slop, 0.01 with
// Box2D's usual 0.005. The modulo brings in the closing edge: with four points, i = 3 is measured
// against point 0.
bool LoopFitsChain(const std::vector<b2Vec2>& loop) {
    if (loop.size() < 3) {
        return false;
    }
    for (std::size_t i = 0; i < loop.size(); ++i) {
        if (b2DistanceSquared(loop[i], loop[(i + 1) % loop.size()]) <= 4.0f * b2_linearSlop * b2_linearSlop) {
            return false;
        }
    }
    return true;
}

}  // namespace

namespace physics {

// Compares by index, so the same pieces in another order count as different. The sizes are checked
// first, which keeps the indexing below within both sets.
bool PieceSet::NearlyEquals(const PieceSet& other, float tolerance) const {
    if (pieces.size() != other.pieces.size() || loops.size() != other.loops.size() ||
        blocksByLoops != other.blocksByLoops) {
        return false;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].NearlyEquals(other.pieces[i], tolerance)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < loops.size(); ++i) {
        if (loops[i].size() != other.loops[i].size()) {
            return false;
        }
        for (std::size_t k = 0; k < loops[i].size(); ++k) {
            const b2Vec2 d = loops[i][k] - other.loops[i][k];
            if (std::abs(d.x) > tolerance || std::abs(d.y) > tolerance) {
                return false;
            }
        }
    }
    return true;
}

// Returns a shifted copy and leaves this set unchanged. BuildFixtures uses it to turn world
// coordinates into ones relative to a body.
PieceSet PieceSet::Moved(b2Vec2 by) const {
    PieceSet moved;
    moved.blocksByLoops = blocksByLoops;
    moved.pieces.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        moved.pieces.push_back(piece.Moved(by));
    }
    moved.loops = loops;
    for (auto& loop : moved.loops) {
        for (b2Vec2& point : loop) {
            point += by;
        }
    }
    return moved;
}

}  // namespace physics

PhysicsWorld::PhysicsWorld(World& world)
    : layers_(world.Layers()),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      tree_(std::make_unique<b2DynamicTree>()),
      book_(std::make_unique<physics::ContactBook>(*this)) {
    // Bodies never sleep: a resting body must still be pushed, and code sets velocities at any time.
    world_->SetAllowSleeping(false);
    // Box2D keeps plain pointers to the listener and the filter, so the book has to live as long
    // as the simulation can call it.
    world_->SetContactListener(book_.get());
    world_->SetContactFilter(book_.get());
    // Starting from the current version keeps the first step from treating the layer table as
    // changed.
    seenLayerVersion_ = layers_.Version();
}

PhysicsWorld::~PhysicsWorld() {
    Shutdown();
}

// Colliders go before bodies, because RemoveFixtures works through the simulated body that holds
// the fixtures and may read its owner. The book is cleared at the end, as destroying touching
// fixtures still reports ended contacts to it. A second call, such as the destructor's, finds the
// lists empty.
void PhysicsWorld::Shutdown() {
    for (Collider* collider : colliders_) {
        RemoveFromTree(*collider);
        RemoveFixtures(*collider);
        // With no world set, a later Unregister of this collider returns early instead of touching
        // what was torn down here.
        collider->State().physics = nullptr;
        collider->State().dirty = false;
    }
    for (Body* body : bodies_) {
        if (body->State().body != nullptr) {
            world_->DestroyBody(body->State().body);
            body->State().body = nullptr;
        }
        body->State().physics = nullptr;
        body->State().dirty = false;
    }
    colliders_.clear();
    watched_.clear();
    bodies_.clear();
    bodyOf_.clear();
    staleInTree_.clear();
    dirtyColliders_.clear();
    dirtyBodies_.clear();
    triggerPairs_.clear();
    touchingPairs_.clear();
    events_.clear();
    ignored_.clear();
    book_->Clear();
}

// Registration.

void PhysicsWorld::Register(Collider& collider) {
    ColliderState& state = collider.State();
    if (state.physics != nullptr) {
        return;
    }
    state.physics = this;
    // Serials start at 1 and only grow, so appending keeps colliders_ in serial order without
    // sorting.
    state.serial = nextSerial_++;
    colliders_.push_back(&collider);
    if (collider.WatchesContent()) {
        watched_.push_back(&collider);
    }
    MarkDirty(collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    ColliderState& state = collider.State();
    if (state.physics != this) {
        return;
    }
    // The tree and the fixtures hold pointers into the collider's state, so both are emptied
    // before the collider is forgotten.
    RemoveFromTree(collider);
    RemoveFixtures(collider);
    std::erase(colliders_, &collider);
    std::erase(watched_, &collider);
    std::erase(dirtyColliders_, &collider);
    std::erase(staleInTree_, &collider);
    // A key holds one serial in each half, so both halves are compared to find the ignored pairs
    // this collider takes part in.
    std::erase_if(ignored_, [serial = state.serial](std::uint64_t key) {
        return static_cast<std::uint32_t>(key >> 32) == serial || static_cast<std::uint32_t>(key) == serial;
    });
    // PhysicsStep passes these lists to QueueChanges as the earlier state, so a collider that has
    // left must not remain in them.
    const auto involves = [&collider](const physics::Pair& pair) {
        return pair.a.Get() == &collider || pair.b.Get() == &collider;
    };
    std::erase_if(triggerPairs_, involves);
    std::erase_if(touchingPairs_, involves);
    state.physics = nullptr;
    state.dirty = false;
}

// The new generation makes later pair keys differ from those of the previous spell, and it stops
// BuildFixtures from keeping fixtures whose tag carries the old number.
void PhysicsWorld::SwitchedOn(Collider& collider) {
    collider.State().generation++;
    MarkDirty(collider);
}

void PhysicsWorld::SwitchedOff(Collider& collider) {
    // At once, so that queries made right after no longer find it.
    RemoveFromTree(collider);
    // The refs may be cleared below only because RemoveFromTree has run: tree proxies point at
    // their elements. Empty refs also make the next PlacePieces set them up afresh.
    RemoveFixtures(collider);
    collider.State().world.Clear();
    collider.State().refs.clear();
    collider.State().placed = false;
}

// The flag keeps a collider in the queue at most once, however often it changes before the next
// RefreshAll. Colliders that are not registered here are ignored.
void PhysicsWorld::MarkDirty(Collider& collider) {
    ColliderState& state = collider.State();
    if (!state.dirty && state.physics == this) {
        state.dirty = true;
        dirtyColliders_.push_back(&collider);
    }
}

void PhysicsWorld::Register(Body& body) {
    if (body.State().physics != nullptr) {
        return;
    }
    body.State().physics = this;
    bodies_.push_back(&body);
    // The first body registered on an object stays its carrier; try_emplace leaves an existing
    // entry alone.
    bodyOf_.try_emplace(&body.GetObject(), &body);
    // Colliders on this object or below it may now have a nearer carrier, so RefreshAll will mark
    // all colliders dirty and let them look again.
    bodiesChanged_ = true;
    MarkDirty(body);
}

void PhysicsWorld::Unregister(Body& body) {
    physics::BodyState& state = body.State();
    if (state.physics != this) {
        return;
    }
    if (state.body != nullptr) {
        // DestroyBody frees the fixtures attached to the body, which would leave dangling pointers
        // in the colliders' states. They are removed first, and the colliders are queued to be
        // built on whatever carrier they find next.
        for (Collider* collider : colliders_) {
            if (collider->State().fixtureBody == state.body) {
                RemoveFixtures(*collider);
                MarkDirty(*collider);
            }
        }
        world_->DestroyBody(state.body);
        state.body = nullptr;
    }
    std::erase(bodies_, &body);
    std::erase(dirtyBodies_, &body);
    // The entry is dropped only if it names this body; a second body on the object that never
    // became the carrier leaves it untouched.
    if (auto it = bodyOf_.find(&body.GetObject()); it != bodyOf_.end() && it->second == &body) {
        bodyOf_.erase(it);
        for (Body* other : bodies_) {  // A second body on the same object takes over.
            if (&other->GetObject() == &body.GetObject()) {
                bodyOf_.emplace(&other->GetObject(), other);
                break;
            }
        }
    }
    bodiesChanged_ = true;
    state.physics = nullptr;
    state.dirty = false;
}

// A live body waits in the queue, at most once. One that is not live is refreshed here, which
// disables its simulated body without waiting for the step.
void PhysicsWorld::MarkDirty(Body& body) {
    physics::BodyState& state = body.State();
    if (state.physics != this) {
        return;
    }
    if (!body.IsLive()) {
        RefreshBody(body);  // Out of the simulation at once.
        return;
    }
    if (!state.dirty) {
        state.dirty = true;
        dirtyBodies_.push_back(&body);
    }
}

void PhysicsWorld::IgnorePair(const Collider& a, const Collider& b, bool ignore) {
    const std::uint32_t sa = a.State().serial;
    const std::uint32_t sb = b.State().serial;
    if (a.State().physics != this || b.State().physics != this) {
        log::Error("colliders can be told to ignore each other only once they exist in the physics world");
        return;
    }
    if (ignore) {
        ignored_.insert(IgnoreKey(sa, sb));
    } else {
        ignored_.erase(IgnoreKey(sa, sb));
    }
    // Box2D asks the filter when it creates a contact, not on each step, so existing contacts
    // would outlast the change. Refilter flags them to be checked again. A trigger has no fixtures
    // and needs nothing here.
    for (const Collider* collider : {&a, &b}) {
        for (b2Fixture* fixture : collider->State().fixtures) {
            fixture->Refilter();
        }
    }
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    return !ignored_.empty() && ignored_.count(IgnoreKey(a.State().serial, b.State().serial)) != 0;
}

bool PhysicsWorld::Meet(const Collider& a, const Collider& b) const {
    return layers_.Meet(a.GetObject().Layer(), b.GetObject().Layer()) && !IsIgnored(a, b);
}

// Colliders on one object, or with the same owning body, count as carried together. Two colliders
// on different objects that both lack an owner do not, hence the null check before the owners are
// compared.
bool PhysicsWorld::SameCarrier(const Collider& a, const Collider& b) const {
    if (&a.GetObject() == &b.GetObject()) {
        return true;
    }
    const Body* owner = a.State().owner.Get();
    return owner != nullptr && owner == b.State().owner.Get();
}

int PhysicsWorld::TriggerPairCount() const {
    return static_cast<int>(triggerPairs_.size());
}

int PhysicsWorld::TouchingPairCount() const {
    return static_cast<int>(touchingPairs_.size());
}

// Keeping the simulation and the tree up to date.

void PhysicsWorld::RefreshAll() {
    // The flag is cleared before the marking, so one change of bodies causes one full pass over
    // the colliders.
    if (bodiesChanged_) {
        bodiesChanged_ = false;
        for (Collider* collider : colliders_) {
            MarkDirty(*collider);
        }
    }
    // Content behind these colliders can change without a call to MarkDirty, so they are asked on
    // each refresh.
    for (Collider* collider : watched_) {
        if (collider->IsLive() && collider->ShapeOutdated()) {
            MarkDirty(*collider);
        }
    }
    // Bodies first, so that colliders find their carriers in place.
    for (std::size_t i = 0; i < dirtyBodies_.size(); ++i) {
        // The flag is cleared before the refresh, and the loop reads the size again on each pass.
        // An entry marked dirty during the work is therefore appended and handled in the same run;
        // an iterator could be invalidated by that.
        Body* body = dirtyBodies_[i];
        body->State().dirty = false;
        RefreshBody(*body);
    }
    dirtyBodies_.clear();
    for (std::size_t i = 0; i < dirtyColliders_.size(); ++i) {
        Collider* collider = dirtyColliders_[i];
        collider->State().dirty = false;
        RefreshCollider(*collider);
    }
    dirtyColliders_.clear();
}

// Creates the simulated body on first use, then corrects only what differs: type, enabled state
// and place. The mass comes last because a change of type recomputes it.
void PhysicsWorld::RefreshBody(Body& body) {
    physics::BodyState& state = body.State();
    const glm::vec2 position = body.Position();
    if (state.body == nullptr) {
        b2BodyDef def;
        def.type = B2Type(body.Type());
        def.position = ToB2(position);
        def.fixedRotation = true;
        def.allowSleep = false;
        def.enabled = body.IsLive();
        // RemoveFixtures reads this pointer to find the Body whose mass must be restored. Static
        // carriers made in BuildFixtures leave it at zero, which tells the two kinds apart.
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
        state.body = world_->CreateBody(&def);
        // Both ends of the movement start at the same place, so a new body shows no motion before
        // its first step.
        state.previous = state.current = position;
    }
    b2Body* b2 = state.body;
    if (b2->GetType() != B2Type(body.Type())) {
        b2->SetType(B2Type(body.Type()));
    }
    if (b2->IsEnabled() != body.IsLive()) {
        b2->SetEnabled(body.IsLive());
    }
    const b2Vec2 at = ToB2(position);
    if (b2DistanceSquared(b2->GetPosition(), at) > kPlaceTolerance * kPlaceTolerance) {
        b2->SetTransform(at, 0.0f);
    }
    ApplyMass(body);
}

// Walks up from the collider's own object and takes the first body it meets, so a body on the
// object itself wins over one on its parent. Null means that nothing carries the collider.
Body* PhysicsWorld::FindOwner(const Collider& collider) const {
    for (const Object* at = &collider.GetObject(); at != nullptr; at = at->Parent()) {
        if (auto it = bodyOf_.find(at); it != bodyOf_.end()) {
            return it->second;
        }
    }
    return nullptr;
}

// The order matters: BuildFixtures needs the owner, the layer and the world pieces, all set here
// first. A collider that is off or no longer alive is taken out of the tree and the simulation
// instead.
void PhysicsWorld::RefreshCollider(Collider& collider) {
    ColliderState& state = collider.State();
    if (!collider.IsLive() || !collider.IsAlive()) {
        SwitchedOff(collider);
        return;
    }
    state.layer = collider.GetObject().Layer();
    state.owner = FindOwner(collider);
    state.world.Clear();
    collider.BuildPieces(collider.GetObject().WorldMatrix(), state.world);
    PlacePieces(collider);
    BuildFixtures(collider);
}

void PhysicsWorld::PlacePieces(Collider& collider) {
    ColliderState& state = collider.State();
    const std::size_t count = state.world.pieces.size();
    // Proxies point at elements of refs, and resizing can move those elements, so the proxies go
    // first. With an unchanged count the refs stay where they are and the proxies can be kept.
    if (state.refs.size() != count) {
        RemoveFromTree(collider);
        state.refs.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            state.refs[i] = {&collider, static_cast<int>(i)};
        }
    }
    // The bounds become the union of the boxes of all pieces that are not empty. If there are
    // none, placed stays false and the old bounds must not be read.
    state.placed = false;
    for (const physics::Piece& piece : state.world.pieces) {
        if (piece.IsEmpty()) {
            continue;
        }
        const b2AABB box = piece.Bounds();
        if (!state.placed) {
            state.bounds = box;
            state.placed = true;
        } else {
            state.bounds.Combine(box);
        }
    }
    // The tree is not touched here. Several refreshes between two queries then cost one update,
    // made by SyncTree.
    if (!state.staleInTree) {
        state.staleInTree = true;
        staleInTree_.push_back(&collider);
    }
}

void PhysicsWorld::SyncTree() {
    for (Collider* collider : staleInTree_) {
        collider->State().staleInTree = false;
        if (collider->IsLive()) {
            PlaceInTree(*collider);
        }
    }
    staleInTree_.clear();
}

// Proxies run parallel to the pieces, with -1 for a piece that has none because it is empty. A
// different count, also after RemoveFromTree has cleared the list, starts them all again.
void PhysicsWorld::PlaceInTree(Collider& collider) {
    ColliderState& state = collider.State();
    const std::size_t count = state.world.pieces.size();
    if (state.proxies.size() != count) {
        RemoveFromTree(collider);
        state.proxies.assign(count, -1);
        state.proxyCentres.assign(count, b2Vec2(0.0f, 0.0f));
    }
    for (std::size_t i = 0; i < count; ++i) {
        const physics::Piece& piece = state.world.pieces[i];
        int& proxy = state.proxies[i];
        if (piece.IsEmpty()) {
            if (proxy >= 0) {
                tree_->DestroyProxy(proxy);
                proxy = -1;
            }
            continue;
        }
        const b2AABB box = piece.Bounds();
        const b2Vec2 centre = box.GetCenter();
        if (proxy < 0) {
            proxy = tree_->CreateProxy(box, &state.refs[i]);
        } else {
            // The displacement is measured from the centre at the last placement. A move of 0.3 is
            // passed on as it is, while one of 0.6 exceeds the limit of 0.5 and is passed as zero.
            b2Vec2 moved = centre - state.proxyCentres[i];
            if (moved.LengthSquared() > kPredictedMotion * kPredictedMotion) {
                moved.SetZero();
            }
            tree_->MoveProxy(proxy, box, moved);
        }
        state.proxyCentres[i] = centre;
    }
}

void PhysicsWorld::RemoveFromTree(Collider& collider) {
    ColliderState& state = collider.State();
    for (int proxy : state.proxies) {
        if (proxy >= 0) {
            tree_->DestroyProxy(proxy);
        }
    }
    state.proxies.clear();
}

// Gives a solid collider its fixtures, on its owner's simulated body or, without an owner, on a
// static body of its own. If target, generation and shape are unchanged, the fixtures stay, and
// with them their contacts.
void PhysicsWorld::BuildFixtures(Collider& collider) {
    ColliderState& state = collider.State();
    if (collider.IsTrigger()) {
        RemoveFixtures(collider);
        return;
    }
    Body* owner = state.owner.Get();
    b2Body* target = nullptr;
    glm::vec2 origin;
    if (owner != nullptr) {
        // Covers an owner whose simulated body has not been created yet, since the fixtures need
        // one to attach to.
        if (owner->State().body == nullptr) {
            RefreshBody(*owner);
        }
        target = owner->State().body;
        origin = owner->Position();
    } else {
        const glm::vec3 position = collider.GetObject().Position();
        origin = {position.x, position.y};
        target = state.carrier;
    }
    // A piece centred at (5, 2) on a body at (4, 2) becomes (1, 0). When both move by the same
    // amount the local shape stays equal within the tolerance, so carried colliders are not
    // rebuilt as their body moves.
    PieceSet local = state.world.Moved(-ToB2(origin));
    const bool sameTarget = state.built && (owner != nullptr ? state.fixtureBody == target : state.carrier != nullptr);
    if (sameTarget && state.tag.generation == state.generation &&
        local.NearlyEquals(state.fixtureShape, kShapeTolerance)) {
        // An ownerless collider that was moved without changing shape only has its static body
        // shifted.
        if (owner == nullptr &&
            b2DistanceSquared(state.carrier->GetPosition(), ToB2(origin)) > kPlaceTolerance * kPlaceTolerance) {
            state.carrier->SetTransform(ToB2(origin), 0.0f);
        }
        return;
    }
    // This also destroys the old static carrier, so an ownerless collider needs a new one below.
    RemoveFixtures(collider);
    if (owner == nullptr) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(origin);
        state.carrier = world_->CreateBody(&def);
        target = state.carrier;
    }
    // Fixtures keep a pointer to this tag, so it is stored in the collider's state and not in a
    // local variable.
    state.tag = {&collider, state.serial, state.generation, state.layer};
    b2FixtureDef def;
    def.density = 0.0f;
    def.friction = 0.0f;
    def.restitution = 0.0f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&state.tag);
    if (local.blocksByLoops) {
        for (const auto& loop : local.loops) {
            // An outline too short or too dense for a chain gets no fixture; the other loops are
            // still built.
            if (!LoopFitsChain(loop)) {
                continue;
            }
            b2ChainShape chain;
            chain.CreateLoop(loop.data(), static_cast<int32>(loop.size()));
            def.shape = &chain;
            state.fixtures.push_back(target->CreateFixture(&def));
        }
    } else {
        for (const physics::Piece& piece : local.pieces) {
            if (piece.IsEmpty()) {
                continue;
            }
            // These can be locals because CreateFixture copies the shape. The definition's shape
            // pointer is set again for each piece.
            b2CircleShape circle;
            b2PolygonShape polygon;
            def.shape = physics::FixtureShape(piece, circle, polygon);
            state.fixtures.push_back(target->CreateFixture(&def));
        }
    }
    state.fixtureBody = target;
    state.fixtureShape = std::move(local);
    state.built = true;
    if (owner != nullptr) {
        ApplyMass(*owner);
    }
}

// Can be called on a collider without fixtures, since both body pointers are then null. The
// owner's mass is applied again after the last fixture is destroyed.
void PhysicsWorld::RemoveFixtures(Collider& collider) {
    ColliderState& state = collider.State();
    if (state.fixtureBody != nullptr) {
        for (b2Fixture* fixture : state.fixtures) {
            state.fixtureBody->DestroyFixture(fixture);
        }
        if (auto* owner = reinterpret_cast<Body*>(state.fixtureBody->GetUserData().pointer)) {
            ApplyMass(*owner);
        }
    }
    // Destroyed only after its fixtures, because fixtureBody points at this same body when the
    // collider has no owner.
    if (state.carrier != nullptr) {
        world_->DestroyBody(state.carrier);
        state.carrier = nullptr;
    }
    state.fixtures.clear();
    state.fixtureBody = nullptr;
    state.fixtureShape.Clear();
    state.built = false;
}

// Compares layers only; changed outlines are found in RefreshAll. Colliders without fixtures are
// skipped, as they have no Box2D contacts to filter again.
void PhysicsWorld::CheckLayersAndShapes() {
    const bool tableChanged = layers_.Version() != seenLayerVersion_;
    seenLayerVersion_ = layers_.Version();
    for (Collider* collider : colliders_) {
        ColliderState& state = collider->State();
        if (state.fixtures.empty()) {
            continue;
        }
        const int layer = collider->GetObject().Layer();
        if (layer != state.layer || tableChanged) {
            if (!LayerTable::IsValid(layer)) {
                log::Error("object \"{}\" is on layer {}, which physics does not know: it meets nothing",
                           collider->GetObject().Name(), layer);
            }
            // The tag is updated together with the state, so that what the fixtures point at names
            // the current layer before their contacts are filtered again.
            state.layer = state.tag.layer = layer;
            for (b2Fixture* fixture : state.fixtures) {
                fixture->Refilter();
            }
        }
    }
}

// The step.

void PhysicsWorld::PhysicsStep(float seconds) {
    CheckLayersAndShapes();
    RefreshAll();
    PrepareBodies(seconds);
    world_->Step(seconds, kVelocityIterations, kPositionIterations);
    WriteBack();
    RefreshAll();  // Push-out works from where the colliders are now.
    PushOutOfTiles();
    RefreshAll();

    // The new pairs are gathered in local lists, because QueueChanges needs the previous step's
    // lists intact for comparison. The members are replaced before Deliver, so a handler that
    // unregisters a collider removes it from the current lists.
    std::vector<physics::Pair> triggers;
    std::vector<physics::Pair> touching;
    FindTriggerPairs(triggers);
    FindTouchingPairs(touching);
    QueueChanges(triggerPairs_, triggers, true);
    QueueChanges(touchingPairs_, touching, false);
    triggerPairs_ = std::move(triggers);
    touchingPairs_ = std::move(touching);
    Deliver();
}

void PhysicsWorld::PrepareBodies(float seconds) {
    for (Body* body : bodies_) {
        physics::BodyState& state = body->State();
        if (state.body == nullptr || !body->IsLive()) {
            continue;
        }
        // WriteBack measures the simulated movement from this point, so it has to be taken before
        // the step for each live body, static ones included.
        state.stepStart = body->Position();
        if (body->Type() == BodyType::Static) {
            continue;
        }
        // A move replaces the velocity for one step; the velocity itself is kept.
        const glm::vec2 velocity = state.moving ? (state.moveTarget - state.stepStart) / seconds : body->Velocity();
        // With a move pending, a target 0.1 away and a step of 0.02 s give a velocity of 5, which
        // covers the distance in that step if nothing blocks it. The division needs a step longer
        // than zero.
        state.body->SetLinearVelocity(ToB2(velocity));
    }
}

void PhysicsWorld::WriteBack() {
    // Parents first: a child body's own motion adds to where its parent has taken it.
    std::vector<std::pair<int, Body*>> order;
    order.reserve(bodies_.size());
    for (Body* body : bodies_) {
        if (body->State().body != nullptr && body->IsLive()) {
            order.emplace_back(Depth(body->GetObject()), body);
        }
    }
    // Bodies of equal depth keep their order of registration.
    std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // While set, WritingBack() lets code that reacts to a changed position recognise the
    // simulation's own writes.
    writingBack_ = true;
    for (auto& [depth, body] : order) {
        physics::BodyState& state = body->State();
        const b2Vec2 reached = state.body->GetPosition();
        // Only the movement is carried over, not the position reached. If a parent went from 0 to
        // 1 and its child was simulated from 3 to 3.5, the child's object already stands at 4 and
        // ends at 4.5.
        const glm::vec2 moved = glm::vec2(reached.x, reached.y) - state.stepStart;
        const glm::vec3 now = body->GetObject().Position();
        glm::vec2 at{now.x, now.y};
        if (moved != glm::vec2(0.0f)) {
            at += moved;
            body->GetObject().SetPosition({at.x, at.y, now.z});
        }
        // Brings the simulated body to the object's final place, in the example above from 3.5 to
        // 4.5.
        if (b2DistanceSquared(reached, ToB2(at)) > kPlaceTolerance * kPlaceTolerance) {
            state.body->SetTransform(ToB2(at), 0.0f);
        }
        // A requested move lasts one step; the next one uses the body's velocity again unless a
        // new move is set.
        state.moving = false;
        state.teleported = false;
        state.previous = state.stepStart;
        state.current = at;
    }
    writingBack_ = false;
}

void PhysicsWorld::PushOutOfTiles() {
    // Tile outlines block only from outside, so that bodies slide along them without catching on seams;
    // a body whose middle ended up inside is lifted to the nearest free spot, and the outline does the rest.
    writingBack_ = true;
    // A body is lifted at most once per step, even if several of its colliders are inside tiles,
    // because the bounds of the others are out of date after the first lift.
    std::vector<Body*> lifted;
    for (Collider* solid : watched_) {
        const ColliderState& wall = solid->State();
        if (!wall.built || !wall.fixtureShape.blocksByLoops || !solid->IsLive()) {
            continue;
        }
        for (Collider* collider : colliders_) {
            const ColliderState& state = collider->State();
            Body* body = state.owner.Get();
            if (body == nullptr || !state.built || !state.placed || body->Type() != BodyType::Dynamic ||
                !body->IsLive() || SameCarrier(*collider, *solid) || !Meet(*collider, *solid) ||
                std::find(lifted.begin(), lifted.end(), body) != lifted.end()) {
                continue;
            }
            const b2Vec2 centre = state.bounds.GetCenter();
            glm::vec2 exit;
            if (!solid->FindExit({centre.x, centre.y}, exit)) {
                continue;
            }
            // The exit is for the collider's centre, so the offset is applied to the body's
            // object: a centre at (2, 1) with its exit at (2, 1.6) raises the object by 0.6,
            // wherever its own origin lies.
            const glm::vec2 by = exit - glm::vec2(centre.x, centre.y);
            const glm::vec3 now = body->GetObject().Position();
            body->GetObject().SetPosition({now.x + by.x, now.y + by.y, now.z});
            // The simulated body and the recorded end of the step follow the lift, while previous
            // keeps the place where the step began.
            body->State().body->SetTransform(ToB2(body->Position()), 0.0f);
            body->State().current = body->Position();
            lifted.push_back(body);
        }
    }
    writingBack_ = false;
}

}  // namespace engine
