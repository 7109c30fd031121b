#pragma once
// The sea lamia: a serpent woman of the deep who wanders once she has seen the hero and, each time her
// attack delay runs out, turns to him, raises her spear along a danger line and hurls it. Her art faces left;
// the spear, drawn pointing up, turns on "WeaponPivot" and is hidden from the throw until she aims again.

#include "enemies/enemy_pattern_manager.h"
#include "enemies/marks_ai.h"

namespace enemies {

class CDangerLine;

class CRangedLamiaAI : public CMarksMoveAI {
public:
    static void Describe(engine::Schema<CRangedLamiaAI>& schema);

    CRangedLamiaAI() { bArtFacesLeft = true; }

    void Init() override;
    void Knockback(float power, glm::vec2 knockDir, float timer) override;
    void AttackEnd() override;

    /// Called by the attack animation: faces the hero, raises the spear at him and draws the line.
    void MakeDangerLine();
    /// Called by the attack animation at the throw.
    void Attack();

    /// The thrown spear's turn in degrees, fixed when the line is drawn; its up is the aim in either facing.
    float throwRotate = 0.0f;
    engine::Handle<CDangerLine> dangerLine;
    engine::Handle<engine::Object> dangerPoint;
    engine::Handle<engine::Object> weaponParentTransf;
    EAttackDir attackDir = EAttackDir::E_LEFT;
    float fShotObjectMoveSpeed = 15.0f;

protected:
    void OnCreate() override;
    void DisableInit() override;

private:
    void Shot();
    void EndLine();
};

}  // namespace enemies
