/*
 * Runs the tree's attack as a cycle between two flags. While bIsMoving is set, which here means
 * waiting and not walking, OnFrame counts the delay down; at zero, with the target in range, it
 * hands over to bIsAttack and the animator. The clip then calls Attack for the thorn and AttackEnd
 * to swap the flags back. The cycle first starts when the sight sets bIsMoving.
 */
#include "enemies/ents_one_shot_ai.h"

#include "core/effect_manager.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/enemy_sight.h"
#include "enemies/ents_thorns.h"
#include "enemies/rooted_tree.h"
#include "engine/physics/body.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {

void CEntsOneShotAI::Describe(engine::Schema<CEntsOneShotAI>& schema) {
    schema.Base<CMarksEnemyAI>();
    schema.Operation("Attack", &CEntsOneShotAI::Attack);
    schema.Operation("AttackEnd", &CEntsOneShotAI::AttackEnd);
}

void CEntsOneShotAI::Init() {
    CMarksEnemyAI::Init();
    FindParts();
    if (CEnemySight* sight = enemySight.Get()) {
        // The sight needs its owner to wake it and to measure range from; without one
        // IsRangeInPlayer returns false and the tree would never attack.
        sight->myAi = this;
        sight->Init();
    }
    RootBody(rb.Get(), true);
    fCurrentKnockbackTimer = fOriginKnockbackTimer;
    fCurrentDelay = fOriginAttackDelay;
}

void CEntsOneShotAI::DisableInit() {
    CMarksEnemyAI::DisableInit();
    SetAnimatorBool("Attack", false);
    SetAnimatorBool("Idle", false);
}

void CEntsOneShotAI::OnFrame() {
    const CEnemySight* sight = enemySight.Get();
    if (sight == nullptr || !sight->IsInSight()) {
        SetAnimatorBool("Idle", bIsMoving);
        return;
    }
    const float dt = GetWorld().GetTime().Delta();
    if (CountStagger(dt)) {
        return;
    }
    if (bIsStun) {
        return;
    }
    if (bIsMoving && !bIsAttack) {
        fCurrentDelay -= dt;
        if (fCurrentDelay <= 0.0f) {
            // Refilled before the range test, so a hit and a miss both leave a whole delay for the
            // next round.
            fCurrentDelay = fOriginAttackDelay;
            SetBodyVelocity(rb, {0, 0});
            // Out of range, the tree lets this chance go and waits a whole delay again.
            if (sight->IsRangeInPlayer()) {
                // The two flags change together: the countdown needs bIsMoving set and bIsAttack
                // clear, so it stands still until AttackEnd.
                bIsMoving = false;
                bIsAttack = true;
            }
        }
        SetAnimatorBool("Idle", bIsMoving);
        // On the frame an attack begins this is overwritten with true just below.
        SetAnimatorBool("Attack", false);
    }
    if (bIsAttack) {
        SetAnimatorBool("Attack", true);
    }
}

void CEntsOneShotAI::Attack() {
    engine::World& world = GetWorld();
    const engine::Object* target = CEnemyPatternManager::Instance(world).Target();
    if (target == nullptr) {
        return;
    }
    // The position is read when the clip calls, not when the attack was decided, so the thorn
    // comes up where the target stands now.
    engine::Object* thorn =
        core::CEffectManager::Instance(world).GetEffect(CEntsThornEffect::kPoolName, target->Position());
    if (thorn == nullptr) {
        return;
    }
    if (auto* effect = thorn->Get<CEntsThornEffect>()) {
        effect->SetDamage(static_cast<float>(nAtk), kThornDistance);
    }
}

void CEntsOneShotAI::AttackEnd() {
    bIsMoving = true;
    bIsAttack = false;
    SetAnimatorBool("Attack", false);
}

void CEntsOneShotAI::Knockback(float power, glm::vec2 knockDir, float timer) {
    // The roots come off before the base class handles the push. No power, super armour or an
    // inactive object leaves them on; KnockbackForceEnd puts them back.
    if (power != 0.0f && !bIsSuperArmor && GetObject().ActiveInHierarchy()) {
        RootBody(rb.Get(), false);
    }
    CMarksEnemyAI::Knockback(power, knockDir, timer);
}

void CEntsOneShotAI::KnockbackForceEnd() {
    CMarksEnemyAI::KnockbackForceEnd();
    RootBody(rb.Get(), true);
}

}  // namespace enemies
