/*
 * Waits for the player's resources to load, overwrites them with sample amounts, shows them, and
 * then spends energy at a steady interval without end.
 */
#include "sample_top_bar.h"

#include "engine/scene/world.h"
#include "playerdata/player_resource_manager.h"

namespace sample {

using Resources = playerdata::CPlayerResourceManager;

void CSampleTopBar::Describe(engine::Schema<CSampleTopBar>& schema) {
    schema.Field("gold", &CSampleTopBar::gold);
    schema.Field("crystals", &CSampleTopBar::crystals);
    schema.Field("energy", &CSampleTopBar::energy);
    schema.Field("secondsToNextPoint", &CSampleTopBar::secondsToNextPoint);
    schema.Field("spend", &CSampleTopBar::spend);
    schema.Field("spendEvery", &CSampleTopBar::spendEvery);
}

void CSampleTopBar::OnStart() {
    StartRoutine(Play());
}

engine::Routine CSampleTopBar::Play() {
    engine::World& world = GetWorld();
    Resources& resources = Resources::Instance(world);
    // Amounts set before the load has finished could be replaced by the loaded ones.
    co_await engine::Until([&resources] { return resources.resourceLoaded; });
    resources.money = gold;
    resources.freeCrystal = crystals;
    // With the paid crystals at zero, the sample amount rests on the free ones alone.
    resources.cashCrystal = 0;
    resources.energy = energy;
    // The start of the energy count is moved into the past. If a point takes 300 seconds and 120
    // should remain, the count began 180 seconds ago.
    resources.energyCountTime.seconds = world.Clock().UtcNow() - (resources.energyChargeSec - secondsToNextPoint);
    resources.ShowResource(Resources::E_MONEY, 0, 0);
    resources.ShowResource(Resources::E_CRYSTAL, 0, 0);
    resources.ShowResource(Resources::E_ENERGY, 0, 0);
    while (true) {
        co_await engine::RealSeconds(spendEvery);
        resources.MinusResource(Resources::E_ENERGY, spend, 0, true);
    }
}

}  // namespace sample
