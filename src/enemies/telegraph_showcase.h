#pragma once
// A stand for looking at the telegraphs and their timing without a fight: placed in a look-at scene
// beside an enemy and the player character, it has the enemy aim its line at him and put up a fan of
// danger strips, drops a danger circle on him when the strips are done, splashes ink over the screen,
// has him sidestep with his dash trail and fires the eight-way spiral volley, again and again. No room of
// the game uses it.

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace enemies {

class CDangerLine;

class CTelegraphShowcase : public engine::Component {
public:
    static void Describe(engine::Schema<CTelegraphShowcase>& schema);

    /// Where the strips start.
    engine::Handle<engine::Object> enemy;
    engine::Handle<CDangerLine> line;
    /// The screen canvas the ink goes on.
    engine::Handle<engine::Object> canvas;
    /// Seconds from one round to the next.
    float fRound = 3.5f;

private:
    void OnStart() override;
    engine::Routine Rounds();
    void Strike();
    engine::Routine Dash();

    float side_ = 1.0f;
};

}  // namespace enemies
