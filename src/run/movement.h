#pragma once
// The player character's control, on the scene object "Player": each physics step it turns the stick into
// velocity and facing, runs the three-swing combo and the automatic attack, the dash, the short stun after a
// body contact and the cast pose of skills, and drives the body's animation. Skills pose, stop, steer and
// turn the player character through its public steps.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Animator;
class Body;
class SpriteRenderer;
}  // namespace engine

namespace core {
class CCameraShake;
}

namespace run {

class CPlayerHealth;
class CVirtualJoyPad;
class CWeapon;

class CMovement : public engine::Component {
public:
    static void Describe(engine::Schema<CMovement>& schema);

    void Dash();
    /// One attack input: starts a combo, or queues the next swing during one.
    void ManualAttack();
    /// Turns toward the nearest reachable enemy within the weapon's range; false when there is none.
    bool FindTarget();
    /// Makes the model of the equipped weapon under the weapon pivot.
    void WeaponSet();
    void SyncAtkSpeed();
    /// The swing frame of the body's animation.
    void Attack();
    /// The last frame of a swing: the combo ends unless the next swing is queued.
    void AttackEnd();
    void GoFoward();
    glm::vec3 GetDirection() const;
    void SetDirection(glm::vec3 newDirection);
    /// The cast pose of a skill for `time` seconds.
    void UsingSkillAnimation(float time, int index);
    void EndUsingSkill();
    void HideWeapon();
    void PlayerMovePadControl();
    void PlayerMoveDirectionControl(glm::vec3 dir, float speed);
    /// Stops the swing being played and ends the combo.
    void CancelCombo();
    /// Arms the weapon pivot with the facing's layout.
    void SetWeaponPivot();
    int GetDirectionToInt() const;
    bool IsActionable() const { return bActionable; }
    void SetActionable(bool actionable) { bActionable = actionable; }
    engine::Body* Rigidbody() const;

    // Template settings.
    float fBaseSpeed = 5;
    engine::Handle<engine::Object> weaponPivot;
    float fForwardDistance = 0.15f;
    engine::Handle<engine::SpriteRenderer> directionPointer;

    // Kept by the controller.
    bool bIsAttaking = false;
    bool bActionable = true;
    engine::Handle<CPlayerHealth> health;
    float fSpeed = 5;
    engine::Handle<CVirtualJoyPad> virtualJoyPad;
    engine::Handle<engine::Body> myRigidbody;
    engine::Handle<engine::Animator> myAnimator;
    glm::vec2 direction{0, -1};
    glm::vec3 targetPos{0, 0, 0};
    engine::Handle<CWeapon> weapon;
    engine::Handle<engine::SpriteRenderer> weaponSprite;
    glm::vec3 basePivotPos{0, 0, 0};
    int attackIdx = 0;
    float lastDashTime = 0;
    bool bDoDash = false;
    float dashDuration = 0.12f;
    float actionCount = 0;
    engine::Handle<core::CCameraShake> shaker;
    bool bHideWeapon = false;
    float atkTimer = 0;
    /// Copied every frame from the skill panel's auto-attack toggle.
    bool autoAttack = false;
    float autoDelay = 0;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    glm::vec2 Stick() const;
    void SetVelocity(glm::vec2 velocity);
    glm::vec2 Velocity() const;
    void ShowWeaponPivot(bool show);
    engine::CallId endSkillCall;
};

/// The facing index of a direction: 0 left, 1 right, 2 down, 3 up; exactly 45 or 135 degrees is up or down.
int DirectionToInt(glm::vec2 direction);

}  // namespace run
