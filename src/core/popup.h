#pragma once
// The base of the popups that take part in pausing or close themselves by their own step: the quit popup,
// the network popup, the pause, revive and result popups and the like. Its three steps, in this order, are
// what derived popups override: shown, hidden, and DisAppear (hide this popup). Other popups are plain
// components on their templates.
//
// A pausing popup adds one pause request to the popup manager while it is shown: PauseWhileShown() in its
// shown step, ResumeOnHide() in its hidden step.

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace core {

class CPopup : public engine::Component {
public:
    static void Describe(engine::Schema<CPopup>& schema) { schema.Operation("DisAppear", &CPopup::DisAppear); }

    /// Hides this popup.
    virtual void DisAppear() = 0;

protected:
    void OnEnable() override {}
    void OnDisable() override {}

    void PauseWhileShown();
    void ResumeOnHide();
};

}  // namespace core
