#pragma once
// The undead skeleton gunner: it wanders once it has seen the hero and, each time its attack delay runs out,
// stops, turns to him, brings its musket up along a danger line and fires. The double-shot kind fires
// twice and only ends its attack once both bullets have flown. Its art faces left; the gun, drawn pointing
// left, turns on "WeaponPivot" and is shown only while it aims. The skull mid-boss summons the first kind.

#include "enemies/enemy_pattern_manager.h"
#include "enemies/marks_ai.h"

namespace engine {
class SpriteRenderer;
}

namespace enemies {

class CDangerLine;

class CSkullGunAI : public CMarksMoveAI {
public:
    static void Describe(engine::Schema<CSkullGunAI>& schema);

    CSkullGunAI() { bArtFacesLeft = true; }

    void Init() override;
    void Knockback(float power, glm::vec2 knockDir, float timer) override;
    void SetStun(bool isStun) override;
    void AttackEnd() override;

    /// Called by the attack animation: faces the hero, shows the gun aimed at him and draws the line.
    void MakeDangerLine();
    /// Called by the attack animation at the shot (twice by the double-shot kind).
    void Attack();
    /// Ends a double shot, once two bullets have flown; before that it does nothing.
    void DoubleShotEnd();

    engine::Handle<CDangerLine> dangerLine;
    engine::Handle<engine::Object> weaponParentTransf;
    engine::Handle<engine::SpriteRenderer> weaponSprite;
    engine::Handle<engine::Object> weaponAttackPivot;
    EAttackDir attackDir = EAttackDir::E_LEFT;
    float fShotObjectMoveSpeed = 15.0f;
    /// Bullets fired since the count was last reset.
    int nShotCount = 0;

protected:
    void OnCreate() override;
    void DisableInit() override;
    void Step() override;

private:
    void Shot();
    void EndLine();
    void PutGunAway();
    void FindWeapon();
};

}  // namespace enemies
