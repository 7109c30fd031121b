#pragma once
// The deep sea's melee lamia, drawn facing left: once the hero is within reach it shows its spear and aims
// it at him ("WeaponPivot", whose child "Weapon" carries the hit box; the spear is drawn pointing up), marks
// a short strip (its own `dangerArea`, 3 units, 0.5 s) and, when the strip has faded, rushes along it with
// the spear open to hit; at the end of the rush its spear effect thrusts ("Start") and 0.36 s later the
// attack ends. It then pauses, and only its clip's AfterAttackIdleEnd lets it chase again: every way out of
// an attack, a stagger or a stun included, passes that pause.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "enemies/enemy_pattern_manager.h"
#include "enemies/melee_ai.h"

namespace enemies {

class CDangerArea;

class CMeleeLamiaAI : public CMeleeAI {
public:
    static void Describe(engine::Schema<CMeleeLamiaAI>& schema);
    static constexpr float kDefaultSpeed = 5.0f;
    static constexpr float kStripLength = 3.0f;
    static constexpr float kStripSeconds = 0.5f;
    static constexpr double kThrustSeconds = 0.36;

    CMeleeLamiaAI() { bArtFacesLeft = true; }

    void Init() override;
    void Attack() override;
    void AttackEnd() override;
    void Knockback(float power, glm::vec2 knockDir, float timer) override;
    void SetStun(bool isStun) override;

    /// Faces the hero and aims the spear at him.
    void RotateSetting();
    /// The strip along the spear; the rush follows when it has faded.
    void RushDangerLine();
    void Rush();
    void AttackColliderOn() { CMeleeAI::AttackColliderOn(); }
    /// No armour, the spear put away and straightened, its hit box and effect gone.
    void SuperArmorEnd();
    /// The pause after an attack is over: now it may chase again.
    void AfterAttackIdleEnd();
    void RotateOriginReturn();

    /// The spear's aim in degrees; 0 when idle.
    float attackRotate = 0.0f;
    EAttackDir attackDir = EAttackDir::E_LEFT;
    engine::Handle<engine::Object> weaponParentTransf;
    engine::Handle<engine::Object> weaponPivot;
    glm::vec3 originStartPoint{0.0f};
    /// The thrust's effect; "Start" plays it.
    engine::Handle<engine::Animator> spearEffect;
    glm::vec2 dir{0.0f};
    engine::RoutineId rushRoutine;
    float fBodyAttackSpeed = 0.0f;
    engine::Handle<CDangerArea> dangerArea;

protected:
    void OnEnable() override;
    void OnFrame() override;
    void DisableInit() override;

private:
    engine::Routine RushRoutine();
    void HideSpearEffect();
    void StopRush();
};

}  // namespace enemies
