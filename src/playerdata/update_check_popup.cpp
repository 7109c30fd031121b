/*
 * Opens the settings' store page when OK is clicked; an empty page is only logged, and without a
 * device service the click does nothing.
 */
#include "playerdata/update_check_popup.h"

#include "core/game.h"
#include "engine/log.h"

namespace playerdata {

void CUpdateCheckPopup::OnClickOKButton() {
    core::Game& game = core::Game::Of(GetWorld());
    const std::string& page = game.GetSettings().storePage;
    if (page.empty()) {
        engine::log::Info("No store page is set; nothing to open");
        return;
    }
    if (game.Services().device != nullptr) {
        game.Services().device->OpenPage(page);
    }
}

}  // namespace playerdata
