#pragma once
// A slider: a value between a least and a most, set by pressing or dragging along it, or by code.
//
// Every change of the value, by finger or by code, calls the bound operations ("onValueChanged": one that
// names no argument and takes a number gets the value) and the listeners. The fill's rectangle reaches to
// the value and the handle sits at it.

#include <vector>

#include "engine/content/template.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    static void Describe(Schema<Slider>& schema);

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    /// 0 at the least value, 1 at the most.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);
    void SetFill(RectTransform* fill);
    void SetHandle(RectTransform* handle);
    UiEvent<float>& OnValueChanged() { return listeners_; }
    /// The operations bound in content, called on every change.
    std::vector<OperationBinding>& Bindings() { return onValueChanged_; }

    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }

private:
    void OnCreate() override;
    void Set(float value, bool notify);
    float Clean(float value) const;
    void ShowValue();
    void FollowPointer(const PointerEvent& event);
    int Axis() const;
    bool Reversed() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Handle<RectTransform> fill_;
    Handle<RectTransform> handle_;
    std::vector<OperationBinding> onValueChanged_;
    UiEvent<float> listeners_;
};

template <>
struct FieldCodec<Slider::Direction> {
    static void Read(Slider::Direction& out, const FieldSource& in, LoadContext& context);
};

}  // namespace engine
