#pragma once
// The energy refill popup, its confirmation button and the account level widget of the lobby.
//
// The refill popup offers 6 energy for a rewarded ad, at most once every 30 minutes, and 30 energy for
// crystals. The last press of the ad offer is kept as "EnergyAdTime" in the player's "Resources.es3", so the
// wait survives a restart; it stays on this device and is never sent to the cloud.

#include <optional>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"

namespace engine {
class Label;
class UiImage;
class Object;
}  // namespace engine

namespace lobby {

constexpr int kEnergyForAd = 6;
constexpr int kEnergyForCrystals = 30;
constexpr double kEnergyAdCooldownSeconds = 30 * 60.0;
constexpr const char* kEnergyAdTimeKey = "EnergyAdTime";
constexpr const char* kEnergyAdPlacement = "Energy";

/// The ad offer shows when the last press lies more than 30 minutes back (or there never was one) and an
/// ad is ready. Times are UTC seconds.
bool EnergyAdOfferOpen(std::optional<double> lastPress, double now, bool adReady);

class CNotEnoughEnergyPopup : public engine::Component {
public:
    static void Describe(engine::Schema<CNotEnoughEnergyPopup>& schema);

    /// The ad offer's button: starts the 30-minute wait at once, then asks for the ad (or grants at once
    /// for the owner of the no-ads pack).
    void ChargeToAd();
    /// The crystal offer's button.
    void ChargeToCrystal();
    void Close();
    /// The ad offer's reward: 6 energy, saved, then the popup hides.
    void ChargeEnergyAd();

    engine::Handle<engine::Label> infoText;
    engine::Handle<engine::Label> adButtonText;
    engine::Handle<engine::Object> crystalProduct;
    engine::Handle<engine::Object> adProduct;
    int energyPrice = 100;

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Show();
    engine::RoutineId showing;
};

/// The yes button of a confirmation: hides the energy refill popup.
class CNotEnergyPopup : public engine::Component {
public:
    static void Describe(engine::Schema<CNotEnergyPopup>& schema) {
        schema.Operation("OnClickYesButton", &CNotEnergyPopup::OnClickYesButton);
    }
    void OnClickYesButton();
};

/// The account level, the experience toward the next level in percent and a bar filled to it; refreshed
/// once a second while shown.
class CPlayerLevel : public engine::Component {
public:
    static void Describe(engine::Schema<CPlayerLevel>& schema);

    engine::Handle<engine::Label> levelText;
    engine::Handle<engine::Label> expText;
    engine::Handle<engine::UiImage> expBar;

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine Refresh();
    engine::RoutineId refreshing;
};

}  // namespace lobby
