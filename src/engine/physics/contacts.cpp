/*
 * Finds which colliders meet and tells their components about it. Solid contacts are counted from
 * the simulation's callbacks, while pairs with a trigger come from a sweep over the placed pieces.
 * Both give pairs under the same kind of key, and comparing an earlier list with the current one
 * yields enter, stay and exit events. These wait in `events_` until Deliver calls the components,
 * whose handlers may hide or destroy what later events refer to.
 */
#include "engine/physics/contacts.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <limits>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"

namespace engine {

namespace physics {

// The lower serial goes first, so a pair has one key whichever way round it is reported: serial 7,
// generation 1 and serial 3, generation 2 give {3, 2, 7, 1}. A new generation makes a new key, so
// a collider switched off and on does not pass for the same contact.
PairKey KeyOf(const FixtureTag& x, const FixtureTag& y) {
    const FixtureTag& low = x.serial < y.serial ? x : y;
    const FixtureTag& high = x.serial < y.serial ? y : x;
    return {low.serial, low.generation, high.serial, high.generation};
}

// Must order the two as KeyOf does, so that `a` belongs to the first half of the key.
Pair MakePair(Collider& x, Collider& y) {
    Collider& low = x.State().serial < y.State().serial ? x : y;
    Collider& high = &low == &x ? y : x;
    return {{low.State().serial, low.State().generation, high.State().serial, high.State().generation}, &low, &high};
}

namespace {
const FixtureTag* TagOf(b2Fixture* fixture) {
    return reinterpret_cast<const FixtureTag*>(fixture->GetUserData().pointer);
}
}  // namespace

void ContactBook::BeginContact(b2Contact* contact) {
    const FixtureTag* x = TagOf(contact->GetFixtureA());
    const FixtureTag* y = TagOf(contact->GetFixtureB());
    if (x == nullptr || y == nullptr) {
        return;
    }
    // Contacts are reported for single fixtures, and a collider may have several. If two of its
    // fixtures touch the same wall, the count is 2 and the pair lasts until both have ended.
    Touch& touch = touching_[KeyOf(*x, *y)];
    if (touch.count++ == 0) {
        const bool xLow = x->serial < y->serial;
        touch.a = xLow ? x->collider : y->collider;
        touch.b = xLow ? y->collider : x->collider;
    }
}

void ContactBook::EndContact(b2Contact* contact) {
    const FixtureTag* x = TagOf(contact->GetFixtureA());
    const FixtureTag* y = TagOf(contact->GetFixtureB());
    if (x == nullptr || y == nullptr) {
        return;
    }
    // Looked up with find, as indexing would create an entry for a contact that was never counted.
    auto it = touching_.find(KeyOf(*x, *y));
    if (it != touching_.end() && --it->second.count <= 0) {
        touching_.erase(it);
    }
}

bool ContactBook::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const FixtureTag* x = TagOf(a);
    const FixtureTag* y = TagOf(b);
    if (x == nullptr || y == nullptr) {
        return false;
    }
    // Uses the layer stored in the tag, whereas the trigger sweep asks the object itself.
    return physics_.Layers().Meet(x->layer, y->layer) && !physics_.IsIgnored(*x->collider, *y->collider);
}

namespace {

// Delivery rank: exits, then enters, then stays.
int Phase(ContactKind kind) {
    switch (kind) {
        case kTriggerExit:
        case kCollisionExit:
            return 0;
        case kTriggerEnter:
        case kCollisionEnter:
            return 1;
        case kTriggerStay:
            return 2;
    }
    return 2;
}

// The count catches an object hidden and shown again in between, which its active flag alone would
// miss. A side already hidden when the event was queued does not cancel it, so the other side can
// still hear of the exit.
bool HiddenSince(const Collider& collider, bool shown, std::uint32_t hidden) {
    return shown && (!collider.GetObject().ActiveInHierarchy() || collider.State().hidden != hidden);
}

}  // namespace
}  // namespace physics

using physics::ContactEvent;
using physics::Pair;

void PhysicsWorld::FindTriggerPairs(std::vector<Pair>& out) {
    // Sort and sweep: the bounds of every piece in order along the axis they spread most on, each paired
    // with those that start before it ends. Cheaper here than a tree query for every trigger.
    auto& sweep = sweep_;
    sweep.clear();
    float low[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float high[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (Collider* collider : colliders_) {
        const physics::ColliderState& state = collider->State();
        if (!state.placed) {
            continue;
        }
        const Object* object = &collider->GetObject();
        const int layer = object->Layer();
        const Body* owner = state.owner.Get();
        for (const physics::ProxyRef& ref : state.refs) {
            const physics::Piece& piece = state.world.pieces[static_cast<std::size_t>(ref.piece)];
            if (piece.IsEmpty()) {
                continue;
            }
            const b2AABB box = piece.Bounds();
            // The entry points into the collider's `refs`, so those must not change while the
            // sweep runs. Layer, object and owner are copied in to keep the pair tests cheap.
            sweep.push_back({0.0f, 0.0f, box, &ref, collider->IsTrigger(), layer, object, owner});
            const b2Vec2 centre = box.GetCenter();
            low[0] = std::min(low[0], centre.x);
            low[1] = std::min(low[1], centre.y);
            high[0] = std::max(high[0], centre.x);
            high[1] = std::max(high[1], centre.y);
        }
    }
    // Spread is measured between box centres: 40 across and 5 up sorts along x. The wider axis
    // leaves fewer boxes overlapping by chance.
    const bool alongY = high[1] - low[1] > high[0] - low[0];
    for (physics::SweepEntry& entry : sweep) {
        entry.low = alongY ? entry.box.lowerBound.y : entry.box.lowerBound.x;
        entry.high = alongY ? entry.box.upperBound.y : entry.box.upperBound.x;
    }
    std::sort(sweep.begin(), sweep.end(), [](const auto& x, const auto& y) { return x.low < y.low; });
    for (std::size_t i = 0; i < sweep.size(); ++i) {
        const physics::SweepEntry& first = sweep[i];
        const float end = first.high;
        // Sorted by start, so the first entry beyond `end` rules out the rest. For a piece from 0
        // to 2 and others starting at 1, 2 and 3, the first two are tested and the third ends the
        // loop.
        for (std::size_t j = i + 1; j < sweep.size() && sweep[j].low <= end; ++j) {
            const physics::SweepEntry& second = sweep[j];
            // Two solids are left to the simulation's contacts; two triggers do pair. The null
            // check matters because colliders without a body all have a null owner and would
            // otherwise seem to share one.
            if ((!first.trigger && !second.trigger) || !b2TestOverlap(first.box, second.box) ||
                first.object == second.object || (first.owner != nullptr && first.owner == second.owner) ||
                !layers_.Meet(first.layer, second.layer)) {
                continue;
            }
            Collider& a = *first.ref->collider;
            Collider& b = *second.ref->collider;
            // Boxes may overlap where the shapes do not, so the exact test comes last, on the few
            // pairs left.
            if (IsIgnored(a, b) ||
                !physics::Overlap(a.State().world.pieces[static_cast<std::size_t>(first.ref->piece)],
                                  b.State().world.pieces[static_cast<std::size_t>(second.ref->piece)])) {
                continue;
            }
            out.push_back(physics::MakePair(a, b));
        }
    }
    // Colliders of several pieces can add the same pair repeatedly. Sorting puts the copies side
    // by side, which `unique` needs, and gives QueueChanges the key order it walks by.
    const auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    std::sort(out.begin(), out.end(), byKey);
    out.erase(std::unique(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
              out.end());
}

// No duplicates to remove here: the book holds one entry per key, however many fixtures touch.
void PhysicsWorld::FindTouchingPairs(std::vector<Pair>& out) {
    for (const auto& [key, touch] : book_->Touching()) {
        out.push_back({key, touch.a, touch.b});
    }
}

void PhysicsWorld::QueueChanges(const std::vector<Pair>& before, const std::vector<Pair>& now, bool triggers) {
    const auto queue = [this](physics::ContactKind kind, const Pair& pair) {
        Collider* a = pair.a.Get();
        Collider* b = pair.b.Get();
        if (a == nullptr || b == nullptr) {
            return;  // Destroyed: nobody is left to tell, or nothing to tell about.
        }
        // Records who is shown now and how often each was hidden, for Deliver to compare with the
        // state it finds.
        events_.push_back({kind, pair.a, pair.b, a->GetObject().ActiveInHierarchy(), b->GetObject().ActiveInHierarchy(),
                           a->State().hidden, b->State().hidden});
    };
    const auto enter = triggers ? physics::kTriggerEnter : physics::kCollisionEnter;
    const auto exit = triggers ? physics::kTriggerExit : physics::kCollisionExit;
    std::size_t i = 0;
    std::size_t j = 0;
    // Walks both lists as a merge, so each must be sorted by key without duplicates. Keys 1, 3
    // before and 3, 4 now give exit for 1, stay for 3 and enter for 4; solid pairs get no stay.
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
            queue(exit, before[i++]);
        } else if (i == before.size() || now[j].key < before[i].key) {
            queue(enter, now[j++]);
        } else {
            if (triggers) {
                queue(physics::kTriggerStay, now[j]);
            }
            i++;
            j++;
        }
    }
}

void PhysicsWorld::Deliver() {
    // Exits first, so that a collider switched off and on again leaves before it enters anew.
    std::vector<ContactEvent> events = std::move(events_);
    events_.clear();
    // Stable, so events of the same rank keep the order they were queued in.
    std::stable_sort(events.begin(), events.end(), [](const ContactEvent& x, const ContactEvent& y) {
        return physics::Phase(x.kind) < physics::Phase(y.kind);
    });
    for (const ContactEvent& event : events) {
        Collider* a = event.a.Get();
        Collider* b = event.b.Get();
        // Checked at the last moment, since a handler called for an earlier event may have
        // destroyed or hidden either collider.
        if (a == nullptr || b == nullptr || physics::HiddenSince(*a, event.shownA, event.hiddenA) ||
            physics::HiddenSince(*b, event.shownB, event.hiddenB)) {
            continue;
        }
        if (event.shownA) {
            Tell(*a, *b, event.kind);
        }
        // The first Tell may have destroyed either collider, so both handles are read again.
        a = event.a.Get();
        b = event.b.Get();
        if (event.shownB && a != nullptr && b != nullptr) {
            Tell(*b, *a, event.kind);
        }
    }
}

void PhysicsWorld::Tell(Collider& self, Collider& other, int kind) {
    // Handlers may add components, hide or destroy objects. An object's components stay in place while it
    // lives and its memory lasts to the end of the frame, so they are called by index, as many as there
    // were when the contact came, and not at all once their object is destroyed.
    Object* receivers[2] = {&self.GetObject(), nullptr};
    // The body's object is added only when it is a different one; otherwise its components would
    // be told twice.
    if (const Body* body = self.State().owner.Get(); body != nullptr && &body->GetObject() != &self.GetObject()) {
        receivers[1] = &body->GetObject();
    }
    const std::size_t counts[2] = {receivers[0]->Components().size(),
                                   receivers[1] != nullptr ? receivers[1]->Components().size() : 0};
    Object& otherObject = other.GetObject();
    for (int r = 0; r < 2; ++r) {
        Object* object = receivers[r];
        for (std::size_t i = 0; i < counts[r]; ++i) {
            // Asked before each component, as the previous handler may have destroyed either
            // object. Returning also skips the body's object when the collider's own object is
            // gone.
            if (object->IsDestroyed() || otherObject.IsDestroyed()) {
                return;
            }
            Component& receiver = *object->Components()[i];
            if (!receiver.IsCreated()) {
                continue;
            }
            switch (kind) {
                case physics::kTriggerEnter:
                    ComponentHooks::TriggerEnter(receiver, other);
                    break;
                case physics::kTriggerStay:
                    ComponentHooks::TriggerStay(receiver, other);
                    break;
                case physics::kTriggerExit:
                    ComponentHooks::TriggerExit(receiver, other);
                    break;
                case physics::kCollisionEnter:
                    ComponentHooks::CollisionEnter(receiver, other);
                    break;
                case physics::kCollisionExit:
                    ComponentHooks::CollisionExit(receiver, other);
                    break;
                default:
                    break;
            }
        }
    }
}

}  // namespace engine
