/*
 * Each frame goes through WolfStep, which settles stagger and stun first, then the chase, and only
 * then starts an attack or keeps it on. From there the attack clip moves things along through the
 * operations registered in Describe: aim, charge, close. attackDir carries the aim between those
 * calls, bIsSuperArmor marks that a rush is on, and fCurrentDelay holds back the next attack. A
 * rush that ends or is cut gives its trail back through DropRushTrail. WolfStep and
 * FaceWhereItWalks take any CMeleeAI, and CWolfAvatar runs on them too.
 */
#include "enemies/wolf_ai.h"

#include <functional>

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

// Zero exactly counts as over, the same test as in WolfStep; the two must agree.
bool CWolfAI::GetIsAttackDelay() {
    return fCurrentDelay > 0.0f;
}

// A new life starts with the full delay, so the wolf chases that long before its first attack.
// "AttackState" gets the enum's own number: E_TWOBOUNCE hands over 2.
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

// The hit box has a body of its own, so both bodies get the same velocity in one call; set one
// alone and they no longer move together.
void CWolfAI::SetRushVelocity(glm::vec3 velocity) {
    SetBodyVelocity(rb, {velocity.x, velocity.y});
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        SetBodyVelocity(hitBox->myRb, {velocity.x, velocity.y});
    }
}

// Only a trail that is still active goes back to the effect manager. The handle is cleared either
// way, so a second call in a row does nothing.
void CWolfAI::DropRushTrail() {
    if (CEnemyRush* trail = rushEffect.Get()) {
        if (trail->GetObject().ActiveSelf()) {
            core::CEffectManager::Instance(GetWorld()).PushEffect(trail->GetObject(), kRushEffect);
        }
    }
    rushEffect = nullptr;
}

bool WolfStep(CMeleeAI& wolf, const std::function<void()>& staggered) {
    if (engine::Object* art = wolf.sprite.Get()) {
        art->SetLocalPosition(wolf.spriteLocalPoint);
    }
    wolf.ChkFlip();
    AgentScript* agent = wolf.moveAI.Get();
    const float dt = static_cast<float>(wolf.GetWorld().GetTime().Delta());
    // The stagger comes before the stun, so its timer runs down even when both are set. The frame
    // that brings the timer to zero still returns false, and normal behaviour resumes on the next
    // one.
    if (wolf.bIsKnockBack) {
        if (agent != nullptr) {
            agent->StopMove();
        }
        staggered();
        wolf.fCurrentKnockbackTimer -= dt;
        if (wolf.fCurrentKnockbackTimer <= 0.0f) {
            wolf.bIsKnockBack = false;
            wolf.SetAnimatorBool("Knockback", false);
        }
        return false;
    }
    if (wolf.bIsStun) {
        if (agent != nullptr) {
            agent->StopMove();
        }
        return false;
    }
    // While bIsMoving holds, this branch returns even with the hero within reach, so an attack has
    // to wait until bIsMoving is cleared elsewhere.
    if (wolf.bIsMoving && !wolf.bIsAttack) {
        // The delay runs down only while it chases.
        wolf.fCurrentDelay -= dt;
        if (agent != nullptr) {
            agent->SetTarget();
        }
        wolf.SetAnimatorBool("Attack", false);
        wolf.SetAnimatorBool("Move", wolf.bIsMoving);
        return false;
    }
    // In reach with 0.3 s of delay left gives false; in reach at zero or below goes on to attack.
    // A delay above zero returns false even when bIsAttack is set.
    if (!(wolf.bIsAttackRange || wolf.bIsAttack) || wolf.fCurrentDelay > 0.0f) {
        return false;
    }
    wolf.bIsMoving = false;
    if (!wolf.bIsAttack) {
        if (agent != nullptr) {
            agent->StopMove();
        }
        wolf.Attack();
    }
    return true;
}

// Without a nav agent, or with a disabled one when `onlyWhileWalking` is set, the facing stays as
// it was.
void FaceWhereItWalks(CMeleeAI& wolf, bool onlyWhileWalking) {
    const AgentScript* agent = wolf.moveAI.Get();
    const engine::NavAgent* nav = agent != nullptr ? agent->agent.Get() : nullptr;
    if (nav != nullptr && (!onlyWhileWalking || nav->Enabled())) {
        // Standing still (no velocity) counts as facing right.
        wolf.bIsFlip = nav->DesiredVelocity().x < 0.0f;
        wolf.Face(wolf.bIsFlip);
    }
}

void CWolfAI::OnFrame() {
    const bool attacking = WolfStep(*this, [this] {
        RotateOriginReturn();
        KnockBackSetting();
    });
    if (!attacking) {
        return;
    }
    // Attacking without super armour and not bound, as between two rushes, matches neither case:
    // the velocity is then left as WolfBodyAttackEnd set it.
    if (fMoveSpeed <= 0.0f) {
        // Bound: the attack plays on where it stands.
        SetRushVelocity(glm::vec3(0.0f));
    } else if (bIsSuperArmor) {
        // Walls and other bodies may have slowed the rush: it keeps its pace.
        SetRushVelocity(attackDir * fBodyAttackSpeed);
    }
}

void CWolfAI::Attack() {
    CMeleeAI::Attack();
    AnchorBarRight(barPoint.Get());
}

// Turning also takes the aim. attackDir is zero after an attack ends and WolfBodyAttack multiplies
// it by the speed, so a rush without this call first would stand still.
void CWolfAI::RotateToPlayer() {
    CMeleeAI::RotateToPlayer();
    SetAttackDirection();
}

// The aim is taken once and not followed up, so a rush runs straight on even if the target steps
// aside.
void CWolfAI::SetAttackDirection() {
    attackDir = CEnemyPatternManager::Instance(GetWorld()).GetTargetDir(GetObject().Position());
    attackDir.z = 0.0f;
}

void CWolfAI::WolfBodyAttack() {
    // A clip call can still arrive during a stagger; without this test it would turn on super
    // armour and charge.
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
    // The rush does not depend on its trail: with no effect to be had, the charge and the armour
    // still stand.
    engine::Object* trail = core::CEffectManager::Instance(GetWorld()).GetEffect(kRushEffect, GetObject().Position());
    if (auto* rush = trail != nullptr ? trail->Get<CEnemyRush>() : nullptr) {
        rushEffect = rush;
        rush->Set(&GetObject(), {attackDir.x, attackDir.y}, kRushTrailSeconds, kRushTrailScale);
    }
}

// Armour and speed have to go together: with bIsSuperArmor left on, OnFrame would set the rush
// speed again on the next frame of the attack.
void CWolfAI::WolfBodyAttackEnd() {
    bIsSuperArmor = false;
    SetRushVelocity(glm::vec3(0.0f));
    DropRushTrail();
}

// The base methods are called by their qualified names because CWolfAI::AttackEnd calls this one;
// a plain AttackEnd() here would recurse without end. Speed, armour and trail are not touched:
// WolfBodyAttackEnd and SetStun see to those.
void CWolfAI::EndAttackState() {
    CMeleeAI::AttackEnd();
    FaceWhereItWalks(*this, true);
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

// An attack starts only once the delay is used up, so a wolf staggered out of one can attack again
// without another full delay.
void CWolfAI::KnockBackSetting() {
    EndAttackState();
}

void CWolfAI::RotateOriginReturn() {
    attackDir = glm::vec3(0.0f);
}

// With super armour the rush runs on, so its trail stays.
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
        // This refills the delay both when the stun begins and when it ends, so the wolf has a
        // full delay to chase through afterwards.
        AttackEnd();
    }
    CMeleeAI::SetStun(isStun);
}

}  // namespace enemies
