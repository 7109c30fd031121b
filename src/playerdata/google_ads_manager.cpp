#include "playerdata/google_ads_manager.h"

#include "core/game.h"
#include "core/kdefine.h"
#include "engine/log.h"

namespace playerdata {

services::Ads* CGoogleAdsManager::Ads() const {
    return core::Game::Of(GetWorld()).Services().ads;
}

void CGoogleAdsManager::OnCreate() {
    if (services::Ads* ads = Ads()) {
        ads->GrantConsent();
    }
}

bool CGoogleAdsManager::IsShowPossible(const std::string& placement) const {
    services::Ads* ads = Ads();
    return ads != nullptr && ads->IsReady(placement);
}

void CGoogleAdsManager::ShowAd(const std::string& placement, std::function<void()> action) {
    method = std::move(action);
    services::Ads* ads = Ads();
    if (ads == nullptr || !ads->IsReady(placement)) {
        // The toast (CInfoTextPopup, 1 s) comes with the popups.
        engine::log::Info("No Ads");
        return;
    }
    engine::Handle<CGoogleAdsManager> self(this);
    ads->Show(placement, [self, placement](services::AdOutcome outcome) {
        CGoogleAdsManager* me = self.Get();
        if (me == nullptr) {
            return;
        }
        if (outcome == services::AdOutcome::Completed) {
            me->RewardAdComplete("", placement);
        } else {
            me->RewardAdSkip("", placement);
        }
    });
}

void CGoogleAdsManager::RewardAdComplete(const std::string& /*network*/, const std::string& /*placement*/) {
    engine::log::Info("CompleteAd");
    std::function<void()> reward = std::move(method);
    method = nullptr;
    if (reward) {
        reward();
    }
    ClosePausePopup();
}

void CGoogleAdsManager::RewardAdSkip(const std::string& /*network*/, const std::string& /*placement*/) {
    engine::log::Info("SkipAd");
    ClosePausePopup();
}

void CGoogleAdsManager::ClosePausePopup() {
    // The pause popup the chapter scene opens around an ad (KDefine::POPUP_PAUSE) is closed through the
    // popup manager once runs are part of the game.
}

}  // namespace playerdata
