/*
 * Runs the wolf's phantom on the shared WolfStep, with two moves of its own that the clips call.
 * The lunge aims with attackDir and drives the root and the hit box together. The dash is chosen
 * by MovePosition, which probes around the phantom for a free line, keeps it in currentAttackLine
 * and starts the Dash routine. Both moves write the root body's velocity, so each has its own
 * closing call that sets it back to zero. A stagger or stun cuts the dash short from OnFrame.
 */
#include "enemies/wolf_avatar.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "core/kdefine.h"
#include "core/motion_trail.h"
#include "enemies/agent_script.h"
#include "enemies/attack_range.h"
#include "enemies/bar_anchor.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/wolf_ai.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {
namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace

// Turns counter-clockwise in the x-y plane and keeps the planar length: (1, 0) by 90 degrees
// becomes (0, 1). Any z is dropped.
glm::vec3 TurnedBy(glm::vec3 dir, float degrees) {
    const float c = std::cos(degrees * kRadiansPerDegree);
    const float s = std::sin(degrees * kRadiansPerDegree);
    return {dir.x * c - dir.y * s, dir.x * s + dir.y * c, 0.0f};
}

void CWolfAvatar::Describe(engine::Schema<CWolfAvatar>& schema) {
    schema.Base<CMeleeAI>();
    schema.Field("fBodyAttackSpeed", &CWolfAvatar::fBodyAttackSpeed);
    schema.Field("fOriginAttackDelay", &CWolfAvatar::fOriginAttackDelay);
    schema.Operation("SetAttackDirection", &CWolfAvatar::SetAttackDirection);
    schema.Operation("RotateOriginReturn", &CWolfAvatar::RotateOriginReturn);
    schema.Operation("WolfBodyAttack", &CWolfAvatar::WolfBodyAttack);
    schema.Operation("WolfBodyAttackEnd", &CWolfAvatar::WolfBodyAttackEnd);
    schema.Operation("AttackColliderOn", &CWolfAvatar::AttackColliderOn);
    schema.Operation("AttackColliderOff", &CWolfAvatar::AttackColliderOff);
    schema.Operation("MovePosition", &CWolfAvatar::MovePosition);
    schema.Operation("EndMoveAvatar", &CWolfAvatar::EndMoveAvatar);
}

void CWolfAvatar::OnCreate() {
    CMeleeAI::OnCreate();
    IsUseAttackDelay = true;
}

void CWolfAvatar::OnEnable() {
    CMeleeAI::OnEnable();
    if (CEnemyAttackRange* range = enemyAttackRange.Get()) {
        range->StartChkDistance();
    }
}

bool CWolfAvatar::GetIsAttackDelay() {
    return fCurrentDelay > 0.0f;
}

// The afterimage component sits on the sprite and is looked up at each Init. It is enabled here
// but stays idle until Dash raises bIsMotionTrailStart.
void CWolfAvatar::Init() {
    CMeleeAI::Init();
    if (engine::Object* art = sprite.Get()) {
        trail = art->Get<core::CMotionTrail>();
    }
    if (core::CMotionTrail* afterimages = trail.Get()) {
        afterimages->createPoint = sprite.Get();
        afterimages->bIsMotionTrailStart = false;
        afterimages->SetEnabled(true);
    }
    fCurrentDelay = fOriginAttackDelay;
}

void CWolfAvatar::DisableInit() {
    CMeleeAI::DisableInit();
    // A phantom put away in mid-dash would otherwise keep its routine and its velocity.
    StopDash();
    if (engine::Object* art = sprite.Get()) {
        art->SetLocalRotation(0.0f);
    }
    GetObject().SetLocalScale({-1.0f, 1.0f, 1.0f});
    fCurrentDelay = fOriginAttackDelay;
    currentAttackLine = glm::vec3(0.0f);
    attackDir = glm::vec3(0.0f);
    if (core::CMotionTrail* afterimages = trail.Get()) {
        afterimages->bIsMotionTrailStart = false;
        afterimages->SetEnabled(false);
    }
    SetAnimatorBool("Avatar", false);
}

void CWolfAvatar::OnFrame() {
    // The IsRunning test makes this happen once per dash. Without it, EndMoveAvatar would zero the
    // body's velocity on every frame of the stagger or stun.
    if ((bIsKnockBack || bIsStun) && IsRunning(dashRoutine)) {
        // The dash's clip is left for the stagger or the dizziness and never ends it: it ends here.
        EndMoveAvatar();
    }
    // It sets no velocity of its own while it attacks: its lunge and dash do.
    WolfStep(*this, [this] {
        RotateOriginReturn();
        // This runs on each frame of the stagger and refills the delay each time, so the phantom
        // comes out with its full delay ahead, whereas the wolf keeps what it had.
        AttackEnd();
    });
}

void CWolfAvatar::Attack() {
    CMeleeAI::Attack();
    AnchorBarRight(barPoint.Get());
}

void CWolfAvatar::AttackEnd() {
    CMeleeAI::AttackEnd();
    // Passing false turns it by its agent's desired velocity even while the agent is disabled.
    FaceWhereItWalks(*this, false);
    if (engine::Object* art = sprite.Get()) {
        art->SetLocalRotation(0.0f);
    }
    CMeleeAI::AttackColliderOff();
    RotateOriginReturn();
    fCurrentDelay = fOriginAttackDelay;
}

void CWolfAvatar::RotateToPlayer() {
    CMeleeAI::RotateToPlayer();
    SetAttackDirection();
}

// As the lunge multiplies this direction by its speed, it has to be taken before WolfBodyAttack;
// RotateToPlayer does so as part of the turn.
void CWolfAvatar::SetAttackDirection() {
    attackDir = CEnemyPatternManager::Instance(GetWorld()).GetTargetDir(GetObject().Position());
    attackDir.z = 0.0f;
}

void CWolfAvatar::RotateOriginReturn() {
    attackDir = glm::vec3(0.0f);
}

void CWolfAvatar::SetLungeVelocity(glm::vec3 velocity) {
    SetBodyVelocity(rb, {velocity.x, velocity.y});
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        SetBodyVelocity(hitBox->myRb, {velocity.x, velocity.y});
    }
}

// Opens the hit box itself and sets the speed once. Unlike the wolf's rush, no frame code renews
// that speed.
void CWolfAvatar::WolfBodyAttack() {
    CMeleeAI::AttackColliderOn();
    SetLungeVelocity(attackDir * fBodyAttackSpeed);
}

// Only the movement stops here; the hit box stays open until AttackColliderOff or AttackEnd closes
// it.
void CWolfAvatar::WolfBodyAttackEnd() {
    SetLungeVelocity(glm::vec3(0.0f));
}

// Casts one ray of kProbeLength from the root and looks only at walls, obstacles and water. With
// no physics world every direction counts as free.
bool CWolfAvatar::Blocked(glm::vec3 dir) {
    auto* physics = GetWorld().Find<engine::PhysicsWorld>();
    if (physics == nullptr) {
        return false;
    }
    const engine::LayerTable& layers = GetWorld().Layers();
    engine::LayerMask mask = 0;
    for (const char* layer : {core::KDefine::LAYER_WALL, core::KDefine::LAYER_OBSTACLE, core::KDefine::LAYER_WATER}) {
        mask |= engine::LayerTable::Bit(layers.Find(layer));
    }
    const glm::vec3 at = GetObject().Position();
    return physics->Raycast({at.x, at.y}, {dir.x, dir.y}, kProbeLength, mask).has_value();
}

// This move does not go through Attack(), so it sets the attack state by hand. With bIsMoving
// still set and bIsAttack clear, WolfStep would send the agent after its target again and switch
// "Attack" off on the next frame.
void CWolfAvatar::MovePosition() {
    bIsMoving = false;
    if (AgentScript* agent = moveAI.Get()) {
        agent->StopMove();
    }
    bIsAttack = true;
    SetAnimatorBool("Move", false);
    SetAnimatorBool("Avatar", true);
    SetAnimatorBool("Attack", true);

    // The first probe is already one kProbeTurn away from the target, and each blocked one adds
    // another turn: the third lies 3 * kProbeTurn degrees round. At most kProbes rays are cast,
    // and the first free line wins.
    currentAttackLine =
        TurnedBy(CEnemyPatternManager::Instance(GetWorld()).GetTargetDir(GetObject().Position()), kProbeTurn);
    bool blocked = Blocked(currentAttackLine);
    for (int turn = 1; blocked && turn < kProbes; ++turn) {
        currentAttackLine = TurnedBy(currentAttackLine, kProbeTurn);
        const float length = glm::length(currentAttackLine);
        // Scaling back to length one keeps rounding from building up over the turns, as the line's
        // length sets the dash's speed. A zero direction is left alone rather than divided by
        // zero.
        if (length > 0.0f) {
            currentAttackLine /= length;
        }
        blocked = Blocked(currentAttackLine);
    }
    if (blocked) {
        // Hemmed in on every side: no dash, the attack ends here.
        SetAnimatorBool("Avatar", false);
        currentAttackLine = glm::vec3(0.0f);
        AttackEnd();
        return;
    }
    // It looks the way it dashes, so that it never runs off backwards.
    if (currentAttackLine.x != 0.0f) {
        bIsFlip = currentAttackLine.x < 0.0f;
        Face(bIsFlip);
    }
    // An older dash must stop first: when it ran out, its StopDash would stop the new routine,
    // since dashRoutine would by then name that one.
    StopRoutine(dashRoutine);
    dashRoutine = StartRoutine(Dash());
}

engine::Routine CWolfAvatar::Dash() {
    if (core::CMotionTrail* afterimages = trail.Get()) {
        afterimages->bIsMotionTrailStart = true;
    }
    // Carried by its velocity rather than moved frame by frame: physics steps at its own rate, and a move
    // asked for twice between two steps would lose the first, so the dash would fall short of its pace.
    double elapsed = 0.0;
    // The time is checked once per frame, so the dash can last up to a frame longer than
    // kDashSeconds.
    while (elapsed < kDashSeconds) {
        SetBodyVelocity(rb, glm::vec2(currentAttackLine.x, currentAttackLine.y) * kDashSpeed);
        co_await engine::NextFrame{};
        elapsed += GetWorld().GetTime().Delta();
    }
    // This stops the routine that is running it, so it has to stay the last statement. The
    // animator's "Avatar" flag remains set until EndMoveAvatar.
    StopDash();
}

// Also called with no dash under way, as from DisableInit. Clearing the handle is what makes the
// IsRunning test in OnFrame fail afterwards.
void CWolfAvatar::StopDash() {
    StopRoutine(dashRoutine);
    dashRoutine = {};
    SetBodyVelocity(rb, {0.0f, 0.0f});
    if (core::CMotionTrail* afterimages = trail.Get()) {
        afterimages->bIsMotionTrailStart = false;
    }
}

// Ends the dash but not the attack: the delay, the hit box and the facing wait for AttackEnd.
void CWolfAvatar::EndMoveAvatar() {
    StopDash();
    SetAnimatorBool("Avatar", false);
}

}  // namespace enemies
