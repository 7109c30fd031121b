#pragma once
// The distance polls that tell a brain the target is close enough to strike: ten times a second while the
// enemy is out, and only once it has seen the target. CEnemyAttackRange serves the melee brains (it can
// wait for their attack delay); CMarksEnemyAttackRange the ranged enemies that stand and shoot.

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace enemies {

class CMeleeAI;
class CMarksEnemyAI;

/// How far a poll reaches when the template says nothing.
inline constexpr float kDefaultAttackDistance = 5.0f;

class CEnemyAttackRange : public engine::Component {
public:
    static void Describe(engine::Schema<CEnemyAttackRange>& schema);

    void StartChkDistance();
    void StopChkDistance();

    engine::Handle<CMeleeAI> myAI;
    float fDistance = kDefaultAttackDistance;

private:
    engine::Routine ChkDistance();
    /// One poll: the owner's moving flag and range verdict.
    void Check();

    engine::RoutineId poll_;
};

class CMarksEnemyAttackRange : public engine::Component {
public:
    static void Describe(engine::Schema<CMarksEnemyAttackRange>& schema);

    void StartChkDistance();
    void StopChkDistance();

    engine::Handle<CMarksEnemyAI> myAI;
    float fDistance = kDefaultAttackDistance;
    bool bIsAttackRange = false;

private:
    engine::Routine ChkDistance();
    void Check();

    engine::RoutineId poll_;
};

}  // namespace enemies
