/*
 * Both buttons close the popup through the popup manager, which finds it by its path, and the quit
 * button then ends the game as well.
 */
#include "core/network_check_popup.h"

#include "core/game.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"

namespace core {

void CNetworkCheckPopup::Describe(engine::Schema<CNetworkCheckPopup>& schema) {
    schema.Base<CPopup>();
    schema.Operation("OnClickQuitButton", &CNetworkCheckPopup::OnClickQuitButton);
    schema.Operation("OnClickCancelButton", &CNetworkCheckPopup::OnClickCancelButton);
}

void CNetworkCheckPopup::DisAppear() {
    // Hiding it this way also gives back its pause request, through OnDisable.
    CPopupManager::Instance(GetWorld()).ExitPopup(KDefine::POPUP_NETWORKING);
}

void CNetworkCheckPopup::OnClickQuitButton() {
    DisAppear();
    Game::Of(GetWorld()).Quit();
}

void CNetworkCheckPopup::OnClickCancelButton() {
    DisAppear();
}

}  // namespace core
