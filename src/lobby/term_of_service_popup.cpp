#include "lobby/term_of_service_popup.h"

#include "core/popup_manager.h"

#include "core/game.h"
#include "core/game_manager.h"
#include "engine/log.h"
#include "engine/scene/object.h"

namespace lobby {
namespace {
constexpr const char* kPath = "Prefabs/Popup/TermsOfServicePopup";
}  // namespace

void CTermOfServicePopup::Open(const std::string& koreanPage, const std::string& otherPage) {
    core::Game& game = core::Game::Of(GetWorld());
    const bool korean = core::CGameManager::Instance(GetWorld()).localizeString == "_KO";
    const std::string& page = korean ? koreanPage : otherPage;
    if (page.empty()) {
        engine::log::Info("No page address is set; nothing to open");
        return;
    }
    if (game.Services().device != nullptr) {
        game.Services().device->OpenPage(page);
    }
}

void CTermOfServicePopup::OpenTermOfService() {
    const core::Settings& settings = core::Game::Of(GetWorld()).GetSettings();
    Open(settings.termsPageKo, settings.termsPage);
}

void CTermOfServicePopup::OpenPrivacyPolicy() {
    const core::Settings& settings = core::Game::Of(GetWorld()).GetSettings();
    Open(settings.privacyPageKo, settings.privacyPage);
}

void CTermOfServicePopup::Agree() {
    core::Game::Of(GetWorld()).UserFile("TOS.es3").Set("TOS", 1);
    core::CPopupManager::Instance(GetWorld()).ExitPopup(kPath);
}

void CTermOfServicePopup::Close() {
    core::CPopupManager::Instance(GetWorld()).ExitPopup(kPath);
}

}  // namespace lobby
