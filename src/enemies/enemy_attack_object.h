#pragma once
// A pooled enemy projectile: a shot, a thrown spear, a slash wave, a blob of ink. It hurts the player
// character once, or ends on a wall, an obstacle or a guard skill; either way it shows its hit burst where
// it ends and goes back to the projectile pool of its name (CRangedObjectManager). It never hurts enemies.
//
// The brain that fires it takes it from the pool, arms it with SetObject, places and turns it and gives
// its body a velocity; the template gives the sprite, the trigger, the body and the hit burst's name.

#include <string>

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace engine {
class Body;
class Collider;
}  // namespace engine

namespace enemies {

class CEnemyAttackObject : public engine::Component {
public:
    static void Describe(engine::Schema<CEnemyAttackObject>& schema);

    /// Arms the projectile: its damage, and the push its owner gives with it.
    void SetObject(int atk, int power, bool knockbackable);
    /// The same, with the turn given to the hit burst (degrees about the view axis; 0 leaves it unturned).
    void SetObject(int atk, int power, bool knockbackable, float rotation);
    /// Shows the hit burst where the projectile is, turned by myRotation and scaled by `scale`.
    void RotateHitEffect(engine::Object* at, float scale);
    /// Back to the projectile pool of its name.
    void Return();

    int nAtk = 0;
    int nKnockbackPower = 0;
    bool bIsKnockbackAble = true;
    /// The hit burst's turn in degrees; 0 means none.
    float myRotation = 0.0f;
    engine::Handle<engine::Body> rb;
    /// The hit burst's name in the effect pools; empty for none.
    std::string oHitEffectName;
    /// The pool name: the object's name before its first "(".
    std::string oName;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void FetchBody();
};

}  // namespace enemies
