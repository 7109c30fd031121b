#pragma once
// The werewolf king's look-at scene plays his four attacks in table order, round after round, so that each
// can be watched and saved frame by frame: before each attack his table is set to draw only that one, and
// while it plays the marker object of that attack is shown, for a script to wait for. The hero is healed
// before each attack and the howl's werewolf sent away after it, so that the rounds go on.

#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace enemies {
class CWerewolfKingAI;
}

namespace sample {

class CSampleKingPatterns : public engine::Component {
public:
    static void Describe(engine::Schema<CSampleKingPatterns>& schema);

    /// The attack the king plays next, 0 to 3.
    int nNext = 0;
    /// One empty object an attack, in table order, shown while that attack plays.
    std::vector<engine::Handle<engine::Object>> markers;

private:
    void OnFrame() override;
    void DrawOnly(enemies::CWerewolfKingAI& king, int pattern);

    engine::Handle<enemies::CWerewolfKingAI> king_;
    bool bWasAttacking_ = false;
};

}  // namespace sample
