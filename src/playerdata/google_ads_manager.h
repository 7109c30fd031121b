#pragma once
// Every rewarded video goes through here: a feature asks for an ad of a named placement and hands over its
// reward; the reward runs when the ad was watched to the end. With no ad ready the player is told "No Ads".
// Features that a purchase frees from ads ("NO_AD_PACK") grant at once and never call ShowAd.

#include <functional>
#include <string>

#include "core/singleton.h"
#include "services/ads.h"

namespace playerdata {

class CGoogleAdsManager : public core::CSingleton<CGoogleAdsManager> {
public:
    static constexpr const char* kName = "CGoogleAdsManager";

    /// An ad of the placement is loaded and can be shown now.
    bool IsShowPossible(const std::string& placement) const;
    /// Makes `action` the pending reward and shows an ad of the placement, or the "No Ads" toast.
    void ShowAd(const std::string& placement, std::function<void()> action);
    void RewardAdComplete(const std::string& network, const std::string& placement);
    void RewardAdSkip(const std::string& network, const std::string& placement);

    /// The pending reward; cleared after a completed ad.
    std::function<void()> method;

private:
    void OnCreate() override;
    services::Ads* Ads() const;
    void ClosePausePopup();
};

}  // namespace playerdata
