/*
 * Polls the distance to the target every 0.1 seconds and turns it into flags. Starting a poll
 * first stops the previous one, so a component never runs two. The melee poll writes both flags to
 * its owner, while the marks poll keeps bIsAttackRange itself and writes only bIsMoving to the
 * owner.
 */
#include "enemies/attack_range.h"

#include "enemies/enemy_sight.h"
#include "enemies/marks_ai.h"
#include "enemies/melee_ai.h"

namespace enemies {
namespace {

constexpr double kPollSeconds = 0.1;

}  // namespace

void CEnemyAttackRange::Describe(engine::Schema<CEnemyAttackRange>& schema) {
    schema.Field("fDistance", &CEnemyAttackRange::fDistance);
}

void CEnemyAttackRange::StartChkDistance() {
    StopRoutine(poll_);
    poll_ = StartRoutine(ChkDistance());
}

void CEnemyAttackRange::StopChkDistance() {
    StopRoutine(poll_);
}

engine::Routine CEnemyAttackRange::ChkDistance() {
    while (true) {
        Check();
        co_await engine::Seconds(kPollSeconds);
    }
}

void CEnemyAttackRange::Check() {
    CMeleeAI* owner = myAI.Get();
    // During an attack both flags stay as they were, so a poll cannot set the owner moving in the
    // middle of a blow.
    if (owner == nullptr || owner->bIsAttack) {
        return;
    }
    const CEnemySight* sight = owner->GetEnemySight();
    if (sight == nullptr || !sight->IsInSight()) {
        return;
    }
    // Stays false through the attack delay, so a close target does not yet count as in range.
    bool range = false;
    if (owner->IsUseAttackDelay && owner->GetIsAttackDelay()) {
        // Still winding up: keep closing in whatever the distance.
        owner->bIsMoving = true;
    } else {
        // Comparing squares avoids a root: with fDistance 5 a squared distance of 25 is in range
        // and 26 is not.
        range = SquaredDistanceToTarget(*owner) <= fDistance * fDistance;
        owner->bIsMoving = !range;
    }
    owner->bIsAttackRange = range;
}

void CMarksEnemyAttackRange::Describe(engine::Schema<CMarksEnemyAttackRange>& schema) {
    schema.Field("fDistance", &CMarksEnemyAttackRange::fDistance);
}

void CMarksEnemyAttackRange::StartChkDistance() {
    StopRoutine(poll_);
    // A new life's poll has not found the target yet, whatever the last life's found.
    bIsAttackRange = false;
    poll_ = StartRoutine(ChkDistance());
}

void CMarksEnemyAttackRange::StopChkDistance() {
    StopRoutine(poll_);
}

engine::Routine CMarksEnemyAttackRange::ChkDistance() {
    while (true) {
        Check();
        co_await engine::Seconds(kPollSeconds);
    }
}

void CMarksEnemyAttackRange::Check() {
    CMarksEnemyAI* owner = myAI.Get();
    if (owner == nullptr) {
        return;
    }
    const CEnemySight* sight = owner->GetEnemySight();
    // Without sight of the target the flags keep their last values.
    if (sight == nullptr || !sight->IsInSight()) {
        return;
    }
    const bool close = SquaredDistanceToTarget(*owner) <= fDistance * fDistance;
    owner->bIsMoving = !close;
    bIsAttackRange = close;
}

}  // namespace enemies
