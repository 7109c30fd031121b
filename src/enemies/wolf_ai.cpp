#include "enemies/wolf_ai.h"

#include "core/effect_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/agent_script.h"
#include "enemies/attack_range.h"
#include "enemies/bar_anchor.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/enemy_rush.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/body.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {

void CWolfAI::Describe(engine::Schema<CWolfAI>& schema) {
    schema.Base<CMeleeAI>();
    schema.Field("fBodyAttackSpeed", &CWolfAI::fBodyAttackSpeed);
    schema.Field("fOriginAttackDelay", &CWolfAI::fOriginAttackDelay);
    schema.Field("myAttackPattern", &CWolfAI::myAttackPattern);
    schema.Operation("SetAttackDirection", &CWolfAI::SetAttackDirection);
    schema.Operation("WolfBodyAttack", &CWolfAI::WolfBodyAttack);
    schema.Operation("WolfBodyAttackEnd", &CWolfAI::WolfBodyAttackEnd);
    schema.Operation("AttackColliderOn", &CWolfAI::AttackColliderOn);
    schema.Operation("AttackColliderOff", &CWolfAI::AttackColliderOff);
    schema.Operation("RotateOriginReturn", &CWolfAI::RotateOriginReturn);
}

void CWolfAI::OnCreate() {
    CMeleeAI::OnCreate();
    // The poll keeps the wolf chasing while its delay runs, however close the hero is.
    IsUseAttackDelay = true;
}

void CWolfAI::OnEnable() {
    CMeleeAI::OnEnable();
    if (CEnemyAttackRange* range = enemyAttackRange.Get()) {
        range->StartChkDistance();
    }
}

bool CWolfAI::GetIsAttackDelay() {
    return fCurrentDelay > 0.0f;
}

void CWolfAI::Init() {
    CMeleeAI::Init();
    fCurrentDelay = fOriginAttackDelay;
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackState", static_cast<int>(myAttackPattern));
    }
}

void CWolfAI::DisableInit() {
    CMeleeAI::DisableInit();
    if (engine::Object* art = sprite.Get()) {
        art->SetLocalRotation(0.0f);
    }
    GetObject().SetLocalScale({-1.0f, 1.0f, 1.0f});
    bIsSuperArmor = false;
    // The trail ends itself once the wolf it follows is hidden.
    rushEffect = nullptr;
    fCurrentDelay = fOriginAttackDelay;
    attackDir = glm::vec3(0.0f);
}

void CWolfAI::SetRushVelocity(glm::vec3 velocity) {
    SetBodyVelocity(rb, {velocity.x, velocity.y});
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        SetBodyVelocity(hitBox->myRb, {velocity.x, velocity.y});
    }
}

void CWolfAI::DropRushTrail() {
    if (CEnemyRush* trail = rushEffect.Get()) {
        if (trail->GetObject().ActiveSelf()) {
            core::CEffectManager::Instance(GetWorld()).PushEffect(trail->GetObject(), kRushEffect);
        }
    }
    rushEffect = nullptr;
}

void CWolfAI::OnFrame() {
    if (engine::Object* art = sprite.Get()) {
        art->SetLocalPosition(spriteLocalPoint);
    }
    ChkFlip();
    AgentScript* agent = moveAI.Get();
    if (bIsKnockBack) {
        RotateOriginReturn();
        if (agent != nullptr) {
            agent->StopMove();
        }
        KnockBackSetting();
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
    if (bIsMoving && !bIsAttack) {
        // The delay runs down only while it chases.
        fCurrentDelay -= GetWorld().GetTime().Delta();
        if (agent != nullptr) {
            agent->SetTarget();
        }
        SetAnimatorBool("Attack", false);
        SetAnimatorBool("Move", bIsMoving);
        return;
    }
    if ((bIsAttackRange || bIsAttack) && fCurrentDelay <= 0.0f) {
        bIsMoving = false;
        if (!bIsAttack) {
            if (agent != nullptr) {
                agent->StopMove();
            }
            Attack();
        }
        if (fMoveSpeed <= 0.0f) {
            // Bound: the attack plays on where it stands.
            SetRushVelocity(glm::vec3(0.0f));
        } else if (bIsSuperArmor) {
            // Walls and other bodies may have slowed the rush: it keeps its pace.
            SetRushVelocity(attackDir * fBodyAttackSpeed);
        }
    }
}

void CWolfAI::Attack() {
    CMeleeAI::Attack();
    AnchorBarRight(barPoint.Get());
}

void CWolfAI::RotateToPlayer() {
    CMeleeAI::RotateToPlayer();
    SetAttackDirection();
}

void CWolfAI::SetAttackDirection() {
    attackDir = CEnemyPatternManager::Instance(GetWorld()).GetTargetDir(GetObject().Position());
    attackDir.z = 0.0f;
}

void CWolfAI::WolfBodyAttack() {
    if (bIsKnockBack) {
        return;
    }
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_CHARGE01, 1.0f);
    bIsSuperArmor = true;
    if (fMoveSpeed > 0.0f) {
        SetRushVelocity(attackDir * fBodyAttackSpeed);
    }
    // A trail still held from a rush that was never closed goes back first.
    DropRushTrail();
    engine::Object* trail = core::CEffectManager::Instance(GetWorld()).GetEffect(kRushEffect, GetObject().Position());
    if (auto* rush = trail != nullptr ? trail->Get<CEnemyRush>() : nullptr) {
        rushEffect = rush;
        rush->Set(&GetObject(), {attackDir.x, attackDir.y}, kRushTrailSeconds, kRushTrailScale);
    }
}

void CWolfAI::WolfBodyAttackEnd() {
    bIsSuperArmor = false;
    SetRushVelocity(glm::vec3(0.0f));
    DropRushTrail();
}

void CWolfAI::EndAttackState() {
    CMeleeAI::AttackEnd();
    const AgentScript* agent = moveAI.Get();
    const engine::NavAgent* nav = agent != nullptr ? agent->agent.Get() : nullptr;
    if (nav != nullptr && nav->Enabled()) {
        bIsFlip = nav->DesiredVelocity().x < 0.0f;
        Face(bIsFlip);
    }
    if (engine::Object* art = sprite.Get()) {
        art->SetLocalRotation(0.0f);
    }
    CMeleeAI::AttackColliderOff();
    RotateOriginReturn();
}

void CWolfAI::AttackEnd() {
    EndAttackState();
    fCurrentDelay = fOriginAttackDelay;
}

void CWolfAI::KnockBackSetting() {
    EndAttackState();
}

void CWolfAI::RotateOriginReturn() {
    attackDir = glm::vec3(0.0f);
}

void CWolfAI::Knockback(float power, glm::vec2 knockDir, float timer) {
    CMeleeAI::Knockback(power, knockDir, timer);
    if (!bIsSuperArmor && rushEffect) {
        DropRushTrail();
    }
}

void CWolfAI::SetStun(bool isStun) {
    if (!bIsStunImmune) {
        // A stun, and its end, stop the rush where it is and end the attack.
        SetRushVelocity(glm::vec3(0.0f));
        DropRushTrail();
        bIsSuperArmor = false;
        AttackEnd();
    }
    CMeleeAI::SetStun(isStun);
}

}  // namespace enemies
