#include "enemies/lurker_ents_ai.h"

#include "core/effect_manager.h"
#include "enemies/attack_range.h"
#include "enemies/danger_area.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/enemy_sight.h"
#include "enemies/ents_thorns.h"
#include "enemies/rooted_tree.h"
#include "engine/physics/body.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {
namespace {

constexpr const char* kAttackPivot = "AttackPivot";
constexpr const char* kAttackRange = "AttackRange";

}  // namespace

void CLurkerEntsAI::Describe(engine::Schema<CLurkerEntsAI>& schema) {
    schema.Base<CMarksEnemyAI>();
    schema.Field("dangerArea", &CLurkerEntsAI::dangerArea);
    schema.Operation("MakeDangerLine", &CLurkerEntsAI::MakeDangerLine);
    schema.Operation("AttackEnd", &CLurkerEntsAI::AttackEnd);
}

void CLurkerEntsAI::Init() {
    CMarksEnemyAI::Init();
    FindParts();
    if (!attackPivot) {
        attackPivot = GetObject().Find(kAttackPivot);
    }
    if (!enemyAttackRange) {
        if (engine::Object* range = trRange.Get()) {
            if (engine::Object* poll = range->Find(kAttackRange)) {
                enemyAttackRange = poll->Get<CMarksEnemyAttackRange>();
            }
        }
    }
    // The sight forgets the last life's hero before the poll's first look: a poll that still saw him would
    // mark the lurker as moving, and the sight then never wakes it ("InSight"), so it would never strike.
    if (CEnemySight* sight = enemySight.Get()) {
        sight->myAi = this;
        sight->Init();
    }
    if (CMarksEnemyAttackRange* poll = enemyAttackRange.Get()) {
        poll->myAI = this;
        poll->StartChkDistance();
    }
    RootBody(rb.Get(), true);
    fCurrentKnockbackTimer = fOriginKnockbackTimer;
    fCurrentDelay = fOriginAttackDelay;
}

void CLurkerEntsAI::DisableInit() {
    CMarksEnemyAI::DisableInit();
    SetAnimatorBool("Attack", false);
    SetAnimatorBool("Move", false);
    currentAttackLine = glm::vec3(0.0f);
    // The strip belongs to the lurker: put away with it, it must not show again by itself in its next life,
    // and it lies as the template lays it until the next attack aims it.
    if (CDangerArea* strip = dangerArea.Get()) {
        strip->GetObject().SetActive(false);
        strip->GetObject().SetLocalRotation(0.0f);
    }
}

void CLurkerEntsAI::OnFrame() {
    const CEnemySight* sight = enemySight.Get();
    if (sight == nullptr || !sight->IsInSight()) {
        SetAnimatorBool("Idle", true);
        return;
    }
    const float dt = GetWorld().GetTime().Delta();
    if (CountStagger(dt)) {
        return;
    }
    if (bIsStun) {
        return;
    }
    if (bIsAttack) {
        SetAnimatorBool("Attack", true);
        return;
    }
    fCurrentDelay -= dt;
    const CMarksEnemyAttackRange* poll = enemyAttackRange.Get();
    if (fCurrentDelay <= 0.0f && poll != nullptr && poll->bIsAttackRange) {
        fCurrentDelay = fOriginAttackDelay;
        SetBodyVelocity(rb, {0, 0});
        bIsAttack = true;
        bIsMoving = false;
    } else {
        // The delay stays spent: the lurker strikes the moment the target comes within reach.
        bIsMoving = true;
    }
    SetAnimatorBool("Attack", false);
    SetAnimatorBool("Idle", bIsMoving);
}

void CLurkerEntsAI::MakeDangerLine() {
    const glm::vec3 at = GetObject().Position();
    currentAttackLine = CEnemyPatternManager::Instance(GetWorld()).GetTargetDir(at);
    CDangerArea* strip = dangerArea.Get();
    if (strip == nullptr) {
        return;
    }
    engine::Object& band = strip->GetObject();
    band.SetPosition(at);
    band.SetRotation(CEnemyPatternManager::Instance(GetWorld())
                         .GetRotatedir(static_cast<int>(ESpriteDir::E_TOP), currentAttackLine));
    band.SetActive(true);
    strip->Set(
        kLineLength, kLineSeconds, [this] { Attack(); }, 1.0f);
}

void CLurkerEntsAI::Attack() {
    if (GetObject().ActiveInHierarchy() && !bIsStun) {
        Shot();
    }
}

void CLurkerEntsAI::Shot() {
    const glm::vec3 at = GetObject().Position();
    engine::Object* row = core::CEffectManager::Instance(GetWorld()).GetEffect(CLurkerEntsThornEffect::kPoolName, at);
    if (row == nullptr) {
        return;
    }
    if (auto* thorns = row->Get<CLurkerEntsThornEffect>()) {
        thorns->direction = glm::vec2(currentAttackLine);
        thorns->SetDamage(static_cast<float>(nAtk), kLineLength);
    }
}

void CLurkerEntsAI::AttackEnd() {
    bIsMoving = true;
    bIsAttack = false;
    SetAnimatorBool("Attack", false);
}

void CLurkerEntsAI::SetStun(bool isStun) {
    CBaseEnemyAI::SetStun(isStun);
    if (bIsStun) {
        if (CDangerArea* strip = dangerArea.Get(); strip != nullptr && strip->GetObject().ActiveSelf()) {
            // Its end never runs: a stunned lurker raises no thorns from the strip it was showing.
            strip->GetObject().SetActive(false);
        }
    }
}

void CLurkerEntsAI::Knockback(float power, glm::vec2 knockDir, float timer) {
    if (power != 0.0f && !bIsSuperArmor && GetObject().ActiveInHierarchy()) {
        RootBody(rb.Get(), false);
    }
    CMarksEnemyAI::Knockback(power, knockDir, timer);
}

void CLurkerEntsAI::KnockbackForceEnd() {
    CMarksEnemyAI::KnockbackForceEnd();
    RootBody(rb.Get(), true);
}

}  // namespace enemies
