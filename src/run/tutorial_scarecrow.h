#pragma once
// The guided run's training dummy. It takes every blow without losing a hit point and only flashes, so that
// the player can practise on it; a touch of an effect of one of its weak elements fells it: two frames later
// it goes back to its pool, without a drop or a kill counted. The first room's dummy is weak to the plain
// element, so swings fell it; the second room's are each weak to one skill's element, so the room is left
// only once each has met the right skill.

#include <vector>

#include "enemies/enemy_health.h"
#include "engine/content/schema.h"

namespace engine {
class Collider;
}

namespace core {
class CEffect;
}

namespace run {

class CTutorialScareCrow : public enemies::CEnemyHealth {
public:
    static void Describe(engine::Schema<CTutorialScareCrow>& schema);
    /// Frames between the felling touch and the fall, so that the blow's own hit lands on a standing dummy.
    static constexpr int kFallFrames = 2;

    /// Hits never lower its hit points; they flash it and make it wobble.
    void Damaged(float damage) override;
    /// Back to its pool, its bar to the bars' pool; no drop, no kill counted.
    void Death() override;
    /// Nothing: a dummy has no telegraph to end.
    void EndLine() {}
    /// Whether an effect of this element fells it.
    bool IsWeakTo(int element) const;
    /// The effect on the object of an overlapping collider: an effect's hit trigger sits on the effect itself.
    static core::CEffect* EffectOf(engine::Collider& other);

    // Template settings.
    std::vector<int> weaknessElements;
    /// A second look for the dummy's animator ("IsRed").
    bool bIsRed = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Fall();
    engine::RoutineId fall_;
};

}  // namespace run
