/*
 * Passes the popup's two choices on: retry to the online manager, quit to the game.
 */
#include "playerdata/load_fail_popup.h"

#include "core/game.h"
#include "playerdata/firebase_manager.h"

namespace playerdata {

void CLoadFailPopup::Retry() {
    CFirebaseManager::Instance(GetWorld()).RetryLoad();
}

void CLoadFailPopup::Quit() {
    core::Game::Of(GetWorld()).Quit();
}

}  // namespace playerdata
