#include "engine/physics/contacts.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"

namespace engine {

namespace physics {

PairKey KeyOf(const FixtureTag& x, const FixtureTag& y) {
    const FixtureTag& low = x.serial < y.serial ? x : y;
    const FixtureTag& high = x.serial < y.serial ? y : x;
    return {low.serial, low.generation, high.serial, high.generation};
}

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
    return physics_.Layers().Meet(x->layer, y->layer) && !physics_.IsIgnored(*x->collider, *y->collider);
}

namespace {

struct Collector {
    const b2DynamicTree* tree;
    std::vector<const ProxyRef*>* out;
    bool QueryCallback(int32 proxy) {
        out->push_back(static_cast<const ProxyRef*>(tree->GetUserData(proxy)));
        return true;
    }
};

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

bool HiddenSince(const Collider& collider, bool shown, std::uint32_t hidden) {
    return shown && (!collider.GetObject().ActiveInHierarchy() || collider.State().hidden != hidden);
}

}  // namespace
}  // namespace physics

using physics::ContactEvent;
using physics::Pair;

void PhysicsWorld::FindTriggerPairs(std::vector<Pair>& out) {
    physics::Collector collect{tree_.get(), &candidates_};
    for (Collider* trigger : colliders_) {
        const physics::ColliderState& state = trigger->State();
        if (!trigger->IsTrigger() || !state.placed) {
            continue;
        }
        for (std::size_t i = 0; i < state.world.pieces.size(); ++i) {
            if (state.proxies[i] < 0) {
                continue;
            }
            const physics::Piece& piece = state.world.pieces[i];
            candidates_.clear();
            tree_->Query(&collect, piece.Bounds());
            for (const physics::ProxyRef* ref : candidates_) {
                Collider& other = *ref->collider;
                // Two triggers are paired once, from the one created first.
                if (&other == trigger || (other.IsTrigger() && other.State().serial < state.serial)) {
                    continue;
                }
                if (SameCarrier(*trigger, other) || !Meet(*trigger, other) ||
                    !physics::Overlap(piece, other.State().world.pieces[static_cast<std::size_t>(ref->piece)])) {
                    continue;
                }
                out.push_back(physics::MakePair(*trigger, other));
            }
        }
    }
    const auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    std::sort(out.begin(), out.end(), byKey);
    out.erase(std::unique(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
              out.end());
}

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
        events_.push_back({kind, pair.a, pair.b, a->GetObject().ActiveInHierarchy(), b->GetObject().ActiveInHierarchy(),
                           a->State().hidden, b->State().hidden});
    };
    const auto enter = triggers ? physics::kTriggerEnter : physics::kCollisionEnter;
    const auto exit = triggers ? physics::kTriggerExit : physics::kCollisionExit;
    std::size_t i = 0;
    std::size_t j = 0;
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
    std::stable_sort(events.begin(), events.end(), [](const ContactEvent& x, const ContactEvent& y) {
        return physics::Phase(x.kind) < physics::Phase(y.kind);
    });
    for (const ContactEvent& event : events) {
        Collider* a = event.a.Get();
        Collider* b = event.b.Get();
        if (a == nullptr || b == nullptr || physics::HiddenSince(*a, event.shownA, event.hiddenA) ||
            physics::HiddenSince(*b, event.shownB, event.hiddenB)) {
            continue;
        }
        if (event.shownA) {
            Tell(*a, *b, event.kind);
        }
        a = event.a.Get();
        b = event.b.Get();
        if (event.shownB && a != nullptr && b != nullptr) {
            Tell(*b, *a, event.kind);
        }
    }
}

void PhysicsWorld::Tell(Collider& self, Collider& other, int kind) {
    // Handlers may add components or hide objects: call through handles taken beforehand.
    const std::size_t first = receivers_.size();
    for (const auto& component : self.GetObject().Components()) {
        receivers_.emplace_back(component.get());
    }
    if (const Body* body = self.State().owner.Get(); body != nullptr && &body->GetObject() != &self.GetObject()) {
        for (const auto& component : body->GetObject().Components()) {
            receivers_.emplace_back(component.get());
        }
    }
    const Handle<Collider> otherHandle(&other);
    for (std::size_t i = first; i < receivers_.size(); ++i) {
        Component* receiver = receivers_[i].Get();
        Collider* with = otherHandle.Get();
        if (with == nullptr) {
            break;
        }
        if (receiver == nullptr || !receiver->IsCreated()) {
            continue;
        }
        switch (kind) {
            case physics::kTriggerEnter:
                ComponentHooks::TriggerEnter(*receiver, *with);
                break;
            case physics::kTriggerStay:
                ComponentHooks::TriggerStay(*receiver, *with);
                break;
            case physics::kTriggerExit:
                ComponentHooks::TriggerExit(*receiver, *with);
                break;
            case physics::kCollisionEnter:
                ComponentHooks::CollisionEnter(*receiver, *with);
                break;
            case physics::kCollisionExit:
                ComponentHooks::CollisionExit(*receiver, *with);
                break;
            default:
                break;
        }
    }
    receivers_.resize(first);
}

}  // namespace engine
