/*
 * Runs at most one pretend ad at a time. Show fills showing_, Advance counts it down by real time,
 * and either the countdown or Skip empties it and passes the callback on. Every ending goes
 * through Close, which hands the outcome to the dispatcher as a completion.
 */
#include "services/local/local_ads.h"

#include "engine/log.h"
#include "services/local/dispatcher.h"

namespace services::local {

LocalAds::LocalAds(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}

bool LocalAds::IsReady(const std::string& placement) const {
    auto found = ready_.find(placement);
    // A placement that SetReady never named counts as ready.
    return found == ready_.end() || found->second;
}

void LocalAds::Show(const std::string& placement, std::function<void(AdOutcome outcome)> done) {
    // A forced outcome is used up by one Show and comes before the other checks, so it applies
    // even to a placement that is not ready.
    if (auto outcome = finishNext_) {
        finishNext_.reset();
        Close(std::move(done), *outcome);
        return;
    }
    if (showing_ || !IsReady(placement) || dispatcher_.GetMode(Service::Ads) == Mode::Fail) {
        // Nothing can be shown: the service reports the ad as closed early.
        engine::log::Warning("No ad of placement \"{}\" can be shown now", placement);
        Close(std::move(done), AdOutcome::Skipped);
        return;
    }
    showing_ = Showing{placement, kLengthSeconds, std::move(done)};
}

void LocalAds::Advance(double realSeconds) {
    if (!showing_)
        return;
    showing_->secondsLeft -= realSeconds;
    if (showing_->secondsLeft > 0)
        return;
    // Taken out before the reset, which destroys the Showing that holds it.
    auto done = std::move(showing_->done);
    showing_.reset();
    Close(std::move(done), AdOutcome::Completed);
}

void LocalAds::Skip() {
    if (!showing_)
        return;
    auto done = std::move(showing_->done);
    showing_.reset();
    Close(std::move(done), AdOutcome::Skipped);
}

void LocalAds::Close(std::function<void(AdOutcome)> done, AdOutcome outcome) {
    dispatcher_.Submit(
        Service::Ads,
        [done, outcome](ServicesFile&) -> Dispatcher::Completion {
            if (!done)
                return nullptr;
            return [done, outcome] { done(outcome); };
        },
        [done](Status) -> Dispatcher::Completion {
            if (!done)
                return nullptr;
            // On this path the caller hears Skipped whatever outcome was passed in, even for an ad
            // that ran to its end.
            return [done] { done(AdOutcome::Skipped); };
        });
}

}  // namespace services::local
