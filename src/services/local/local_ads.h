#pragma once
// The stand-in of the rewarded-video service. Every placement is ready unless the control says otherwise.
// Showing an ad puts it "on the screen": the application sees IsShowing, draws a full-screen card saying it
// is a stand-in with the seconds left, calls Advance with each frame's real time, and offers a skip. The
// ad closes as completed when the count reaches zero, or as skipped; the outcome is then posted like every
// other completion.
//
// Owned by LocalServices; main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "services/ads.h"

namespace services::local {

class Dispatcher;

class LocalAds : public Ads {
public:
    /// How long the stand-in's ad runs before it counts as watched.
    static constexpr double kLengthSeconds = 3.0;

    explicit LocalAds(Dispatcher& dispatcher);

    void GrantConsent() override { consent_ = true; }
    bool IsReady(const std::string& placement) const override;
    void Show(const std::string& placement, std::function<void(AdOutcome outcome)> done) override;
    bool IsShowing() const override { return showing_.has_value(); }

    // For the application's card.
    /// The placement of the ad on the screen; empty when none.
    std::string ShowingPlacement() const { return showing_ ? showing_->placement : std::string(); }
    /// Seconds until the ad counts as watched; 0 when none shows.
    double SecondsLeft() const { return showing_ ? showing_->secondsLeft : 0.0; }
    /// Runs the count on by real time; at zero the ad closes as completed.
    void Advance(double realSeconds);
    /// Closes the ad as skipped.
    void Skip();

    // For the control.
    bool ConsentGranted() const { return consent_; }
    void SetReady(const std::string& placement, bool ready) { ready_[placement] = ready; }
    /// The next ad shown closes at once with this outcome.
    void FinishNextAd(AdOutcome outcome) { finishNext_ = outcome; }

private:
    struct Showing {
        std::string placement;
        double secondsLeft;
        std::function<void(AdOutcome)> done;
    };
    void Close(std::function<void(AdOutcome)> done, AdOutcome outcome);

    Dispatcher& dispatcher_;
    std::map<std::string, bool> ready_;
    std::optional<Showing> showing_;
    std::optional<AdOutcome> finishNext_;
    bool consent_ = false;
};

}  // namespace services::local
