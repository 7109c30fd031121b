#pragma once
// A lingering damage area (a pool of poison, a burning patch): whoever of the player's side stands in it
// is hurt every fOriginAttackDelay seconds until its fOriginRemainTime is over, then it goes back to the
// effect pool. Armed by the enemy that leaves it with SetDamage.

#include "core/effect.h"

namespace engine {
class Collider;
}

namespace enemies {

class CAreaAttackEffect : public core::CEffect {
public:
    static void Describe(engine::Schema<CAreaAttackEffect>& schema);

    /// The damage of each hit; the area starts hurting at once.
    void SetDamage(float fDamage);
    void PushEffect() override;

    /// Seconds the area lasts; 0 or less on the template means 3.
    float fOriginRemainTime = 3.0f;
    /// Seconds between hits; 0 or less means 0.5.
    float fOriginAttackDelay = 0.5f;
    engine::Handle<engine::Collider> myCollider;
    engine::RoutineId timingRoutine;
    float fCurrentRemainTime = 0.0f;
    float fCurrentAttackDelay = 0.0f;
    float fAtk = 0.0f;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine Timing();
    void SetColliderOn(bool on);
    bool ColliderOn() const;
};

}  // namespace enemies
