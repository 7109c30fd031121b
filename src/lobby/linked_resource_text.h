#pragma once
// One counter of the lobby's top bar: gold, crystals or energy. Once the resources are loaded it hands its
// label to the resource manager, which writes the amount into it and counts it up or down on every change.
// The energy counter also shows the time to the next point, refreshed every half second of real time, and
// floats the amount taken each time energy is spent. A tap leads to where more of the resource is had:
// the energy refill popup for energy; gold and crystals are to lead to the shop, which the game does not
// have yet, so they show the notice of a feature in preparation.

#include <string>

#include <glm/vec2.hpp>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "playerdata/player_resource_manager.h"

namespace engine {
class Label;
class UiImage;
}  // namespace engine

namespace lobby {

class CLobbyScreenController;

/// The countdown's text for s seconds to the next energy point: empty when energy is full (s is 0),
/// otherwise whole minutes and seconds, "4 : 05".
std::string EnergyCountdownText(int seconds);

class CLinkedResourceText : public engine::Component {
public:
    static void Describe(engine::Schema<CLinkedResourceText>& schema);

    /// The counter's button: the touch sound, then the way to more of the resource.
    void Touch();
    /// Floats `amount` (the energy just spent, negative) down from under the count, fading out in 1 s.
    void EnergyFloating(int amount);
    /// The way to the shop for gold and crystals; until the shop exists, the preparation notice.
    void GoToShop();

    playerdata::CPlayerResourceManager::EResourcesType type = playerdata::CPlayerResourceManager::E_MONEY;
    engine::Handle<engine::Label> myText;
    /// The lobby's pager, for the way to the shop page.
    engine::Handle<CLobbyScreenController> screenController;
    // The energy counter's own parts.
    engine::Handle<engine::Label> energyTimeText;
    engine::Handle<engine::UiImage> energyFloating;
    engine::Handle<engine::Label> energyFloatingText;
    /// Where the floating number starts, under the count.
    glm::vec2 originPos{-43.0f, 5.0f};

    static constexpr float kFloatingEndY = -100.0f;
    static constexpr float kFloatingSeconds = 1.0f;
    static constexpr double kCountdownSeconds = 0.5;

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Register();
    void ShowCountdown();

    engine::RoutineId registering;
};

}  // namespace lobby
