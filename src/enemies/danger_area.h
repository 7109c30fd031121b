#pragma once
// The danger strip: a band of red that runs from an enemy along the path of its coming attack, holds
// while the attack winds up and fades out over its last 0.3 s; when it has faded the attack is due, and the
// action given to Set (the brain's strike) runs.
//
// Strips come from the effect pool ("FX_DangerArea"): the brain places one at the strip's start, turns its
// local up along the path and calls Set. A strip that is part of an enemy's own template is used the same
// way but only hides when it ends: it belongs to that enemy, not to the pool. Ending a strip early (the
// enemy stunned, the room left) never runs its action.

#include <functional>
#include <vector>

#include "core/effect.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/tween_system.h"

namespace engine {
class World;
}

namespace enemies {

class CDangerArea : public core::CEffect {
public:
    static void Describe(engine::Schema<CDangerArea>& schema);
    /// Makes `count` strips ahead in their pool, so that the first telegraphs of a room do not stall on
    /// copying the template. Does nothing when the game has no strip template.
    static void Prewarm(engine::World& world, int count);

    CDangerArea();

    /// Shows a strip `length` long and `scale` thick for `duration` seconds, then runs `action` (may be
    /// empty) and ends.
    void Set(float length, float duration, std::function<void()> action, float scale);
    void Set(float length, float duration, float scale);
    using core::CEffect::Set;

    /// The last strip's length, time to impact and thickness.
    float length = 0.0f;
    float duration = 0.0f;
    float scale = 1.0f;
    /// The particles that draw the band.
    engine::Handle<engine::ParticleSystem> myChild;
    /// The band's alpha over each particle's life: clear at both ends, `alpha` between.
    engine::LifeCurve gradient;
    engine::TweenId tween;
    /// Part of another template rather than a copy of its own: it hides when it ends, and stays out of
    /// the pool.
    bool bOwnedByTemplate = false;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;
    void ApplyAlpha(float alpha);
    void Finish();

    std::function<void()> action_;
};

}  // namespace enemies
