/*
 * Drives ranged enemies through a loop of wandering, attacking and chasing, decided anew each
 * frame in Step. bIsMoving and bIsAttack tell walking from striking, bIsRandomMove tells wandering
 * from the time after an attack starts, and an enabled navigation agent means a chase. Wander and
 * chase count down the same fCurrentDelay; RandomMove turns a spent delay into an attack, and
 * AttackEnd must be called to get the enemy walking again. Knockback and stun come before all of
 * this.
 */
#include "enemies/marks_ai.h"

#include <cmath>

#include "enemies/agent_script.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/enemy_sight.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {
namespace {

constexpr const char* kRangeChild = "RangeCollider";
constexpr const char* kAttackPivot = "AttackPivot";

// Divides by the length in x and y, which must not both be zero. (1, 1, 0) has length 1.414 and
// becomes about (0.707, 0.707, 0), so a diagonal wander is no faster than a straight one.
glm::vec3 Normalised(glm::vec3 v) {
    return v / std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

void CMarksEnemyAI::Describe(engine::Schema<CMarksEnemyAI>& schema) {
    schema.Base<CBaseEnemyAI>();
    schema.Field("fOriginAttackDelay", &CMarksEnemyAI::fOriginAttackDelay);
    schema.Field("fOriginKnockbackTimer", &CMarksEnemyAI::fOriginKnockbackTimer);
}

CEnemySight* CMarksEnemyAI::GetEnemySight() const {
    return enemySight.Get();
}

void CMarksEnemyAI::Knockback(float power, glm::vec2 knockDir, float timer) {
    CBaseEnemyAI::Knockback(power, knockDir, timer);
    ApplyKnockback(power, knockDir, timer, rb, fCurrentKnockbackTimer);
}

// Ends only the push. The stagger runs on its own timer and ends in CountStagger.
void CMarksEnemyAI::KnockbackForceEnd() {
    SetBodyVelocity(rb, {0, 0});
}

void CMarksEnemyAI::FindParts() {
    engine::Object& self = GetObject();
    if (!tr) {
        tr = &self;
    }
    if (!trRange) {
        trRange = self.Find(kRangeChild);
    }
    // Searched below trRange, so it has to come after it. An enemy left without a sight never
    // counts as having seen its target, and Step then only idles.
    if (!enemySight) {
        if (engine::Object* range = trRange.Get()) {
            enemySight = range->GetInChildren<CEnemySight>(true);
        }
    }
    if (!animator) {
        animator = self.Get<engine::Animator>();
    }
    if (!rb) {
        rb = self.Get<engine::Body>();
    }
    if (!sprite) {
        if (auto* renderer = self.GetInChildren<engine::SpriteRenderer>(true)) {
            sprite = &renderer->GetObject();
        }
    }
}

void CMarksMoveAI::Describe(engine::Schema<CMarksMoveAI>& schema) {
    schema.Base<CMarksEnemyAI>();
    schema.Field("fMoveRayDistance", &CMarksMoveAI::fMoveRayDistance);
    schema.Operation("AttackEnd", &CMarksMoveAI::AttackEnd);
}

void CMarksMoveAI::Init() {
    CMarksEnemyAI::Init();
    FindParts();
    if (rayDirList.empty()) {
        SetRayList();
    }
    if (!attackPivot) {
        attackPivot = GetObject().Find(kAttackPivot);
    }
    if (!moveAI) {
        moveAI = GetObject().Get<AgentScript>();
    }
    if (AgentScript* agent = moveAI.Get()) {
        agent->Init();
    }
    if (CEnemySight* sight = enemySight.Get()) {
        sight->myAi = this;
        sight->Init();
    }
    // Starts with the full delay, so the first attack comes only after that much wandering or
    // chasing.
    fCurrentKnockbackTimer = fOriginKnockbackTimer;
    fCurrentDelay = fOriginAttackDelay;
}

void CMarksMoveAI::SetAgentSpeed(float speed) {
    if (!moveAI) {
        moveAI = GetObject().Get<AgentScript>();
    }
    if (AgentScript* agent = moveAI.Get()) {
        agent->SetSpeed(speed);
    }
}

void CMarksMoveAI::SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                           int powerUpCount) {
    // The base goes first, so that the agent is given fMoveSpeed as the base leaves it.
    CMarksEnemyAI::SetStat(fBasePercent, fPercentAmount, fAtkPercent, fBaseAtkPercent, powerUpCount);
    SetAgentSpeed(fMoveSpeed);
}

void CMarksMoveAI::SetSpeed(float speed, bool bIsBind) {
    CMarksEnemyAI::SetSpeed(speed, bIsBind);
    SetAgentSpeed(speed);
}

void CMarksMoveAI::SetOriginSpeed() {
    CMarksEnemyAI::SetOriginSpeed();
    SetAgentSpeed(fOriginMoveSpeed);
}

void CMarksMoveAI::DisableInit() {
    CMarksEnemyAI::DisableInit();
    SetAnimatorBool("Attack", false);
    SetAnimatorBool("Move", false);
    SetAnimatorBool("Knockback", false);
    currentAttackLine = glm::vec3(0.0f);
    fCurrentKnockbackTimer = fOriginKnockbackTimer;
    bIsKnockBack = false;
    // Step reads an enabled agent as a chase, so it is switched off here for the next life to
    // begin with wandering.
    if (AgentScript* agent = moveAI.Get()) {
        if (engine::NavAgent* nav = agent->Agent()) {
            nav->SetEnabled(false);
        }
    }
    SetBodyVelocity(rb, {0, 0});
    bIsRandomMove = true;
}

bool CMarksMoveAI::AgentEnabled() {
    AgentScript* agent = moveAI.Get();
    engine::NavAgent* nav = agent != nullptr ? agent->Agent() : nullptr;
    return nav != nullptr && nav->Enabled();
}

void CMarksMoveAI::StopMove() {
    if (AgentScript* agent = moveAI.Get()) {
        agent->StopMove();
    }
}

bool CMarksMoveAI::HasSeenTarget() const {
    const CEnemySight* sight = enemySight.Get();
    return sight != nullptr && sight->IsInSight();
}

// With 0.25 s of stagger and frames of 0.1 s, the timer goes to 0.15 and 0.05 (held), then to
// -0.05: that call clears the flag and returns false, so the enemy acts again in the same frame.
bool CMarksEnemyAI::CountStagger(float seconds) {
    if (!bIsKnockBack) {
        fCurrentKnockbackTimer = fOriginKnockbackTimer;
        return false;
    }
    fCurrentKnockbackTimer -= seconds;
    if (fCurrentKnockbackTimer > 0.0f) {
        return true;
    }
    bIsKnockBack = false;
    SetAnimatorBool("Knockback", false);
    return false;
}

void CMarksMoveAI::OnFrame() {
    Step();
}

void CMarksMoveAI::Step() {
    if (!HasSeenTarget()) {
        if (randomDirection.x <= kUnchosen) {
            SetMoveDirection();
        }
        Idle();
        return;
    }
    // Has to precede CountStagger, which may clear the flag in this very frame. The knockback
    // breaks off a running attack, so the enemy comes out of the stagger walking.
    if (bIsKnockBack) {
        StopMove();
        AttackEnd();
    }
    if (CountStagger(GetWorld().GetTime().Delta())) {
        return;
    }
    // Nothing below runs during a stun, so the attack delay stands still too.
    if (bIsStun) {
        StopMove();
        return;
    }
    // One reading serves the three branches below; later checks ask again, since SetTarget and
    // StopMove may have changed the answer. The sight needs no null check because HasSeenTarget
    // was true.
    const bool chasing = AgentEnabled();
    const CEnemySight* sight = enemySight.Get();
    if (!bIsRandomMove && !chasing && !sight->IsRangeInPlayer()) {
        SetBodyVelocity(rb, {0, 0});
        if (AgentScript* agent = moveAI.Get()) {
            agent->SetTarget();
        }
    } else if (!bIsRandomMove && chasing && sight->IsRangeInPlayer()) {
        StopMove();
    } else if (bIsRandomMove && chasing) {
        StopMove();
    }
    // bIsRandomMove is already false while an attack runs, so the first branch above may just have
    // sent the agent off after a distant target; the enemy must stand still to strike.
    if (bIsAttack && AgentEnabled()) {
        StopMove();
    }
    if (AgentEnabled()) {
        fCurrentDelay -= GetWorld().GetTime().Delta();
        ChkFlipAI();
        // A chase that outlasts the attack delay gives way to the attack: one whose way to the hero is blocked
        // (a pond, a wall) would otherwise hold its fire for as long as he stays out of its ring.
        if (fCurrentDelay <= 0.0f && !bIsAttack) {
            StopMove();
            // The delay stays spent, so once the agent is off RandomMove starts the attack at its
            // next call instead of wandering first.
            bIsRandomMove = true;
        }
    }
    if (bIsMoving && !bIsAttack) {
        if (!AgentEnabled()) {
            RandomMove();
        }
        return;
    }
    // RandomMove still sets "Attack" to false in the frame it starts an attack, so the animation
    // is first asked for here, one frame later.
    if (bIsAttack && !AgentEnabled()) {
        SetAnimatorBool("Attack", true);
    }
}

void CMarksMoveAI::SetRayList() {
    rayDirList = {
        glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), Normalised(glm::vec3(1, 1, 0)),  Normalised(glm::vec3(-1, -1, 0)),
        glm::vec3(0, 1, 0), glm::vec3(0, -1, 0), Normalised(glm::vec3(-1, 1, 0)), Normalised(glm::vec3(1, -1, 0))};
}

void CMarksMoveAI::SetMoveDirection() {
    if (rayDirList.empty()) {
        SetRayList();
    }
    if (rayDirList.empty()) {
        bIsRandomMove = true;
        return;
    }
    const CEnemyPatternManager& targeting = CEnemyPatternManager::Instance(GetWorld());
    auto* physics = GetWorld().Find<engine::PhysicsWorld>();
    const glm::vec3 at = GetObject().Position();
    std::vector<glm::vec3> free;
    for (const glm::vec3& dir : rayDirList) {
        // Without a physics world no probe can be blocked, and all directions count as free.
        const bool blocked = physics != nullptr && physics->Raycast({at.x, at.y}, {dir.x, dir.y}, fMoveRayDistance,
                                                                    targeting.wallLayer | targeting.obstacleLayer);
        if (!blocked) {
            free.push_back(dir);
        }
    }
    if (free.empty()) {
        randomDirection = glm::vec3(0, 1, 0);
    } else {
        randomDirection =
            free[static_cast<std::size_t>(GetWorld().GetRandom().Range(0, static_cast<int>(free.size())))];
    }
    bIsRandomMove = true;
}

// The delay is refilled as the attack starts and does not run during it: with a delay of 2 s and
// an attack of 1 s, attacks start about 3 s apart. A new direction is drawn only then, so the
// wander between two attacks keeps to one line.
void CMarksMoveAI::RandomMove() {
    if (!bIsAttack) {
        bIsRandomMove = true;
        fCurrentDelay -= GetWorld().GetTime().Delta();
        if (fCurrentDelay <= 0.0f) {
            fCurrentDelay = fOriginAttackDelay;
            SetBodyVelocity(rb, {0, 0});
            bIsMoving = false;
            bIsAttack = true;
            SetMoveDirection();
            // Must come after SetMoveDirection, which sets it to true. False lets Step begin a
            // chase after the attack if the target is out of range; if he is in range, the next
            // RandomMove sets it back.
            bIsRandomMove = false;
        } else {
            if (HasSeenTarget() && randomDirection.x <= kUnchosen) {
                SetMoveDirection();
            }
            SetBodyVelocity(rb, glm::vec2(randomDirection) * fMoveSpeed);
        }
    }
    ChkFlip();
    SetAnimatorBool("Attack", false);
    SetAnimatorBool("Move", bIsMoving);
}

void CMarksMoveAI::AttackEnd() {
    bIsMoving = true;
    bIsAttack = false;
    SetAnimatorBool("Attack", false);
}

// Facing is the heading compared with the art: walking left with art drawn facing left gives
// FaceLeft(false), the picture as drawn. No agent, or no sideways speed, counts as heading right.
void CMarksMoveAI::ChkFlipAI() {
    if (bIsAttack || bIsKnockBack) {
        return;
    }
    AgentScript* agent = moveAI.Get();
    const engine::NavAgent* nav = agent != nullptr ? agent->Agent() : nullptr;
    bIsFlip = nav != nullptr && nav->DesiredVelocity().x < 0.0f;
    FaceLeft(bIsFlip != bArtFacesLeft);
}

// Keeps the facing during an attack. Straight up or down has x = 0 and is treated like wandering
// left.
void CMarksMoveAI::ChkFlip() {
    if (bIsAttack) {
        return;
    }
    // Wandering right shows a negative scale: this art is drawn facing left.
    FaceLeft(randomDirection.x > 0.0f);
}

}  // namespace enemies
