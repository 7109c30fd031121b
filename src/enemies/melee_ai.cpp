/*
 * Drives a walking enemy that closes in through its navigation agent and strikes once
 * bIsAttackRange is set. Init fills the handles the other methods work with; a missing agent, hit
 * box or bar point is skipped. MeleeStep turns the shared flags into one course of action per
 * frame: Attack raises bIsAttack, and AttackEnd lowers it together with bIsAttackRange, which lets
 * the chase resume. DisableInit clears the range and knockback flags, stops the distance poll and
 * shuts the hit box, so a reused enemy does not carry them into its next life.
 */
#include "enemies/melee_ai.h"

#include "enemies/agent_script.h"
#include "enemies/attack_range.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/enemy_sight.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {
namespace {

// Init looks these names up under the enemy's root. Without "RangeCollider" no sight or attack
// range is searched for; without "Figure" the first sprite renderer is used instead.
constexpr const char* kRangeChild = "RangeCollider";
constexpr const char* kBarPoint = "BarPoint";
constexpr const char* kFigure = "Figure";

}  // namespace

// All three operations are virtual, so a call through these pointers reaches a derived brain's
// override, such as CMeleeLamiaAI::AttackEnd, without registering it again.
void CMeleeAI::Describe(engine::Schema<CMeleeAI>& schema) {
    schema.Base<CBaseEnemyAI>();
    schema.Operation("Attack", &CMeleeAI::Attack);
    schema.Operation("AttackEnd", &CMeleeAI::AttackEnd);
    schema.Operation("RotateToPlayer", &CMeleeAI::RotateToPlayer);
}

CEnemySight* CMeleeAI::GetEnemySight() const {
    return enemySight.Get();
}

void CMeleeAI::Knockback(float power, glm::vec2 knockDir, float timer) {
    CBaseEnemyAI::Knockback(power, knockDir, timer);
    ApplyKnockback(power, knockDir, timer, rb, fCurrentKnockbackTimer);
}

void CMeleeAI::KnockbackForceEnd() {
    SetBodyVelocity(rb, {0, 0});
}

// Only empty handles are filled, so a derived class may set one before calling this, and a
// repeated Init keeps what it found.
void CMeleeAI::Init() {
    CBaseEnemyAI::Init();
    engine::Object& self = GetObject();
    if (!tr) {
        tr = &self;
    }
    if (!trRange) {
        trRange = self.Find(kRangeChild);
    }
    if (engine::Object* range = trRange.Get()) {
        if (!enemySight) {
            enemySight = range->GetInChildren<CEnemySight>(true);
        }
        if (!enemyAttackRange) {
            enemyAttackRange = range->GetInChildren<CEnemyAttackRange>(true);
        }
    }
    if (!animator) {
        animator = self.Get<engine::Animator>();
    }
    MoveAI();
    if (!sprite) {
        // A cut-out figure is moved as a whole by its clips; a plain enemy is its first drawing.
        if (engine::Object* figure = self.Find(kFigure)) {
            sprite = figure;
        } else if (auto* renderer = self.GetInChildren<engine::SpriteRenderer>(true)) {
            sprite = &renderer->GetObject();
        }
    }
    // The rest place is taken once, from the template: later lives may begin with the art where a clip
    // left it.
    if (!bSpriteAnchored) {
        if (const engine::Object* art = sprite.Get()) {
            spriteLocalPoint = art->LocalPosition();
            bSpriteAnchored = true;
        }
    }
    if (!barPoint) {
        barPoint = self.Find(kBarPoint);
    }
    if (!rb) {
        rb = self.Get<engine::Body>();
    }
    if (!myAttackCollider) {
        myAttackCollider = self.GetInChildren<CEnemyAttackCollider>(true);
    }
    if (AgentScript* agent = moveAI.Get()) {
        agent->Init();
    }
    if (CEnemyAttackRange* range = enemyAttackRange.Get()) {
        range->myAI = this;
    }
    // The sight gets its link back to this brain before its own Init runs.
    if (CEnemySight* sight = enemySight.Get()) {
        sight->myAi = this;
        sight->Init();
    }
}

AgentScript* CMeleeAI::MoveAI() {
    if (!moveAI) {
        moveAI = GetObject().Get<AgentScript>();
    }
    return moveAI.Get();
}

// Goes through MoveAI, which finds the agent on demand, so a speed can be set before Init has run.
void CMeleeAI::SetAgentSpeed(float speed) {
    if (AgentScript* agent = MoveAI()) {
        agent->SetSpeed(speed);
    }
}

void CMeleeAI::SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                       int powerUpCount) {
    CBaseEnemyAI::SetStat(fBasePercent, fPercentAmount, fAtkPercent, fBaseAtkPercent, powerUpCount);
    // nAtk and fMoveSpeed are read after the base call, so the hit box and the agent get the
    // values it leaves behind.
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        hitBox->nAttackStat = nAtk;
    }
    SetAgentSpeed(fMoveSpeed);
}

void CMeleeAI::DisableInit() {
    CBaseEnemyAI::DisableInit();
    if (AgentScript* agent = MoveAI()) {
        if (engine::NavAgent* nav = agent->Agent()) {
            nav->SetEnabled(false);
        }
    }
    bIsAttackRange = false;
    if (CEnemyAttackRange* range = enemyAttackRange.Get()) {
        range->StopChkDistance();
    }
    SetAnimatorBool("Move", bIsMoving);
    SetAnimatorBool("Attack", bIsAttack);
    bIsKnockBack = false;
    fCurrentKnockbackTimer = 0;
    // An enemy hidden in the middle of a swing must not come out of its pool with its hit box open.
    AttackColliderOff();
}

void CMeleeAI::AttackColliderOn() {
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        hitBox->AttackOn();
    }
}

void CMeleeAI::AttackColliderOff() {
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        hitBox->AttackOff();
    }
}

void CMeleeAI::KeepBarPointRight() {
    if (engine::Object* point = barPoint.Get()) {
        glm::vec3 local = point->LocalPosition();
        if (local.x < 0.0f) {
            local.x = -local.x;
            point->SetLocalPosition(local);
        }
    }
}

void CMeleeAI::SetSpeed(float speed, bool bIsBind) {
    CBaseEnemyAI::SetSpeed(speed, bIsBind);
    SetAgentSpeed(speed);
}

void CMeleeAI::SetOriginSpeed() {
    CBaseEnemyAI::SetOriginSpeed();
    SetAgentSpeed(fOriginMoveSpeed);
}

void CMeleeAI::SetStun(bool isStun) {
    CBaseEnemyAI::SetStun(isStun);
    AttackColliderOff();
}

// Facing is frozen during a strike or a stagger. A horizontal velocity of exactly 0 keeps the last
// facing, so an enemy walking straight up or down does not flick round.
void CMeleeAI::ChkFlip() {
    if (bIsAttack || bIsKnockBack) {
        return;
    }
    const AgentScript* agent = moveAI.Get();
    const engine::NavAgent* nav = agent != nullptr ? agent->agent.Get() : nullptr;
    if (nav == nullptr) {
        return;
    }
    const float vx = nav->DesiredVelocity().x;
    if (vx != 0.0f) {
        bIsFlip = vx < 0.0f;
        Face(bIsFlip);
    }
}

// Art drawn looking left needs no mirroring to face left: left = true with bArtFacesLeft = true
// passes false on, while left = false passes true.
void CMeleeAI::Face(bool left) {
    // A drawing that looks left is mirrored to look right.
    FaceLeft(left != bArtFacesLeft);
}

void CMeleeAI::Attack() {
    bIsAttack = true;
    SetAnimatorBool("Move", bIsMoving);
    SetAnimatorBool("Attack", true);
}

void CMeleeAI::AttackEnd() {
    bIsAttack = false;
    SetAnimatorBool("Attack", false);
    bIsAttackRange = false;
}

// With the enemy at x 5 and the target at x 3 the difference is 2, so it faces left; at equal x it
// faces right. Without a target the facing stays as it was.
void CMeleeAI::RotateToPlayer() {
    const engine::Object* target = CEnemyPatternManager::Instance(GetWorld()).Target();
    if (target == nullptr) {
        return;
    }
    bIsFlip = GetObject().Position().x - target->Position().x > 0.0f;
    Face(bIsFlip);
}

// The checks run by priority: stagger, stun, strike, chase. Each of the first three returns while
// it holds, so a later one cannot move the enemy or start an attack.
void CMeleeAI::MeleeStep(bool countsKnockback) {
    if (engine::Object* art = sprite.Get()) {
        art->SetLocalPosition(spriteLocalPoint);
    }
    ChkFlip();
    AgentScript* agent = moveAI.Get();
    if (countsKnockback && bIsKnockBack) {
        if (agent != nullptr) {
            agent->StopMove();
        }
        AttackEnd();
        // A timer of 0.5 with frames of 0.2 goes to 0.3, 0.1 and -0.1: the third frame ends the
        // stagger and goes on to the checks below in the same frame.
        fCurrentKnockbackTimer -= GetWorld().GetTime().Delta();
        if (fCurrentKnockbackTimer > 0.0f) {
            return;
        }
        bIsKnockBack = false;
        SetAnimatorBool("Knockback", false);
    }
    if (bIsStun) {
        if (agent != nullptr) {
            agent->StopMove();
        }
        return;
    }
    if (bIsAttackRange) {
        bIsMoving = false;
        // While bIsAttack is still up the strike is not started again, even if the poll keeps
        // reporting the target as close.
        if (!bIsAttack) {
            if (agent != nullptr) {
                agent->StopMove();
            }
            Attack();
        }
        return;
    }
    if (bIsMoving && !bIsAttack) {
        GetObject().SetLocalRotation(0.0f);
        if (agent != nullptr) {
            agent->SetTarget();
        }
        SetAnimatorBool("Attack", false);
        SetAnimatorBool("Move", bIsMoving);
    }
    if (bIsAttack) {
        bIsMoving = false;
    }
}

}  // namespace enemies
