/*
 * Opens the legal pages in the fitting language and records the player's agreement. Both page
 * functions pick their pair of addresses from the settings and leave the choice to OpenPage; the
 * popup's methods forward to them.
 */
#include "lobby/term_of_service_popup.h"

#include "core/popup_manager.h"

#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "engine/log.h"
#include "engine/scene/object.h"

namespace lobby {
namespace {
constexpr const char* kPath = core::KDefine::POPUP_TERMSOFSERVICE;

void OpenPage(engine::World& world, const std::string& koreanPage, const std::string& otherPage) {
    core::Game& game = core::Game::Of(world);
    // Only an exact "_KO" counts as Korean; any other value, an empty one included, takes the
    // other page.
    const bool korean = core::CGameManager::Instance(world).localizeString == "_KO";
    const std::string& page = korean ? koreanPage : otherPage;
    // There is no fallback between languages: a Korean game without a Korean address opens
    // nothing, even if the other address is set.
    if (page.empty()) {
        engine::log::Info("No page address is set; nothing to open");
        return;
    }
    if (game.Services().device != nullptr) {
        game.Services().device->OpenPage(page);
    }
}
}  // namespace

void OpenTermsPage(engine::World& world) {
    const core::Settings& settings = core::Game::Of(world).GetSettings();
    OpenPage(world, settings.termsPageKo, settings.termsPage);
}

void OpenPrivacyPage(engine::World& world) {
    const core::Settings& settings = core::Game::Of(world).GetSettings();
    OpenPage(world, settings.privacyPageKo, settings.privacyPage);
}

void CTermOfServicePopup::OpenTermOfService() {
    OpenTermsPage(GetWorld());
}

void CTermOfServicePopup::OpenPrivacyPolicy() {
    OpenPrivacyPage(GetWorld());
}

void CTermOfServicePopup::Agree() {
    // The agreement is written before the popup goes away.
    core::Game::Of(GetWorld()).UserFile("TOS.es3").Set("TOS", 1);
    core::CPopupManager::Instance(GetWorld()).ExitPopup(kPath);
}

void CTermOfServicePopup::Close() {
    core::CPopupManager::Instance(GetWorld()).ExitPopup(kPath);
}

}  // namespace lobby
