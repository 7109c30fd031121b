#pragma once
// The lurker: a forest tree that stands among the wall trees, still and unremarkable, until the hero comes
// near. Then it wakes, and whenever he is within its reach and its attack delay has run out it heaves its
// roots and raises its branches while a danger strip runs from its feet toward him; when the strip has
// faded a row of thorns ("FX_LurkerParent") shoots out of the ground along it. It never moves by itself
// and has no navigation agent; a knockback still drives it back.
//
// Its attack clip calls MakeDangerLine (the strip, which ends in Attack and the row) and, at least a
// second later, AttackEnd. Its template has the strip of its own as the child "DangerArea", the sight on
// "RangeCollider" and the reach poll on "RangeCollider/AttackRange".

#include <glm/vec3.hpp>

#include "enemies/marks_ai.h"

namespace enemies {

class CDangerArea;
class CMarksEnemyAttackRange;

class CLurkerEntsAI : public CMarksEnemyAI {
public:
    static void Describe(engine::Schema<CLurkerEntsAI>& schema);
    /// How long the strip runs and how long it holds before the thorns come.
    static constexpr float kLineLength = 5.0f;
    static constexpr float kLineSeconds = 1.0f;

    void Init() override;
    void Knockback(float power, glm::vec2 knockDir, float timer) override;
    void SetStun(bool isStun) override;

    /// Aims at the target and shows the strip; its end calls Attack.
    void MakeDangerLine();
    /// The strip has faded: the thorns come, unless the lurker was stunned or put away meanwhile.
    void Attack();
    /// A row of thorns from the lurker along the aimed line.
    void Shot();
    /// Called by the attack clip at its end.
    void AttackEnd();

    /// Unit direction of the current row; zero when idle.
    glm::vec3 currentAttackLine{0.0f};
    engine::Handle<engine::Object> attackPivot;
    engine::Handle<CMarksEnemyAttackRange> enemyAttackRange;
    /// The lurker's own strip, part of its template.
    engine::Handle<CDangerArea> dangerArea;

protected:
    void DisableInit() override;
    void OnFrame() override;
    void KnockbackForceEnd() override;
};

}  // namespace enemies
