#pragma once
// The one-shot tree: a tall forest tree that stands rooted and, each time its attack delay runs out while
// the hero is within its sight radius, lifts its great branch and calls a single thorn ("FX_Thorn") up out
// of the ground under him, after a warning circle closes there. A delay that runs out while he is out of
// range starts over. It never moves by itself and has no navigation agent; a knockback still drives it
// back. Its attack clip calls Attack (the thorn under the target) and AttackEnd.

#include "enemies/marks_ai.h"

namespace enemies {

class CEntsOneShotAI : public CMarksEnemyAI {
public:
    static void Describe(engine::Schema<CEntsOneShotAI>& schema);
    /// The damage-distance the thorn is armed with (it reaches no further than its own circle).
    static constexpr float kThornDistance = 5.0f;

    void Init() override;
    void Knockback(float power, glm::vec2 knockDir, float timer) override;

    /// The thorn under the target; called by the attack clip.
    void Attack();
    /// Called by the attack clip at its end.
    void AttackEnd();

protected:
    void DisableInit() override;
    void OnFrame() override;
    void KnockbackForceEnd() override;
};

}  // namespace enemies
