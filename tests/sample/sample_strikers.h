#pragma once
// The look-at scene of the melee strikers: it brings its enemies out of their pools as a room's spawn
// does, scaled as on a first floor, and a row of the lamia's spear spikes bursts out of the floor one
// after another, round after round, the way the lamia's thrust raises them. No room of the game uses it.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace sample {

class CSampleStrikeStand : public engine::Component {
public:
    static void Describe(engine::Schema<CSampleStrikeStand>& schema);

    /// The enemy templates to bring out ("DevilFish": "Prefabs/Enemy/DevilFish") and where, in order.
    std::vector<std::string> enemies;
    std::vector<glm::vec2> points;
    /// The parent of the spear spikes, raised in child order.
    engine::Handle<engine::Object> spears;
    float fSpearDelay = 0.1f;
    float fSpearDamage = 10.0f;
    /// Seconds from one row of spikes to the next.
    float fRound = 2.5f;

private:
    void OnStart() override;
    /// The scene goes: its enemies and their bars go back to their pools.
    void OnDisable() override;
    engine::Routine RaiseRows();
    void PutSpearsAway();
    void SpawnEnemies();
};

}  // namespace sample
