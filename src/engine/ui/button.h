#pragma once
// A button: a press that comes up over it, without dragging, clicks it.
//
// A click calls the operations bound in content ("onClick"), then the listeners added in code. Code can
// click it too with Press(); a button that is not interactable ignores both.

#include <vector>

#include "engine/content/template.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    static void Describe(Schema<Button>& schema);

    UiEvent<>& OnClick() { return onClickListeners_; }
    /// The operations bound in content, called on every click.
    std::vector<OperationBinding>& Bindings() { return onClick_; }
    /// Clicks the button as a finger would.
    void Press();

    void OnPointerClick(PointerEvent& event) override;

private:
    std::vector<OperationBinding> onClick_;
    UiEvent<> onClickListeners_;
};

}  // namespace engine
