#pragma once
// The will-o'-wisp of the forest: a floating ghost flame that wanders once it has seen the hero and, each
// time its attack delay runs out, stops and attacks in the one way its kind knows: a bolt along a danger
// line drawn first, a bolt straight at him with no warning line, a crash of its whole body along the line,
// or (the red one) two red bolts down the same line. Its art faces the viewer. The crash hurts through the
// template's own hit box, whose damage the template sets; the brain only opens and closes it. The wisp
// boss summons the first kind.

#include "enemies/marks_ai.h"

namespace enemies {

class CDangerLine;
class CEnemyAttackCollider;

class CIgnisFatuus : public CMarksMoveAI {
public:
    enum class EAttackPattern { E_DANGERLINE = 0, E_NOTDANGERLINE_BULLET = 1, E_BODYCRASH = 2, E_DOUBLESHOT = 3 };

    static void Describe(engine::Schema<CIgnisFatuus>& schema);
    /// How fast the body flies in a crash, in units a second.
    static constexpr float kCrashSpeed = 5.0f;
    static constexpr float kCrashVolume = 1.5f;

    void Init() override;
    void Knockback(float power, glm::vec2 knockDir, float timer) override;
    void SetStun(bool isStun) override;
    void AttackEnd() override;

    /// Called by the attack animation as the wind-up starts: the line toward the hero (not for kind 1).
    void MakeDangerLine();
    /// Called by the attack animation at the strike (twice by the red one).
    void Attack();

    EAttackPattern myAttackPattern = EAttackPattern::E_DANGERLINE;
    engine::Handle<CDangerLine> dangerLine;
    float fShotObjectMoveSpeed = 15.0f;
    /// The crash's hit box, found below the wisp; kinds that never crash have none.
    engine::Handle<CEnemyAttackCollider> crashHitBox;
    /// The crash's velocity while it flies; zero otherwise.
    glm::vec2 crashVelocity{0.0f};

protected:
    void OnCreate() override;
    void DisableInit() override;
    /// The wanderer's frame; a crash under way flies on down its line.
    void Step() override;

private:
    /// A bolt along the line drawn at the wind-up.
    void Shot();
    /// A bolt straight at the hero.
    void NormalShot();
    void BodyCrash();
    void EndLine();
    void CloseCrashHitBox();
    glm::vec3 PivotPosition() const;
};

}  // namespace enemies
