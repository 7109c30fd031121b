#pragma once
// The wolf's phantom: it chases while its attack delay runs, lunges at the hero with its body, then dashes
// off to one side, turned away from the line to him by the first of twelve probes (30 degrees apart) that
// finds no wall, water or rock within 3 units, leaving afterimages as it goes (12 units a second, for at
// most 2 s, cut short by its clip, a stun or a blow). Its clip calls RotateToPlayer, WolfBodyAttack, AttackColliderOn,
// AttackColliderOff and WolfBodyAttackEnd for the lunge, MovePosition to dash, EndMoveAvatar and AttackEnd.

#include <glm/vec3.hpp>

#include "enemies/melee_ai.h"

namespace core {
class CMotionTrail;
}

namespace enemies {

class CWolfAvatar : public CMeleeAI {
public:
    static void Describe(engine::Schema<CWolfAvatar>& schema);
    static constexpr float kDashSpeed = 12.0f;
    static constexpr double kDashSeconds = 2.0;
    static constexpr float kProbeLength = 3.0f;
    static constexpr float kProbeTurn = -30.0f;
    static constexpr int kProbes = 12;

    bool GetIsAttackDelay() override;
    void Init() override;
    void Attack() override;
    void AttackEnd() override;
    void RotateToPlayer() override;

    void SetAttackDirection();
    void RotateOriginReturn();
    /// The lunge: the body's hit box opens and it springs along the aim.
    void WolfBodyAttack();
    void WolfBodyAttackEnd();
    void AttackColliderOn() { CMeleeAI::AttackColliderOn(); }
    void AttackColliderOff() { CMeleeAI::AttackColliderOff(); }
    /// The dash away; ends the attack when every probe is blocked.
    void MovePosition();
    /// The dash is over.
    void EndMoveAvatar();

    glm::vec3 attackDir{0.0f};
    /// Unit direction of the dash; zero when idle.
    glm::vec3 currentAttackLine{0.0f};
    engine::Handle<core::CMotionTrail> trail;
    float fBodyAttackSpeed = 6.0f;
    float fOriginAttackDelay = 1.0f;
    engine::RoutineId dashRoutine;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void DisableInit() override;

private:
    void SetLungeVelocity(glm::vec3 velocity);
    engine::Routine Dash();
    /// The dash's routine, velocity and afterimages stop.
    void StopDash();
    /// Whether a probe from the phantom along `dir` meets a wall, water or a rock.
    bool Blocked(glm::vec3 dir);
};

/// `dir` turned by `degrees` about the view axis.
glm::vec3 TurnedBy(glm::vec3 dir, float degrees);

}  // namespace enemies
