#pragma once
// The forest wolf: it chases the hero while its attack delay runs, then crouches and rushes at him one,
// two or three times in a row (its template's pattern, handed to the animation as "AttackState"), aiming
// afresh before each rush. During a rush it has super armour and leaves a red trail; its hit box is the
// body itself, on the figure, open for the rush. The attack clip calls, per rush, RotateToPlayer,
// WolfBodyAttack, AttackColliderOn, AttackColliderOff and WolfBodyAttackEnd, and AttackEnd after the last.

#include <functional>

#include <glm/vec3.hpp>

#include "enemies/melee_ai.h"

namespace enemies {

class CEnemyRush;

class CWolfAI : public CMeleeAI {
public:
    static void Describe(engine::Schema<CWolfAI>& schema);
    static constexpr const char* kRushEffect = "FX_EnemyRush";
    static constexpr float kRushTrailSeconds = 0.5f;
    static constexpr float kRushTrailScale = 1.4f;

    /// How many rushes one attack makes.
    enum class EAttackPattern { E_ONEBOUNCE = 1, E_TWOBOUNCE = 2, E_THREEBOUNCE = 3 };

    bool GetIsAttackDelay() override;
    void Init() override;
    void Attack() override;
    void AttackEnd() override;
    void RotateToPlayer() override;
    void Knockback(float power, glm::vec2 knockDir, float timer) override;
    void SetStun(bool isStun) override;

    /// Aims the next rush at the target.
    void SetAttackDirection();
    /// A rush starts: its sound, super armour, the charge and its trail.
    void WolfBodyAttack();
    /// A rush is over: it stops and drops its trail.
    void WolfBodyAttackEnd();
    void AttackColliderOn() { CMeleeAI::AttackColliderOn(); }
    void AttackColliderOff() { CMeleeAI::AttackColliderOff(); }
    /// The attack is cut by a stagger: as AttackEnd, but the delay is left as it is.
    void KnockBackSetting();
    void RotateOriginReturn();

    /// Unit direction of the current rush; zero when idle.
    glm::vec3 attackDir{0.0f};
    engine::Handle<CEnemyRush> rushEffect;
    float fBodyAttackSpeed = 6.0f;
    float fOriginAttackDelay = 1.0f;
    EAttackPattern myAttackPattern = EAttackPattern::E_ONEBOUNCE;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void DisableInit() override;

private:
    /// The root's and the hit box's bodies, which move together in a rush.
    void SetRushVelocity(glm::vec3 velocity);
    void DropRushTrail();
    /// What ends the attack in AttackEnd and in a stagger.
    void EndAttackState();
};

/// The frame the wolf and its phantom share: the sprite back in place and facing; a stagger counted down
/// (`staggered` runs each frame of it); nothing while stunned; the delay run down only while chasing; once
/// the target is close (or an attack runs) and the delay is over, the attack started. True when the attack
/// is on this frame.
bool WolfStep(CMeleeAI& wolf, const std::function<void()>& staggered);
/// Faces the way its agent walks, when the agent walks (or, with `onlyWhileWalking` false, whenever it has
/// an agent).
void FaceWhereItWalks(CMeleeAI& wolf, bool onlyWhileWalking);

}  // namespace enemies
