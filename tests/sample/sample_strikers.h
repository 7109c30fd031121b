#pragma once
// The look-at scene of the melee strikers: the enemies placed in it get the numbers a room's spawn would
// give them, and a row of the lamia's spear spikes bursts out of the floor one after another, round after
// round, the way the lamia's thrust raises them. No room of the game uses it.

#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace sample {

class CSampleStrikeStand : public engine::Component {
public:
    static void Describe(engine::Schema<CSampleStrikeStand>& schema);

    /// The enemies placed in the scene.
    std::vector<engine::Handle<engine::Object>> enemies;
    /// The parent of the spear spikes, raised in child order.
    engine::Handle<engine::Object> spears;
    float fSpearDelay = 0.1f;
    float fSpearDamage = 10.0f;
    /// Seconds from one row of spikes to the next.
    float fRound = 2.5f;

private:
    void OnStart() override;
    engine::Routine RaiseRows();
    void PutSpearsAway();
};

}  // namespace sample
