#include "engine/ui/button.h"

#include "engine/scene/object.h"

namespace engine {

void Button::Describe(Schema<Button>& schema) {
    schema.Base<Selectable>();
    schema.Field("onClick", &Button::onClick_);
}

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    // The bindings run first, as content wired them; a binding may hide or destroy the button.
    Handle<Button> self(this);
    InvokeBindings(GetWorld(), onClick_);
    if (self) {
        onClickListeners_.Invoke();
    }
}

void Button::OnPointerClick(PointerEvent& /*event*/) {
    Press();
}

}  // namespace engine
