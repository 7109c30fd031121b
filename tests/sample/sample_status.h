#pragma once
// The look-at scene of the four conditions: it brings one enemy out for each, as a room's spawn does, and
// keeps the condition on it (burn, slow, stun, bind, in that order), applied again each round the way a
// skill's hit would. No room of the game uses it.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace sample {

class CSampleStatusStand : public engine::Component {
public:
    static void Describe(engine::Schema<CSampleStatusStand>& schema);

    /// The enemy templates to bring out and where: the first burns, the second is slowed, the third
    /// stunned and the fourth bound.
    std::vector<std::string> enemies;
    std::vector<glm::vec2> points;
    /// The slow's trail.
    std::string slowParticle = "FX_SlowEffect";
    /// Seconds each application lasts; the next comes a little before it ends.
    float fRound = 3.0f;

private:
    void OnStart() override;
    /// The scene goes: its enemies and their bars go back to their pools.
    void OnDisable() override;
    engine::Routine ApplyRounds();
};

}  // namespace sample
