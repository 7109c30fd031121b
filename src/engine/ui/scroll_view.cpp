/*
 * Scrolls a content rectangle inside a viewport along one axis. The scroll position is not stored:
 * Measure reads it from the two rectangles, and MoveContent changes it through the content's
 * anchored position. Drags set the position from where the finger started, the wheel goes through
 * SetOffset, and Advance samples the drag's speed, then glides or springs back after release.
 * Offsets grow towards the end of the list, and dragging_ with dragPointer_ ties a drag to one
 * finger.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/enum_names.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

const EnumName<ScrollView::Axis> kAxes[] = {{ScrollView::Axis::Horizontal, "Horizontal"},
                                            {ScrollView::Axis::Vertical, "Vertical"}};

/// How far content pulled `over` past an end shows: less and less the further it is pulled.
float Rubber(float over, float viewLength) {
    if (viewLength <= 0.0f) {
        return 0.0f;
    }
    // The result keeps the sign of the pull and stays below the view length. In a view of 100, a
    // pull of 100 shows about 35.5 and a pull of 1000 about 84.6.
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewLength + 1.0f)) * viewLength * (over < 0.0f ? -1.0f : 1.0f);
}

/// A critically damped approach of `target`, as a spring that settles in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float seconds) {
    // Keeps the division below finite when the time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * seconds;
    // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame cannot
    // make the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * seconds;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Both sides agree when the output has reached or crossed the target from the side it started
    // on. Going from 10 to 0, an output of -1 gives false on both sides and is set to 0.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;  // Never past the target.
        speed = 0.0f;
    }
    return output;
}

}  // namespace

void FieldCodec<ScrollView::Axis>::Read(ScrollView::Axis& out, const FieldSource& in, LoadContext& context) {
    ReadEnumName(out, in, context, kAxes);
}

void ScrollView::Describe(Schema<ScrollView>& schema) {
    schema.Field("content", &ScrollView::content_);
    schema.Field("viewport", &ScrollView::viewport_);
    schema.Field("axis", &ScrollView::axis_);
    schema.Field("inertia", &ScrollView::inertia_);
    schema.Field("decelerationRate", &ScrollView::decelerationRate_);
    schema.Field("elasticity", &ScrollView::elasticity_);
    schema.Field("wheelStep", &ScrollView::wheelStep_);
    schema.Field("handsOnCrossDrags", &ScrollView::handsOnCrossDrags_);
}

RectTransform* ScrollView::Content() const {
    return content_.Get();
}

void ScrollView::SetContent(RectTransform* content) {
    content_ = content;
    // Speed gathered on the old content must not carry the new one along.
    velocity_ = 0.0f;
}

// Without a viewport of its own, the view's own rectangle serves as one.
RectTransform* ScrollView::Viewport() const {
    if (RectTransform* viewport = viewport_.Get()) {
        return viewport;
    }
    return HasObject() ? GetObject().Get<RectTransform>() : nullptr;
}

void ScrollView::SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
    if (viewport != nullptr && viewport->GetObject().Get<RectClip>() == nullptr) {
        viewport->GetObject().Add<RectClip>();
    }
}

void ScrollView::OnCreate() {
    if (GetObject().Get<RectTransform>() == nullptr) {
        GetObject().Add<RectTransform>();
    }
    // The viewport clips what it shows and where it may be touched.
    if (RectTransform* viewport = Viewport(); viewport != nullptr && viewport->GetObject().Get<RectClip>() == nullptr) {
        viewport->GetObject().Add<RectClip>();
    }
}

void ScrollView::OnEnable() {
    if (auto* system = GetWorld().Find<UiSystem>()) {
        system->Add(*this);
    }
    // Advance takes speed from the change since this value, so it must start at the present
    // offset.
    previousOffset_ = Offset();
}

void ScrollView::OnDisable() {
    // Ends a drag in progress, so later events of that finger are ignored even if the view is
    // enabled again.
    dragging_ = false;
    velocity_ = 0.0f;
    if (auto* system = GetWorld().Find<UiSystem>()) {
        system->Remove(*this);
    }
}

ScrollView::Span ScrollView::Measure() const {
    Span span;
    const RectTransform* viewport = Viewport();
    const RectTransform* content = Content();
    if (viewport == nullptr || content == nullptr) {
        return span;
    }
    const int axis = AxisIndex();
    span.viewMin = viewport->Rect().min[axis];
    span.viewMax = viewport->Rect().max[axis];
    span.contentMin = std::numeric_limits<float>::infinity();
    span.contentMax = -std::numeric_limits<float>::infinity();
    // Takes the extent of the content's four corners in the viewport's space, so the content's
    // scale and rotation count. The infinite start values give way to the first corner.
    for (const glm::vec3& corner : content->WorldCorners()) {
        const float along = viewport->WorldToLocal(corner)[axis];
        span.contentMin = std::min(span.contentMin, along);
        span.contentMax = std::max(span.contentMax, along);
    }
    span.valid = true;
    return span;
}

float ScrollView::Range() const {
    const Span span = Measure();
    if (!span.valid) {
        return 0.0f;
    }
    // Content of 500 in a view of 200 can scroll 300. Content shorter than the view gives 0 and
    // rests at its start.
    return std::max(0.0f, (span.contentMax - span.contentMin) - (span.viewMax - span.viewMin));
}

float ScrollView::Offset() const {
    const Span span = Measure();
    if (!span.valid) {
        return 0.0f;
    }
    // The start is the top of a vertical list and the left of a horizontal one.
    return axis_ == Axis::Vertical ? span.contentMax - span.viewMax : span.viewMin - span.contentMin;
}

// Returns what must be added to bring the offset back inside, given a further move of `delta`.
// With a range of 300, an offset of -20 returns 20, one of 320 returns -20, and one inside returns
// 0.
float ScrollView::OverflowAfter(const Span& span, float delta) const {
    const float offset =
        (axis_ == Axis::Vertical ? span.contentMax - span.viewMax : span.viewMin - span.contentMin) + delta;
    const float range = std::max(0.0f, (span.contentMax - span.contentMin) - (span.viewMax - span.viewMin));
    if (offset < 0.0f) {
        return -offset;
    }
    if (offset > range) {
        return range - offset;
    }
    return 0.0f;
}

void ScrollView::MoveContent(float delta) {
    RectTransform* content = Content();
    if (content == nullptr || delta == 0.0f) {
        return;
    }
    glm::vec2 position = content->AnchoredPosition();
    // A positive delta goes towards the end, which moves a vertical list up and a horizontal one
    // left.
    if (axis_ == Axis::Vertical) {
        position.y += delta;
    } else {
        position.x -= delta;
    }
    content->SetAnchoredPosition(position);
    // The setter has already recomputed the content's rectangle, so this reads the new position.
    // The value is clamped to 0..1, so movement beyond an end reports nothing new to listeners.
    const float t = NormalizedPosition();
    if (t != lastReported_) {
        lastReported_ = t;
        onValueChanged_.Invoke(t);
    }
}

void ScrollView::SetOffset(float offset) {
    const Span span = Measure();
    if (!span.valid) {
        return;
    }
    velocity_ = 0.0f;
    const float range = std::max(0.0f, (span.contentMax - span.contentMin) - (span.viewMax - span.viewMin));
    MoveContent(std::clamp(offset, 0.0f, range) - Offset());
    // Takes the jump as the new baseline, or Advance would read it as speed during a drag.
    previousOffset_ = Offset();
}

float ScrollView::NormalizedPosition() const {
    const float range = Range();
    return range > 0.0f ? std::clamp(Offset() / range, 0.0f, 1.0f) : 0.0f;
}

void ScrollView::SetNormalizedPosition(float t) {
    SetOffset(std::clamp(t, 0.0f, 1.0f) * Range());
}

float ScrollView::PointerAlong(const PointerEvent& event) const {
    const RectTransform* viewport = Viewport();
    if (viewport == nullptr) {
        return 0.0f;
    }
    const glm::vec2 local = event.LocalIn(*viewport);
    // Towards the end: a finger moving up pulls a vertical list on, one moving left a horizontal one.
    return axis_ == Axis::Vertical ? local.y : -local.x;
}

void ScrollView::OnPotentialDrag(PointerEvent& /*event*/) {
    velocity_ = 0.0f;  // A finger on a gliding list stops it.
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    if (dragging_) {
        return;  // One finger drags a list at a time.
    }
    const glm::vec2 moved = event.screen - event.pressScreen;
    const int axis = AxisIndex();
    // Example: on a vertical list, a movement of (30, 10) is mostly sideways and goes to the next
    // drag handler above. Without such a handler the list takes the drag itself. dragging_ stays
    // false after handing on, so this view ignores the rest of that drag.
    if (handsOnCrossDrags_ && std::abs(moved[1 - axis]) > std::abs(moved[axis]) &&
        FindHandlerObject<DragHandler>(GetObject().Parent()) != nullptr) {
        event.HandOn();
        return;
    }
    dragging_ = true;
    dragPointer_ = event.pointer;
    velocity_ = 0.0f;
    // The finger and the offset are remembered as a pair; OnDrag works from their difference, so
    // rounding does not add up over many steps.
    pointerStart_ = PointerAlong(event);
    offsetAtStart_ = Offset();
    previousOffset_ = offsetAtStart_;
}

void ScrollView::OnDrag(PointerEvent& event) {
    if (!dragging_ || event.pointer != dragPointer_) {
        return;
    }
    const Span span = Measure();
    if (!span.valid) {
        return;
    }
    const float wanted = offsetAtStart_ + (PointerAlong(event) - pointerStart_);
    const float current = Offset();
    // Past an end the content follows the finger less and less.
    const float correction = OverflowAfter(span, wanted - current);
    const float inside = wanted + correction;
    const float shown = correction != 0.0f ? inside + Rubber(-correction, span.viewMax - span.viewMin) : wanted;
    MoveContent(shown - current);
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (!dragging_ || event.pointer != dragPointer_) {
        return;
    }
    // velocity_ is kept, so Advance goes on with the glide from the speed of the drag.
    dragging_ = false;
}

void ScrollView::OnScroll(PointerEvent& event) {
    if (dragging_) {
        return;
    }
    // A wheel turned away from the user goes towards the start. On a horizontal list a sideways
    // wheel movement takes precedence over the vertical one. SetOffset clamps the result, so the
    // wheel does not pull past an end.
    float notches = -event.scroll.y;
    if (axis_ == Axis::Horizontal && event.scroll.x != 0.0f) {
        notches = event.scroll.x;
    }
    velocity_ = 0.0f;
    SetOffset(Offset() + notches * wheelStep_);
}

void ScrollView::Advance(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    const Span span = Measure();
    if (!span.valid) {
        return;
    }
    const float offset = Offset();
    const float correction = OverflowAfter(span, 0.0f);
    // Runs when no finger holds the list and there is something to settle. The spring goes before
    // the glide, so a glide that crosses an end is caught on the next call.
    if (!dragging_ && (correction != 0.0f || velocity_ != 0.0f)) {
        float next = offset;
        if (correction != 0.0f) {
            // Past an end: spring back, carrying the glide's speed into the spring.
            const float target = offset + correction;
            next = SmoothDamp(offset, target, velocity_, elasticity_, seconds);
            // The spring only approaches its target, so without this snap a tiny correction could
            // keep it running.
            if (std::abs(target - next) < 0.01f) {
                next = target;  // Land exactly on the end.
                velocity_ = 0.0f;
            }
        } else if (inertia_) {
            // The rate is the share of speed left after one second, so the slowing does not depend
            // on the frame rate. With a rate of 0.25, a speed of 400 falls to 200 after half a
            // second, in one step or several.
            velocity_ *= std::pow(decelerationRate_, seconds);
            // Decay alone does not bring the speed to zero, so a crawl below one unit per second
            // ends here.
            if (std::abs(velocity_) < 1.0f) {
                velocity_ = 0.0f;
            }
            next = offset + velocity_ * seconds;
        } else {
            velocity_ = 0.0f;
        }
        MoveContent(next - offset);
    }
    if (dragging_ && inertia_) {
        // The glide takes the speed of the last moments of the drag.
        const float speed = (offset - previousOffset_) / seconds;
        // Blends in the measured speed by time: a frame of 0.02 seconds closes 20% of the gap, one
        // of 0.1 or longer all of it. A finger that rests before release thus lets the speed fade,
        // and the list hardly glides.
        velocity_ += (speed - velocity_) * std::min(1.0f, seconds * 10.0f);
    }
    // Measured again after the move, so the next call sees just what happened in between, such as
    // OnDrag moving the content.
    previousOffset_ = Offset();
}

}  // namespace engine
