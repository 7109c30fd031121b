#pragma once
// The start-up failure message: the player's data could not be loaded from the online services after
// several tries. Retry tries the failed requests again; quit ends the game. Nothing was deleted or
// overwritten by the failure.

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace playerdata {

class CLoadFailPopup : public engine::Component {
public:
    static void Describe(engine::Schema<CLoadFailPopup>& schema) {
        schema.Operation("Retry", &CLoadFailPopup::Retry);
        schema.Operation("Quit", &CLoadFailPopup::Quit);
    }

    void Retry();
    void Quit();
};

}  // namespace playerdata
