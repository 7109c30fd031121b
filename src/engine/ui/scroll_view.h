#pragma once
// A scroll view: content larger than its viewport, moved along one axis by dragging, flicking or the
// mouse wheel, and clipped to the viewport in drawing and in touches.
//
// A flick glides on and slows down; content pulled past an end stretches a little and springs back once
// let go, landing exactly on the end. Code can read and set the position. A drag mostly across the axis is
// handed on to the next drag handler up, so a vertical list inside a horizontal pager lets the pager have
// sideways drags. Game screens subclass it: its drag hooks and its creation are virtual, and the base
// versions can be called from the overrides.

#include <glm/vec2.hpp>

#include "engine/content/schema.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class ScrollView : public Component, public DragHandler, public ScrollHandler {
public:
    enum class Axis { Horizontal, Vertical };

    static void Describe(Schema<ScrollView>& schema);

    RectTransform* Content() const;
    void SetContent(RectTransform* content);
    /// The viewport: its own rectangle unless set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    Axis GetAxis() const { return axis_; }
    void SetAxis(Axis axis) { axis_ = axis; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool inertia) { inertia_ = inertia; }
    /// The share of the speed a glide keeps after a second.
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    /// Roughly the seconds a spring-back takes.
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    /// Canvas units a wheel notch moves.
    float WheelStep() const { return wheelStep_; }
    void SetWheelStep(float step) { wheelStep_ = step; }
    bool HandsOnCrossDrags() const { return handsOnCrossDrags_; }
    void SetHandsOnCrossDrags(bool handOn) { handsOnCrossDrags_ = handOn; }

    /// How far the content is scrolled from its start (the top, or the left), in viewport units.
    float Offset() const;
    void SetOffset(float offset);
    /// How far the content can scroll: its length beyond the viewport's, 0 when it fits.
    float Range() const;
    /// 0 at the start, 1 at the end.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float t);
    /// Viewport units a second along the axis, towards the end when positive.
    float Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0.0f; }
    bool IsDragging() const { return dragging_; }
    /// Fires with the normalized position whenever the content moves.
    UiEvent<float>& OnValueChanged() { return onValueChanged_; }

    void OnPotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

    // Used by the UI system: glides and springs back, after layout, on real time.
    void Advance(float seconds);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Span {
        float viewMin = 0, viewMax = 0, contentMin = 0, contentMax = 0;
        bool valid = false;
    };
    Span Measure() const;
    /// How much the content must move (towards the end when positive) to lie within bounds after
    /// moving it by `delta`.
    float OverflowAfter(const Span& span, float delta) const;
    /// Moves the content by `delta` viewport units towards the end.
    void MoveContent(float delta);
    float PointerAlong(const PointerEvent& event) const;
    int AxisIndex() const { return axis_ == Axis::Horizontal ? 0 : 1; }

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    Axis axis_ = Axis::Vertical;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float elasticity_ = 0.1f;
    float wheelStep_ = 60.0f;
    bool handsOnCrossDrags_ = true;

    bool dragging_ = false;
    std::int64_t dragPointer_ = 0;
    float pointerStart_ = 0.0f;
    float offsetAtStart_ = 0.0f;
    float velocity_ = 0.0f;
    float springSpeed_ = 0.0f;
    float previousOffset_ = 0.0f;
    float lastReported_ = -1.0f;
    UiEvent<float> onValueChanged_;
};

template <>
struct FieldCodec<ScrollView::Axis> {
    static void Read(ScrollView::Axis& out, const FieldSource& in, LoadContext& context);
};

}  // namespace engine
