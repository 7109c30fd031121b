/*
 * Turns pointer presses into the pressed look shared by the controls built on it. Presses raise a
 * count and releases lower it; each change goes through ApplyLook, which pushes the sink to the
 * face, while the tint is worked out afresh whenever LookTint is asked.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Selectable::Describe(Schema<Selectable>& schema) {
    schema.Field("interactable", &Selectable::interactable_);
    schema.Field("face", &Selectable::face_);
    schema.Field("sinkDepth", &Selectable::sinkDepth_);
    schema.Field("dimTint", &Selectable::dimTint_);
    schema.Field("pressedTint", &Selectable::pressedTint_);
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_) {
        // Fingers still down are forgotten here; their later releases find a count of 0 and
        // OnPointerUp ignores them, so the count can't go negative.
        pressCount_ = 0;
    }
    ApplyLook();
}

glm::vec4 Selectable::LookTint() const {
    if (!interactable_) {
        return dimTint_;
    }
    return IsPressed() ? pressedTint_ : glm::vec4(1.0f);
}

void Selectable::SetSinkDepth(float depth) {
    sinkDepth_ = depth;
    ApplyLook();
}

RectTransform* Selectable::Face() const {
    return face_.Get();
}

void Selectable::SetFace(RectTransform* face) {
    if (RectTransform* old = face_.Get(); old != nullptr && old != face) {
        // A face let go in mid-press would otherwise stay sunk.
        old->SetLookOffset({0.0f, 0.0f});
    }
    face_ = face;
    ApplyLook();
}

void Selectable::OnPointerDown(PointerEvent& /*event*/) {
    if (!IsInteractable()) {
        return;
    }
    pressCount_++;
    ApplyLook();
}

void Selectable::OnPointerUp(PointerEvent& /*event*/) {
    if (pressCount_ == 0) {
        return;
    }
    pressCount_--;
    ApplyLook();
}

void Selectable::OnDisable() {
    pressCount_ = 0;
    ApplyLook();
}

void Selectable::ApplyLook() {
    if (RectTransform* face = face_.Get()) {
        face->SetLookOffset({0.0f, IsPressed() ? -sinkDepth_ : 0.0f});
    }
}

}  // namespace engine
