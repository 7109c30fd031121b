/*
 * Answers which colliders a circle, a box or a ray touches. Each query first brings the colliders
 * and the tree up to date, then lets the tree pick candidates by bounding box, and settles them
 * with the exact piece tests. Candidates are pieces, so one collider can turn up several times;
 * overlap queries remove the repeats at the end, while a ray keeps a single best collider. The
 * candidates_ buffer is shared by the queries and cleared by each, so one must not start while
 * another is still walking it.
 */
#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/collider_state.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/affine.h"
#include "engine/scene/object.h"

namespace engine {

using physics::Piece;

namespace {

// Rooms are small; a ray without end is cut here so that its arithmetic stays sound.
constexpr float kLongestRay = 10000.0f;

struct Collector {
    const b2DynamicTree* tree;
    std::vector<const physics::ProxyRef*>* out;
    // Returning true keeps the tree search going. The exact tests wait until the search is over.
    bool QueryCallback(int32 proxy) {
        out->push_back(static_cast<const physics::ProxyRef*>(tree->GetUserData(proxy)));
        return true;
    }
};

bool InMask(const Collider& collider, LayerMask mask) {
    return (mask & LayerTable::Bit(collider.GetObject().Layer())) != 0;
}

// The index refers to the collider's current piece list, so it holds good only while the tree
// matches that list.
const Piece& PieceOf(const physics::ProxyRef& ref) {
    return ref.collider->State().world.pieces[static_cast<std::size_t>(ref.piece)];
}

// Ordering by serial instead of by address gives results that repeat from run to run.
bool EarlierSerial(const Collider* x, const Collider* y) {
    return x->State().serial < y->State().serial;
}

}  // namespace

// The visitor is called once per overlapping piece, not once per collider. It must not run another
// query, as that would clear candidates_ under this loop.
template <class Visit>
void PhysicsWorld::VisitOverlaps(const Piece& probe, LayerMask mask, Visit&& visit) {
    RefreshAll();
    SyncTree();
    candidates_.clear();
    Collector collect{tree_.get(), &candidates_};
    tree_->Query(&collect, probe.Bounds());
    for (const physics::ProxyRef* ref : candidates_) {
        if (InMask(*ref->collider, mask) && physics::Overlap(probe, PieceOf(*ref))) {
            visit(*ref->collider);
        }
    }
}

// Sorting puts repeats of a collider side by side, which std::unique needs, and makes the limit
// keep the lowest serials. Serials 7, 3, 7, 5 with a maxCount of 2 give 3, 5. A maxCount of zero
// or less means no limit. The old content of out is replaced and found is used up.
int PhysicsWorld::Collect(std::vector<Collider*>& found, std::vector<Collider*>& out, int maxCount) {
    std::sort(found.begin(), found.end(), EarlierSerial);
    found.erase(std::unique(found.begin(), found.end()), found.end());
    if (maxCount > 0 && found.size() > static_cast<std::size_t>(maxCount)) {
        found.resize(static_cast<std::size_t>(maxCount));
    }
    out = std::move(found);
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapCircle(glm::vec2 centre, float radius, LayerMask mask, std::vector<Collider*>& out,
                                int maxCount) {
    std::vector<Collider*> found;
    // A negative, infinite or NaN radius becomes zero, and the query then asks about the centre
    // point alone.
    const Piece probe = Piece::Circle({centre.x, centre.y}, std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f);
    VisitOverlaps(probe, mask, [&found](Collider& collider) { found.push_back(&collider); });
    return Collect(found, out, maxCount);
}

int PhysicsWorld::OverlapBox(glm::vec2 centre, glm::vec2 size, float degrees, LayerMask mask,
                             std::vector<Collider*>& out, int maxCount) {
    std::vector<Collider*> found;
    const Affine turn = Affine::Compose({centre.x, centre.y, 0.0f}, degrees, {1.0f, 1.0f, 1.0f});
    // A negative size means the same box as its positive counterpart.
    const glm::vec2 half = 0.5f * glm::abs(size);
    b2Vec2 corners[4];
    const glm::vec2 local[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 at = turn.Apply({local[i].x, local[i].y, 0.0f});
        corners[i].Set(at.x, at.y);
    }
    Piece probe = Piece::Polygon(corners, 4);
    // For a flat box the opposite corners 0 and 2 are the ends of its centre line: size (4, 0)
    // gives (-2, 0) and (2, 0) before turning. If both sides are zero the corners coincide and
    // Piece::Capsule returns a circle of radius zero.
    if (probe.IsEmpty()) {
        // A box with no area still finds what holds its centre line or point.
        probe = Piece::Capsule(corners[0], corners[2], 0.0f);
    }
    VisitOverlaps(probe, mask, [&found](Collider& collider) { found.push_back(&collider); });
    return Collect(found, out, maxCount);
}

namespace {

struct RayCollector {
    const b2DynamicTree* tree;
    LayerMask mask;
    const Collider* best = nullptr;
    physics::RayResult hit;

    // The returned value tells the tree how much of the ray still matters. Giving back
    // input.maxFraction leaves the ray as it was, and a smaller fraction shortens it so that
    // farther boxes are skipped.
    float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
        const auto* ref = static_cast<const physics::ProxyRef*>(tree->GetUserData(proxy));
        if (!InMask(*ref->collider, mask)) {
            return input.maxFraction;
        }
        physics::RayResult probe;
        if (!physics::RayCast(PieceOf(*ref), input.p1, input.p2, input.maxFraction, probe)) {
            return input.maxFraction;
        }
        // The nearest wins; on a tie, the collider created first, so that the answer does not depend on the tree.
        if (best == nullptr || probe.fraction < hit.fraction ||
            (probe.fraction == hit.fraction && EarlierSerial(ref->collider, best))) {
            best = ref->collider;
            hit = probe;
        }
        // Zero would end the tree's search, and another collider hit at zero with an earlier
        // serial would be missed.
        return probe.fraction > 0.0f ? probe.fraction : input.maxFraction;
    }
};

}  // namespace

std::optional<RayHit> PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask) {
    RefreshAll();
    SyncTree();
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // A zero or non-finite direction becomes the zero vector. Such a ray can still report a
    // collider around its origin, with a zero normal.
    const glm::vec2 unit = length > 0.0f && std::isfinite(length) ? direction / length : glm::vec2(0.0f);
    // NaN has to be caught before the clamp, which would let it through. Infinity is cut to
    // kLongestRay and negative distances become zero.
    const float reach = std::isnan(distance) ? 0.0f : std::clamp(distance, 0.0f, kLongestRay);
    const b2Vec2 from(origin.x, origin.y);

    // A ray that starts inside a shape hits it at once.
    candidates_.clear();
    Collector collect{tree_.get(), &candidates_};
    b2AABB point;
    point.lowerBound = point.upperBound = from;
    tree_->Query(&collect, point);
    Collider* inside = nullptr;
    for (const physics::ProxyRef* ref : candidates_) {
        if (InMask(*ref->collider, mask) && physics::Contains(PieceOf(*ref), from) &&
            (inside == nullptr || EarlierSerial(ref->collider, inside))) {
            inside = ref->collider;
        }
    }
    // This comes before the length check so that a ray of no length still finds what it starts in.
    // The normal points back along the ray, as no surface was crossed.
    if (inside != nullptr) {
        return RayHit{inside, origin, -unit, 0.0f};
    }
    // The tree's ray cast needs a segment with some length.
    if (unit == glm::vec2(0.0f) || reach <= 0.0f) {
        return std::nullopt;
    }

    RayCollector cast{tree_.get(), mask};
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = from + reach * b2Vec2(unit.x, unit.y);
    input.maxFraction = 1.0f;
    tree_->RayCast(&cast, input);
    if (cast.best == nullptr) {
        return std::nullopt;
    }
    // The segment is exactly reach long, so a fraction of 0.25 with a reach of 20 is a distance of
    // 5.
    const float travelled = cast.hit.fraction * reach;
    return RayHit{
        const_cast<Collider*>(cast.best), origin + travelled * unit, {cast.hit.normal.x, cast.hit.normal.y}, travelled};
}

}  // namespace engine
