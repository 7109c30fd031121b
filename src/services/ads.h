#pragma once
// Rewarded videos. While one shows, the game and both of its clocks stand still; then it is reported as
// watched to the end or skipped.

#include <functional>
#include <string>

namespace services {

enum class AdOutcome { Completed, Skipped };

class Ads {
public:
    virtual ~Ads() = default;

    /// The player's data-privacy consent, given once at start.
    virtual void GrantConsent() = 0;
    /// An ad of the placement ("Energy", "Revive", ...) is loaded and can be shown now.
    virtual bool IsReady(const std::string& placement) const = 0;
    /// Shows an ad of the placement; `done` follows once it has closed.
    virtual void Show(const std::string& placement, std::function<void(AdOutcome outcome)> done) = 0;
    /// An ad is on the screen.
    virtual bool IsShowing() const = 0;
};

}  // namespace services
