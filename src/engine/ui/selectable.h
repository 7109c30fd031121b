#pragma once
// The base of the controls a player presses: buttons, toggles, sliders, text fields.
//
// A control can be interactable or not apart from being enabled. One that is not interactable looks dimmed
// and ignores presses, yet still blocks them; a disabled one is no control at all: touches go past it to
// the next handler up, and it keeps no look. While a finger holds it, the control looks pressed: its face
// sinks by a few pixels onto its lip, and it darkens a little.

#include <glm/vec4.hpp>

#include "engine/content/schema.h"
#include "engine/ui/pointer.h"

namespace engine {

class RectTransform;

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    static void Describe(Schema<Selectable>& schema);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Interactable and live: presses do something.
    bool IsInteractable() const { return interactable_ && IsLive(); }
    bool IsPressed() const { return pressCount_ > 0; }
    /// The tint the control lays over everything drawn below it.
    glm::vec4 LookTint() const;
    float SinkDepth() const { return sinkDepth_; }
    void SetSinkDepth(float depth);
    RectTransform* Face() const;
    void SetFace(RectTransform* face);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;

protected:
    void OnDisable() override;
    void ApplyLook();

private:
    bool interactable_ = true;
    Handle<RectTransform> face_;
    float sinkDepth_ = 6.0f;
    glm::vec4 dimTint_{0.55f, 0.55f, 0.55f, 1.0f};
    glm::vec4 pressedTint_{0.88f, 0.88f, 0.88f, 1.0f};
    int pressCount_ = 0;
};

}  // namespace engine
