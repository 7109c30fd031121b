#pragma once
// The update prompt shown when the database asks for a newer version than this one: its OK button opens the
// store page and leaves the prompt up, since the start goes no further.

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace playerdata {

class CUpdateCheckPopup : public engine::Component {
public:
    static void Describe(engine::Schema<CUpdateCheckPopup>& schema) {
        schema.Operation("OnClickOKButton", &CUpdateCheckPopup::OnClickOKButton);
    }

    void OnClickOKButton();
};

}  // namespace playerdata
