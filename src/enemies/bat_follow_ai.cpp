/*
 * Steers a flying chaser that aims past its target and hurts by touch. Each frame pins the sprite,
 * updates the facing, then lets knockback, stun or standing still end the step early; only a
 * moving bat reaches the countdown that picks a new aim point. The touch collider's repeat delay
 * is shared by start, stun and shutdown, which stop it before any restart.
 */
#include "enemies/bat_follow_ai.h"

#include <glm/geometric.hpp>

#include "enemies/agent_script.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_pattern_manager.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {

void CBatFollowAI::Describe(engine::Schema<CBatFollowAI>& schema) {
    schema.Base<CMeleeAI>();
    schema.Field("fRetargetTime", &CBatFollowAI::fRetargetTime);
    schema.Operation("AttackOn", &CBatFollowAI::AttackOn);
    schema.Operation("AttackOff", &CBatFollowAI::AttackOff);
}

void CBatFollowAI::OnEnable() {
    CMeleeAI::OnEnable();
    // The countdown starts full, so the first new aim comes one whole interval into the chase. An
    // interval of 0 or less would never pass the check in OnFrame, and the bat would never aim
    // again.
    fCurrentRetargetTime = fRetargetTime;
}

void CBatFollowAI::Init() {
    CMeleeAI::Init();
    bIsAttack = false;
    bIsAttackRange = false;
    if (auto* touch = dynamic_cast<CEnemyBodyAttackCollider*>(myAttackCollider.Get())) {
        // A whole delay from the start of every life, however the last one ended.
        touch->StopChkDelay();
        touch->StartChkDelay();
    }
}

void CBatFollowAI::DisableInit() {
    CMeleeAI::DisableInit();
    if (auto* touch = dynamic_cast<CEnemyBodyAttackCollider*>(myAttackCollider.Get())) {
        touch->StopChkDelay();
    }
    fCurrentRetargetTime = 0.0f;
}

void CBatFollowAI::SetStun(bool isStun) {
    CMeleeAI::SetStun(isStun);
    if (auto* touch = dynamic_cast<CEnemyBodyAttackCollider*>(myAttackCollider.Get())) {
        touch->StopChkDelay();
        // Tests the flag as the base left it, not the argument, since a stun can be refused.
        if (!bIsStun) {
            touch->StartChkDelay();
        }
    }
}

void CBatFollowAI::ChkFlip() {
    if (bIsAttack || bIsKnockBack) {
        return;
    }
    const AgentScript* agent = moveAI.Get();
    const engine::NavAgent* nav = agent != nullptr ? agent->agent.Get() : nullptr;
    const float vx = nav != nullptr ? nav->DesiredVelocity().x : 0.0f;
    // Drawn facing left: flying right shows it mirrored.
    bIsFlip = vx > 0.0f;
    // FaceLeft(true) only makes the x scale negative, which turns this left-facing art to the
    // right. With no sideways speed the bat faces left.
    FaceLeft(bIsFlip);
}

void CBatFollowAI::OnFrame() {
    if (engine::Object* art = sprite.Get()) {
        art->SetLocalPosition(spriteLocalPoint);
    }
    ChkFlip();
    AgentScript* agent = moveAI.Get();
    // Knockback comes before stun so that its timer still runs down on a stunned bat.
    if (bIsKnockBack) {
        if (agent != nullptr) {
            agent->StopMove();
        }
        fCurrentKnockbackTimer -= GetWorld().GetTime().Delta();
        if (fCurrentKnockbackTimer <= 0.0f) {
            bIsKnockBack = false;
            SetAnimatorBool("Knockback", false);
        }
        return;
    }
    if (bIsStun) {
        if (agent != nullptr) {
            agent->StopMove();
        }
        return;
    }
    if (!bIsMoving) {
        return;
    }
    if (fCurrentRetargetTime > 0.0f) {
        fCurrentRetargetTime -= GetWorld().GetTime().Delta();
        if (fCurrentRetargetTime <= 0.0f) {
            // The overrun is dropped: with 0.1 s frames, 0.167 falls to 0.067, then -0.033, so a
            // new aim comes every 0.2 s.
            fCurrentRetargetTime = fRetargetTime;
            Retarget();
        }
    }
    SetAnimatorBool("Move", bIsMoving);
}

void CBatFollowAI::Retarget() {
    AgentScript* agent = moveAI.Get();
    const engine::Object* target = CEnemyPatternManager::Instance(GetWorld()).Target();
    if (agent == nullptr || target == nullptr) {
        return;
    }
    const glm::vec3 own = GetObject().Position();
    const glm::vec2 toward{target->Position().x - own.x, target->Position().y - own.y};
    const float length = glm::length(toward);
    // With the target 3 right and 4 up, the length is 5 and the offset (0.78, 1.04). Standing
    // exactly on the target gives no offset instead of a division by zero.
    agent->SetOffset(length > 0.0f ? toward / length * kOvershoot : glm::vec2(0.0f));
    agent->SetTarget();
}

}  // namespace enemies
