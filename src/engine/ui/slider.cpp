/*
 * Keeps a number within its bounds and shows it by moving the anchors of a fill and a handle. A
 * press or drag becomes a fraction of the track in FollowPointer, then a value in
 * SetNormalizedValue, and ends in Set like changes by code. Set cleans the value, stops if nothing
 * changed, redraws, and then notifies the bindings before the listeners. OnCreate is the
 * exception: it cleans and shows the loaded value without notifying.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/ui/enum_names.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

const EnumName<Slider::Direction> kDirections[] = {{Slider::Direction::LeftToRight, "LeftToRight"},
                                                   {Slider::Direction::RightToLeft, "RightToLeft"},
                                                   {Slider::Direction::BottomToTop, "BottomToTop"},
                                                   {Slider::Direction::TopToBottom, "TopToBottom"}};

}  // namespace

void FieldCodec<Slider::Direction>::Read(Slider::Direction& out, const FieldSource& in, LoadContext& context) {
    ReadEnumName(out, in, context, kDirections);
}

void Slider::Describe(Schema<Slider>& schema) {
    schema.Base<Selectable>();
    schema.Field("minValue", &Slider::minValue_);
    schema.Field("maxValue", &Slider::maxValue_);
    schema.Field("value", &Slider::value_);
    schema.Field("wholeNumbers", &Slider::wholeNumbers_);
    schema.Field("direction", &Slider::direction_);
    schema.Field("fill", &Slider::fill_);
    schema.Field("handle", &Slider::handle_);
    schema.Field("onValueChanged", &Slider::onValueChanged_);
}

void Slider::OnCreate() {
    // std::clamp in Clean needs the lower bound first, and loaded fields may come in either order.
    if (maxValue_ < minValue_) {
        std::swap(minValue_, maxValue_);
    }
    value_ = Clean(value_);
    ShowValue();
}

float Slider::Clean(float value) const {
    // NaN compares false with everything, so std::clamp would let it through.
    if (std::isnan(value)) {
        value = minValue_;
    }
    value = std::clamp(value, minValue_, maxValue_);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    const float cleaned = Clean(value);
    if (cleaned == value_) {
        return;
    }
    value_ = cleaned;
    ShowValue();
    if (notify) {
        // A binding may destroy this slider, so the handle is checked before the listeners are
        // touched. They get value_ as it stands by then, including a change a binding made.
        Handle<Slider> self(this);
        InvokeBindings(GetWorld(), onValueChanged_, value_);
        if (self) {
            listeners_.Invoke(value_);
        }
    }
}

void Slider::SetRange(float min, float max) {
    minValue_ = std::min(min, max);
    maxValue_ = std::max(min, max);
    SetValue(value_);
    // Needed even when the value stays, as Set then returns before drawing: 5 sits at 0.5 in 0 to
    // 10 but at 0.25 in 0 to 20.
    ShowValue();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

float Slider::NormalizedValue() const {
    // Equal bounds give 0 instead of a division by zero.
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue_ + std::clamp(t, 0.0f, 1.0f) * (maxValue_ - minValue_));
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    ShowValue();
}

void Slider::SetFill(RectTransform* fill) {
    fill_ = fill;
    ShowValue();
}

void Slider::SetHandle(RectTransform* handle) {
    handle_ = handle;
    ShowValue();
}

int Slider::Axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::ShowValue() {
    const int axis = Axis();
    const float t = NormalizedValue();
    if (RectTransform* fill = fill_.Get()) {
        glm::vec2 min{0.0f};
        glm::vec2 max{1.0f};
        // With t at 0.3 the fill covers 0 to 0.3, or 0.7 to 1 when reversed; across the axis it
        // keeps the full 0 to 1.
        if (Reversed()) {
            min[axis] = 1.0f - t;
        } else {
            max[axis] = t;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handle_.Get()) {
        glm::vec2 min{0.0f};
        glm::vec2 max{1.0f};
        min[axis] = max[axis] = Reversed() ? 1.0f - t : t;
        handle->SetAnchors(min, max);
    }
}

void Slider::FollowPointer(const PointerEvent& event) {
    // Along the area the handle or the fill moves in, else the slider's own rectangle.
    const RectTransform* area = nullptr;
    // The handle's parent is preferred to the fill's. The parent is measured because the part
    // itself moves with the value.
    for (const RectTransform* part : {handle_.Get(), fill_.Get()}) {
        if (part != nullptr && part->GetObject().Parent() != nullptr) {
            area = part->GetObject().Parent()->Get<RectTransform>();
            if (area != nullptr) {
                break;
            }
        }
    }
    if (area == nullptr) {
        area = GetObject().Get<RectTransform>();
    }
    if (area == nullptr || area->Size()[Axis()] <= 0.0f) {
        return;
    }
    const int axis = Axis();
    const glm::vec2 local = event.LocalIn(*area);
    // With the area starting at -100 and 200 long, a pointer at 50 gives 0.75, which becomes 0.25
    // when reversed. A drag past the track holds the end value.
    float t = (local[axis] - area->Rect().min[axis]) / area->Size()[axis];
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) {
        FollowPointer(event);
    }
}

void Slider::OnDrag(PointerEvent& event) {
    if (IsInteractable()) {
        FollowPointer(event);
    }
}

}  // namespace engine
