#pragma once
// A pooled enemy hit effect from the effect pools: a claw swing, a burst, a spark round a devil fish. It
// hurts the player character once while it shows, with the damage its brain gave it, and goes back to the
// effect pool of its name when its particles are over (or when its owner ends it). A damage of 0 never
// hurts: the effect is then only a picture. The danger circle and several enemies' own effects derive
// from it.

#include <string>

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace enemies {

class CBaseEnemyEffect : public engine::Component {
public:
    static void Describe(engine::Schema<CBaseEnemyEffect>& schema);

    /// Back to the effect pool of its name, ready to hit again.
    virtual void PushEffect();
    /// The damage of its one hit; `distance` is for effects that reach out.
    virtual void SetDamage(float fDamage, float distance);

    float fBaseDamage = 0.0f;
    /// It has hit.
    bool bIsDamaged = false;
    engine::Handle<engine::ParticleSystem> particle;
    /// The pool name: the object's name before its first "(".
    std::string oName;
    engine::RoutineId autoEndRoutine;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine AutoEnd();
};

}  // namespace enemies
