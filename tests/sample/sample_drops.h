#pragma once
// A scene for looking at the drops: in the training arena, one of every kind of loot lies round the hero
// (gold, a heart, equipment of each grade, skill chips and the six stones), bobbing; after `pullSeconds`
// of play they all fly to him, as when a room is cleared, and the gold counter adds up what he picked up;
// with `resultSeconds` the result screen then lists it.
// CSampleRewards shows the reward-result popup the same way.

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace sample {

class CSampleDrops : public engine::Component {
public:
    static void Describe(engine::Schema<CSampleDrops>& schema);

    float pullSeconds = 4;
    /// Seconds after the pull until the result screen shows what was picked up; 0 for never.
    float resultSeconds = 0;
    /// How far from the hero the loot lies, in world units.
    float radius = 2.9f;

private:
    void OnStart() override;
    engine::Routine Show();
};

/// The reward-result popup with rewards of several kinds of icon, in the device's language.
class CSampleRewards : public engine::Component {
public:
    static void Describe(engine::Schema<CSampleRewards>& schema);

private:
    void OnStart() override;
};

}  // namespace sample
