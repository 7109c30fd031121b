#pragma once
// The card the desktop shows in place of a full-screen rewarded ad: it says it is a stand-in, counts down
// the ad's seconds and can be skipped. While it shows the game stands still under it (the application ticks
// the world without its clocks), so only the card's skip button acts.

#include <string>

#include "engine/scene/handle.h"

namespace engine {
class World;
class Templates;
class Object;
class Label;
}  // namespace engine

namespace services::local {
class LocalAds;
}

namespace app {

class AdCard {
public:
    AdCard(engine::World& world, engine::Templates& templates);

    /// One frame while an ad is on the screen: shows the card, counts, and skips when the button was
    /// pressed. `realSeconds` is the frame's real length.
    void Update(services::local::LocalAds& ads, double realSeconds);
    /// Hides the card once no ad shows.
    void Hide();

private:
    void Make();
    std::string Text(const char* key) const;

    engine::World& world_;
    engine::Templates& templates_;
    engine::Handle<engine::Object> card_;
    engine::Handle<engine::Label> count_;
    bool skipPressed_ = false;
};

}  // namespace app
