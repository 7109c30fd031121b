/*
 * Turns anchors, pivot, anchored position and size delta into rect_ and the object's local
 * position. The setters store a value and go through Refresh to Compute, which reads the parent's
 * rectangle through ParentRect, so a parent must be computed before its children. Writes also flow
 * the other way: OnPlacementWritten folds a move of the object back into the anchored position,
 * with placed_ and placing_ telling such moves from Compute's own. Lookups of the parent's
 * rectangle and of sibling components are cached and checked against component counts.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/selectable.h"

namespace engine {

void RectTransform::Describe(Schema<RectTransform>& schema) {
    schema.Field("anchorMin", &RectTransform::anchorMin_);
    schema.Field("anchorMax", &RectTransform::anchorMax_);
    schema.Field("pivot", &RectTransform::pivot_);
    schema.Field("anchoredPosition", &RectTransform::anchoredPosition_);
    schema.Field("sizeDelta", &RectTransform::sizeDelta_);
    // These two names also exist as plain fields above. The property form goes through the
    // setters, so a write by that way recomputes the rectangle at once.
    schema.Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
    schema.Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    anchorMin_ = anchor;
    Refresh();
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    anchorMax_ = anchor;
    Refresh();
}

// Stores both anchors before the one refresh, so no rectangle is computed from a new minimum and
// an old maximum.
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Refresh();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    pivot_ = pivot;
    Refresh();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    anchoredPosition_ = position;
    Refresh();
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    sizeDelta_ = size;
    Refresh();
}

void RectTransform::SetSize(glm::vec2 size) {
    const UiRect* parent = ParentRect();
    // The size delta adds to the anchor span, so the span is taken off first. With anchors 0 to 1
    // in a parent 400 wide, a size of 300 stores a delta of -100. Without a parent rectangle the
    // span is zero and the delta is the size itself.
    const glm::vec2 span = parent != nullptr ? (anchorMax_ - anchorMin_) * parent->Size() : glm::vec2(0.0f);
    sizeDelta_ = size - span;
    Refresh();
}

void RectTransform::SetSizeAlong(int axis, float size) {
    const UiRect* parent = ParentRect();
    const float span = parent != nullptr ? (anchorMax_[axis] - anchorMin_[axis]) * parent->Size()[axis] : 0.0f;
    sizeDelta_[axis] = size - span;
    Refresh();
}

void RectTransform::SetLookOffset(glm::vec2 offset) {
    lookOffset_ = offset;
    Refresh();
}

// Reads rect_ as last computed. After a change to a parent the corners are current again once this
// element has been computed too.
std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    const Object& object = GetObject();
    return {object.TransformPoint({rect_.min.x, rect_.min.y, 0.0f}),
            object.TransformPoint({rect_.max.x, rect_.min.y, 0.0f}),
            object.TransformPoint({rect_.max.x, rect_.max.y, 0.0f}),
            object.TransformPoint({rect_.min.x, rect_.max.y, 0.0f})};
}

glm::vec3 RectTransform::WorldCenter() const {
    const glm::vec2 center = rect_.Center();
    return GetObject().TransformPoint({center.x, center.y, 0.0f});
}

glm::vec2 RectTransform::WorldToLocal(glm::vec3 world) const {
    const glm::vec3 local = GetObject().InverseTransformPoint(world);
    return {local.x, local.y};
}

bool RectTransform::ContainsWorld(glm::vec3 world) const {
    // A rectangle squashed to nothing holds no point, also not its own corner.
    const glm::vec2 size = rect_.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return false;
    }
    return rect_.Contains(WorldToLocal(world));
}

const UiRect* RectTransform::ParentRect() const {
    if (!HasObject()) {
        return nullptr;
    }
    const Object* parent = GetObject().Parent();
    if (parent == nullptr) {
        return nullptr;
    }
    const RectTransform* rect = parentRect_.Get();
    // parentSeen_ is compared and not dereferenced, so it may outlive the parent. A change of
    // parent, of its component count or of the found transform's owner forces a new lookup. A
    // parent that has no RectTransform is searched again on each call.
    if (parent != parentSeen_ || parent->Components().size() != parentComponents_ || rect == nullptr ||
        &rect->GetObject() != parent) {
        rect = parent->Get<RectTransform>();
        parentRect_ = rect;
        parentSeen_ = parent;
        parentComponents_ = parent->Components().size();
    }
    return rect != nullptr ? &rect->rect_ : nullptr;
}

const RectTransform::Parts& RectTransform::GetParts() const {
    const auto& components = GetObject().Components();
    // The count starts at 0 and this component is itself on the object, so the first call does the
    // search. Later calls return the cached pointers while the count stays the same.
    if (partsSeen_ == components.size()) {
        return parts_;
    }
    parts_ = {};
    for (const auto& owned : components) {
        Component* component = owned.get();
        if (!component->IsAlive()) {
            continue;
        }
        // Fills a slot with the first component of the slot's type and leaves it alone after that,
        // so component order decides which one counts. Graphics are the exception: they are all
        // kept, in the same order.
        auto first = [component](auto*& slot) {
            using T = std::remove_reference_t<decltype(*slot)>;
            if (slot == nullptr) {
                slot = dynamic_cast<T*>(component);
            }
        };
        first(parts_.canvas);
        first(parts_.safeArea);
        first(parts_.group);
        first(parts_.control);
        first(parts_.clip);
        if (auto* graphic = dynamic_cast<Graphic*>(component)) {
            parts_.graphics.push_back(graphic);
        }
    }
    partsSeen_ = components.size();
    return parts_;
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 anchoredPosition, std::array<std::optional<float>, 2> size,
                          const Object* group) {
    // Both anchors become one point, so the anchor span is zero and the size comes from the driven
    // values, or from the size delta on an axis the group leaves empty.
    anchorMin_ = anchorMax_ = anchor;
    anchoredPosition_ = anchoredPosition;
    driven_ = size;
    drivenBy_ = group;
    Refresh();
}

glm::vec2 RectTransform::NaturalSize() const {
    glm::vec2 size = sizeDelta_;
    // Just the fitted axis takes the group's preferred size; the other keeps the size delta.
    // Driven sizes are ignored here, so a group does not measure its own earlier result.
    if (const LayoutGroup* group = GetParts().group; group != nullptr && group->Enabled() && group->FitsContent()) {
        const int axis = group->FitAxis();
        size[axis] = group->PreferredSize()[axis];
    }
    return size;
}

// Example: a parent from (-100, -50) to (100, 50), anchors (0, 0) to (1, 1), a size delta of (-20,
// -20) and a centre pivot give a size of 180 by 80, the position (0, 0) and a rectangle from (-90,
// -40) to (90, 40).
void RectTransform::Compute() {
    if (!HasObject()) {
        return;
    }
    Object& object = GetObject();
    // A group that has let go of this element, or that it has left, no longer sizes it.
    if (drivenBy_.Get() != object.Parent()) {
        driven_ = {};
        drivenBy_.Reset();
    }
    const UiRect* parent = ParentRect();
    glm::vec2 size = sizeDelta_;
    glm::vec2 position{0.0f};
    if (parent != nullptr) {
        const glm::vec2 low = parent->min + anchorMin_ * parent->Size();
        const glm::vec2 high = parent->min + anchorMax_ * parent->Size();
        size = high - low + sizeDelta_;
        position = low + (high - low) * pivot_ + anchoredPosition_ + lookOffset_;
    }
    // Driven sizes replace the computed ones after the position is known and before the rectangle
    // is built, so the pivot stays where it was placed and the rectangle grows around it.
    for (int axis = 0; axis < 2; ++axis) {
        if (const auto& driven = driven_[static_cast<std::size_t>(axis)]) {
            size[axis] = *driven;
        }
    }
    rect_ = {-pivot_ * size, (glm::vec2(1.0f) - pivot_) * size};
    if (parent == nullptr) {
        // With placed_ empty, OnPlacementWritten ignores moves of a root, and its anchored
        // position stays as set.
        placed_.reset();
        return;  // The root of a UI tree: its canvas or the game places it.
    }
    // Recorded before the write below, so placed_ already matches the new position when the object
    // reports it. Depth is left as it was, and an unchanged position is not written again.
    placed_ = position;
    const glm::vec3 local = object.LocalPosition();
    if (local.x != position.x || local.y != position.y) {
        placing_ = true;
        object.SetLocalPosition({position.x, position.y, local.z});
        placing_ = false;
    }
}

void RectTransform::OnPlacementWritten() {
    if (placing_ || !placed_ || !HasObject()) {
        return;
    }
    // Code moved the object (or a parent, which changes nothing here): the anchored position follows.
    const glm::vec2 local{GetObject().LocalPosition()};
    if (local != *placed_) {
        // Adds the difference instead of the position itself, because the local position also
        // holds the anchor point and the look offset. Moved from a placed (10, 0) to (15, 0), the
        // anchored position grows by (5, 0), and the next Compute arrives at the same place.
        anchoredPosition_ += local - *placed_;
        placed_ = local;
    }
}

void RectTransform::Refresh() {
    if (HasObject()) {
        Compute();
    }
}

void RectTransform::ForceLayout() {
    if (!HasObject()) {
        return;
    }
    Object* root = &GetObject();
    // Climbs while the parent has a RectTransform, so layout starts at the topmost rectangle of
    // the unbroken chain and parents are ready before their children.
    while (root->Parent() != nullptr && root->Parent()->Get<RectTransform>() != nullptr) {
        root = root->Parent();
    }
    LayoutTree(*root);
}

}  // namespace engine
