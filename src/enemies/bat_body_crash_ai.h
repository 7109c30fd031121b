#pragma once
// The horned forest bat that rams: it wanders like the ranged enemies and, each time its delay runs out,
// curls up with its horns toward the hero and backs off, slowing, while it keeps him in its aim; then it
// dives along the last aim at charge speed with a streak behind it and hurts him with its body. Its art
// faces left; while it charges its dive pose (drawn pointing down) is turned along the charge line.

#include <glm/vec3.hpp>

#include "enemies/marks_ai.h"

namespace enemies {

class CEnemyAttackCollider;
class CEnemyRush;

class CBatBodyCrashAI : public CMarksMoveAI {
public:
    static void Describe(engine::Schema<CBatBodyCrashAI>& schema);
    /// How long the charge's streak lasts.
    static constexpr float kRushTime = 1.2f;

    void SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                 int powerUpCount) override;
    void Init() override;
    void ChkFlipAI() override;
    void AttackEnd() override;
    void SetStun(bool isStun) override;
    void Knockback(float power, glm::vec2 knockDir, float timer) override;

    /// The dive pose's turn toward the charge line.
    void RotateSetting();
    /// The drawing takes that turn.
    void RotateToPlayer();
    /// Both back upright.
    void RotateOriginReturn();
    /// Called by the attack animation at its start: the bat backs off, turning toward the target.
    void PullStart();
    /// Called by the animation: the back-off ends; the charge line is its last aim.
    void PullStop();
    /// Called by the animation: the charge.
    void Attack();
    /// The charge itself: speed along the line, its streak and the body's hit box.
    void BodyCrash();
    /// Called by the animation: the streak ends.
    void RushEffectEnd();

    /// Charge speed in units per second.
    float fAttackMoveSpeed = 15.0f;
    engine::Handle<CEnemyAttackCollider> myAttackCollider;
    bool bIsPullback = false;
    /// Degrees about the view axis; 0 when idle.
    float attackRotate = 0.0f;
    /// Starting speed of the back-off in units per second; it slows by one unit per second each second.
    float fPullBackSpeed = 1.5f;
    engine::Handle<CEnemyRush> rushEffect;
    /// The drawing's rest place; zero in the template means where the template puts it.
    glm::vec3 spriteLocalPoint{0.0f};

protected:
    void DisableInit() override;
    void Step() override;

private:
    engine::Routine PullBack();
    /// Along the charge line, or the bat's right when the line is zero.
    glm::vec2 ChargeVelocity() const;
    void EndRush();
    engine::RoutineId pullRoutine_;
};

}  // namespace enemies
