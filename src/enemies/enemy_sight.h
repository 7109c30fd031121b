#pragma once
// An enemy's eyes: a circle trigger on its child "RangeCollider". The first touch of the player character
// wakes the enemy (it starts moving and its animation shows it has seen him); the circle then switches off,
// as sight is gained once a life. Its radius is also the sight radius that ranged wanderers keep to.

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class CircleCollider;
}

namespace enemies {

class CBaseEnemyAI;

class CEnemySight : public engine::Component {
public:
    static void Describe(engine::Schema<CEnemySight>& schema);

    /// Not yet in sight, the circle on again and its radius taken as the sight radius.
    void Init();
    void InSightPlayer();
    bool IsInSight() const { return bIsInSight; }
    /// The common target stands within the sight radius of the owner.
    bool IsRangeInPlayer() const;

    bool bIsInSight = false;
    engine::Handle<CBaseEnemyAI> myAi;
    float fDistance = 0;
    engine::Handle<engine::CircleCollider> myCollider;

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

/// The squared distance in the plane from a component's object to the common target; infinite without a
/// target, so nothing counts as close.
float SquaredDistanceToTarget(const engine::Component& from);

}  // namespace enemies
