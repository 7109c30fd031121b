#pragma once
// The popup that says the network is gone. The popup manager shows it when a check finds no network and
// hides it when one finds it again; while it is up, play is paused. Cancel hides it (the next check shows
// it again while the network is still missing); Quit ends the game.

#include "core/popup.h"

namespace core {

class CNetworkCheckPopup : public CPopup {
public:
    static void Describe(engine::Schema<CNetworkCheckPopup>& schema);

    void DisAppear() override;
    void OnClickQuitButton();
    void OnClickCancelButton();

private:
    void OnEnable() override { PauseWhileShown(); }
    void OnDisable() override { ResumeOnHide(); }
};

}  // namespace core
