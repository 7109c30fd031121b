/*
 * Shows rewarded videos through the game's ads service and holds the single reward waiting for the
 * current ad. ShowAd stores the reward and starts the ad, and the service's answer comes back
 * later through a callback that ends in RewardAdComplete or RewardAdSkip. Both of these close the
 * pause popup, but only completion runs the reward.
 */
#include "playerdata/google_ads_manager.h"

#include "core/game.h"
#include "core/info_text_popup.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "engine/log.h"

namespace playerdata {

// May be null, so the callers here test the result before using it.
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
        core::ShowToast(GetWorld(), "No Ads", 1.0f);
        return;
    }
    // The answer can arrive after this manager is gone, so the callback keeps a handle and gives
    // up when it is empty, where a captured this would dangle.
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
    // The reward is taken out and the member cleared before it runs, so a reward that itself calls
    // ShowAd keeps the new pending reward it has just set.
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
    // The chapter scene opens the pause popup when the game is paused around an ad.
    auto& popups = core::CPopupManager::Instance(GetWorld());
    if (popups.GetPopupActive(core::KDefine::POPUP_PAUSE)) {
        popups.ExitPopup(core::KDefine::POPUP_PAUSE);
    }
}

}  // namespace playerdata
