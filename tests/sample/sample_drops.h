#pragma once
// A scene for looking at the drops: in the training arena, one of every kind of loot lies round the hero
// (gold, a heart, equipment of each grade, skill chips and the six stones), bobbing; after `pullSeconds`
// of play they all fly to him, as when a room is cleared, and the gold counter adds up what he picked up.

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace sample {

class CSampleDrops : public engine::Component {
public:
    static void Describe(engine::Schema<CSampleDrops>& schema);

    float pullSeconds = 4;
    /// How far from the hero the loot lies, in world units.
    float radius = 2.9f;

private:
    void OnStart() override;
    engine::Routine Show();
};

}  // namespace sample
