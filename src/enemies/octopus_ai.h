#pragma once
// The ink octopus of the deep: it wanders once it has seen the hero and, each time its attack delay runs
// out, stops, marks a danger line toward him and spits a blob of ink down it; ink that hits him also
// smears his screen. Its art faces the viewer.

#include "enemies/marks_ai.h"

namespace enemies {

class CDangerLine;

class COctopusAI : public CMarksMoveAI {
public:
    static void Describe(engine::Schema<COctopusAI>& schema);
    /// The ink flies at this share of its drawn size.
    static constexpr float kInkScale = 0.7f;

    void Init() override;
    void Knockback(float power, glm::vec2 knockDir, float timer) override;
    void AttackEnd() override;

    /// Called by the attack animation as the wind-up starts: the line toward the hero.
    void MakeDangerLine();
    /// Called by the attack animation at the spit.
    void Attack();

    engine::Handle<CDangerLine> dangerLine;
    float fShotObjectMoveSpeed = 15.0f;

protected:
    void OnCreate() override;
    void DisableInit() override;

private:
    void Shot();
    void EndLine();
};

}  // namespace enemies
