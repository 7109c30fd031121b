#pragma once
// The forest slime: it walks up to the hero, shivers down into a squash, leans toward him, leaps and slams
// its whole body onto the spot. The attack clip calls the lean (RotateSetting, then RotateToPlayer as it
// leaps), opens and closes the body's hit box around the slam and ends the attack. A knockback or a stun
// closes the hit box at once; a knockback also straightens the slime.

#include "enemies/melee_ai.h"

namespace enemies {

class CSlimeAI : public CMeleeAI {
public:
    static void Describe(engine::Schema<CSlimeAI>& schema);
    static constexpr const char* kSlamSound = "Sound/SE_Slime_Slam";
    static constexpr const char* kSlamEffect = "FX_SlimeSlam";

    void Knockback(float power, glm::vec2 knockDir, float timer) override;
    void Attack() override;
    void AttackEnd() override;
    /// Fixes the lean toward the target, in the art's own frame.
    void RotateSetting();
    /// Leans the art: unlike the other brains the slime does not turn round here, it tilts.
    void RotateToPlayer() override;
    /// Upright again.
    void RotateOriginReturn();
    /// The landing of the slam: its thud and the splash of goo and dust where the body comes down.
    void Slam();
    void AttackColliderOn() { CMeleeAI::AttackColliderOn(); }
    void AttackColliderOff() { CMeleeAI::AttackColliderOff(); }

    /// The lean, degrees about the view axis; 0 when idle.
    float attackRotate = 0.0f;

protected:
    void OnEnable() override;
    void OnFrame() override;
    void DisableInit() override;
};

/// The lean that tips art drawn facing right toward `direction`, as a local rotation of art whose root may
/// be mirrored (a left-facing enemy has a negative x scale, which reflects every turn of its children): the
/// direction's angle to the way the art faces, at most 40 degrees up or down.
float LeanTowards(glm::vec2 direction, bool mirrored);

}  // namespace enemies
