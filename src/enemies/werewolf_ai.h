#pragma once
// The forest werewolf: it stalks the hero, rears back with its claw raised high behind its head, then rakes
// down, throwing a claw slash ("FX_Werewolf") a little way toward where he stood when it began. Its attack
// clip calls RotateSetting at the start (face and aim), AttackObjectCreate at the rake and AttackEnd. It
// has super armour: blows never stagger it or push it back, only a stun stops it.

#include <glm/vec2.hpp>

#include "enemies/melee_ai.h"

namespace enemies {

class CWerewolfAI : public CMeleeAI {
public:
    static void Describe(engine::Schema<CWerewolfAI>& schema);
    static constexpr const char* kClawEffect = "FX_Werewolf";
    /// Where the claw lands when the template gives no distance.
    static constexpr float kDefaultCreateDistance = 2.0f;

    /// Faces the target and fixes the aim of the swipe.
    void RotateSetting();
    /// The rake: the claw slash, its sound and its damage.
    void AttackObjectCreate();
    void RotateOriginReturn();
    void AttackEnd() override;

    /// The turn of the claw slash, degrees about the view axis; 0 when idle.
    float attackRotate = 0.0f;
    /// Unit direction from the art to the target, fixed by RotateSetting; zero when idle.
    glm::vec2 attackDir{0.0f};
    /// How far from the werewolf the slash lands, toward the target.
    float fAttackCreateDistance = 0.0f;

protected:
    void OnEnable() override;
    void OnFrame() override;
    void DisableInit() override;
};

}  // namespace enemies
