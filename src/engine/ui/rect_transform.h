#pragma once
// The rectangle of a UI object: where it sits in its parent's rectangle and how large it is.
//
// Anchors (0..1 in the parent's rectangle) pick a point or a span of the parent; the pivot (0..1 in this
// rectangle) is the point that the anchored position places, measured from the anchors with y up; the size
// delta is what the rectangle adds to the span of its anchors. The UI system turns these into the
// rectangle and the object's local position at the end of each frame, and setters do so at once for this
// object, so that world positions of UI objects hold for particles played over a popup. The object's own
// rotation and scale apply on top, as for any object. Moving the object itself (a tween, a clip, a stick's
// plate put under a finger) moves its anchored position with it.

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/content/schema.h"

namespace engine {

class Canvas;
class Graphic;
class LayoutGroup;
class RectClip;
class SafeArea;
class Selectable;

/// A rectangle in an object's own space.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

class RectTransform final : public Component {
public:
    static void Describe(Schema<RectTransform>& schema);
    RectTransform() { WatchPlacement(); }

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot);
    void SetAnchoredPosition(glm::vec2 position);
    void SetSizeDelta(glm::vec2 size);
    /// Sets the size delta so that the rectangle has this size with the present anchors.
    void SetSize(glm::vec2 size);
    void SetSizeAlong(int axis, float size);

    /// The rectangle in the object's own space, the pivot at the origin.
    const UiRect& Rect() const { return rect_; }
    glm::vec2 Size() const { return rect_.Size(); }
    /// World corners: bottom-left, bottom-right, top-right, top-left.
    std::array<glm::vec3, 4> WorldCorners() const;
    glm::vec3 WorldCenter() const;
    /// Whether a world point falls inside the rectangle.
    bool ContainsWorld(glm::vec3 world) const;
    glm::vec2 WorldToLocal(glm::vec3 world) const;

    /// Lays out the whole canvas this object belongs to now, layout groups included, so that positions
    /// of objects made this frame can be read before the frame's own layout.
    void ForceLayout();

    /// An offset for looks only, added after layout: a pressed button's face sinks by it without
    /// fighting code that moves the face.
    void SetLookOffset(glm::vec2 offset);
    glm::vec2 LookOffset() const { return lookOffset_; }

    // Used by layout.
    /// The rectangle of the parent's RectTransform, or nullptr when this is the root of a UI tree.
    const UiRect* ParentRect() const;
    /// Computes the rectangle and writes the local position from the parent's rectangle.
    void Compute();
    /// A layout group anchors the element to a point and places it there. It sets sizes without touching
    /// the size delta, so that the element's own size comes back once the group lets go of it.
    void Place(glm::vec2 anchor, glm::vec2 anchoredPosition, std::array<std::optional<float>, 2> size,
               const Object* group);
    /// The size a layout group starts from: the size delta, or the preferred size of a fitted group.
    glm::vec2 NaturalSize() const;

    /// The UI components on this object, the first of each kind; looked up again only when components
    /// are added, because layout and drawing ask for them every frame.
    struct Parts {
        Canvas* canvas = nullptr;
        SafeArea* safeArea = nullptr;
        LayoutGroup* group = nullptr;
        Selectable* control = nullptr;
        RectClip* clip = nullptr;
        std::vector<Graphic*> graphics;
    };
    const Parts& GetParts() const;

private:
    void Refresh();
    void OnPlacementWritten() override;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec2 lookOffset_{0.0f};
    std::array<std::optional<float>, 2> driven_;
    Handle<Object> drivenBy_;
    UiRect rect_;
    mutable Parts parts_;
    mutable std::size_t partsSeen_ = 0;  // The number of components when the parts were found.
    mutable Handle<RectTransform> parentRect_;
    mutable const Object* parentSeen_ = nullptr;
    mutable std::size_t parentComponents_ = 0;
    // Where layout last put the object, to tell moves by other code from its own.
    std::optional<glm::vec2> placed_;
    bool placing_ = false;
};

}  // namespace engine
