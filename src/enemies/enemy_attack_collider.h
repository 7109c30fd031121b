#pragma once
// The hit boxes with which enemies strike in melee.
//
// CEnemyAttackCollider sits beside a trigger on an enemy's body or weapon. The brain switches it on for the
// active frames of an attack (AttackOn) and off again (AttackOff); while it is on it hurts the player
// character once, however many of his colliders it touches in that window.
//
// CEnemyBodyAttackCollider is the variant of enemies that hurt by touch: after a touch it stays off for
// fAttackDelay seconds, then switches itself on again, so a player character who keeps touching is hit once
// per delay. Both belong to their enemy's template and are switched by its brain.

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace engine {
class Body;
class Collider;
}  // namespace engine

namespace run {
class CLivingEntity;
}

namespace enemies {

/// The living entity a contact reaches when that collider's object is tagged as the player character:
/// the entity on the collider's own object, or on the object that carries its body. nullptr otherwise.
run::CLivingEntity* PlayerEntityOf(engine::Collider& other);

class CEnemyAttackCollider : public engine::Component {
public:
    static void Describe(engine::Schema<CEnemyAttackCollider>& schema);

    /// Opens the hit window: the trigger on, ready to hit once.
    void AttackOn();
    /// Closes it: the trigger off.
    void AttackOff();

    engine::Handle<engine::Collider> myAttackCollider;
    engine::Handle<engine::Body> myRb;
    /// Free for the brains: the way the strike faces, in degrees about the view axis.
    float attackRotate = 0.0f;
    /// The damage of a hit; the melee brains give it their scaled attack.
    int nAttackStat = 0;
    /// This switch-on has already hit.
    bool bIsDamaged = false;

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    /// The hit box is switched on: a contact of a closed window (a second contact delivered from the step
    /// that already hit) never counts.
    bool IsOpen() const;
    /// Hurts the entity and closes the window.
    void Hit(run::CLivingEntity& entity);
};

class CEnemyBodyAttackCollider : public CEnemyAttackCollider {
public:
    static void Describe(engine::Schema<CEnemyBodyAttackCollider>& schema);

    /// (Re)starts the count that switches the touch on again after each hit.
    void StartChkDelay();
    /// Stops it, ready to count a whole delay when started again.
    void StopChkDelay();

    float fAttackDelay = 1.0f;
    float fCurrentAttackDelay = 0.0f;
    engine::Handle<engine::Object> parentObj;
    /// A touch may hit now.
    bool bIsAttackTiming = true;
    engine::RoutineId chkDelayRoutine;

private:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void Touch(engine::Collider& other, bool needAlive);
    engine::Routine ChkDelay();
};

}  // namespace enemies
