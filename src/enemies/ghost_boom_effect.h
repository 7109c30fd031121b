#pragma once
// The red ghost's bomb ("FX_GhostBoom"): a ghost flame drops on the spot it was thrown at and bursts; the
// burst hurts the player character at most once, and leaves a lingering patch there ("FX_AreaAttack") that
// goes on hurting whoever stands in it. Its clip times the fall and the burst; it goes back to the effect
// pool by itself.

#include "enemies/base_enemy_effect.h"

namespace enemies {

class CGhostBoomEffect : public CBaseEnemyEffect {
public:
    static void Describe(engine::Schema<CGhostBoomEffect>& schema);
    static constexpr const char* kArea = "FX_AreaAttack";

    /// Called by the animation as the flame starts to fall.
    void StartSound();
    /// Called by the animation at the burst: the sound and the lingering patch.
    void BoomSound();
};

}  // namespace enemies
