/*
 * Decides when an enemy's melee contact hurts the player character. AttackOn enables the trigger,
 * and a contact that leads to the player's entity goes through Hit, which deals nAttackStat and
 * shuts the window. The touch variant adds a second gate, bIsAttackTiming, and a count per frame
 * that reopens the window by itself; a touch lands only while both gates are open.
 */
#include "enemies/enemy_attack_collider.h"

#include "core/kdefine.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/living_entity.h"

namespace enemies {

// The tag is read on the touched collider's own object, even when the entity is then found through
// the body, so an untagged child collider of a tagged player reaches nothing.
run::CLivingEntity* PlayerEntityOf(engine::Collider& other) {
    engine::Object& object = other.GetObject();
    if (object.Tag() != core::KDefine::TAG_PLAYER) {
        return nullptr;
    }
    if (auto* entity = object.Get<run::CLivingEntity>()) {
        return entity;
    }
    engine::Body* body = other.AttachedBody();
    return body == nullptr ? nullptr : body->GetObject().Get<run::CLivingEntity>();
}

void CEnemyAttackCollider::Describe(engine::Schema<CEnemyAttackCollider>& schema) {
    schema.Field("nAttackStat", &CEnemyAttackCollider::nAttackStat);
    schema.Operation("AttackOn", &CEnemyAttackCollider::AttackOn);
    schema.Operation("AttackOff", &CEnemyAttackCollider::AttackOff);
}

void CEnemyAttackCollider::OnCreate() {
    myAttackCollider = GetObject().Get<engine::Collider>();
    myRb = GetObject().Get<engine::Body>();
}

void CEnemyAttackCollider::AttackOn() {
    if (engine::Collider* collider = myAttackCollider.Get()) {
        collider->SetEnabled(true);
    }
    bIsDamaged = false;
}

void CEnemyAttackCollider::AttackOff() {
    if (engine::Collider* collider = myAttackCollider.Get()) {
        collider->SetEnabled(false);
    }
    bIsDamaged = false;
}

bool CEnemyAttackCollider::IsOpen() const {
    const engine::Collider* collider = myAttackCollider.Get();
    return collider != nullptr && collider->Enabled();
}

void CEnemyAttackCollider::Hit(run::CLivingEntity& entity) {
    entity.Damaged(static_cast<float>(nAttackStat));
    // AttackOff clears bIsDamaged, so the flag is set after it; in the other order the spent
    // window would read as unused.
    AttackOff();
    // Closed until the brain opens it again.
    bIsDamaged = true;
}

void CEnemyAttackCollider::OnTriggerEnter(engine::Collider& other) {
    if (bIsDamaged || !IsOpen()) {
        return;
    }
    run::CLivingEntity* entity = PlayerEntityOf(other);
    if (entity == nullptr || !entity->IsAlive()) {
        return;
    }
    Hit(*entity);
}

void CEnemyBodyAttackCollider::Describe(engine::Schema<CEnemyBodyAttackCollider>& schema) {
    schema.Base<CEnemyAttackCollider>();
    schema.Field("fAttackDelay", &CEnemyBodyAttackCollider::fAttackDelay);
    schema.Operation("StartChkDelay", &CEnemyBodyAttackCollider::StartChkDelay);
    schema.Operation("StopChkDelay", &CEnemyBodyAttackCollider::StopChkDelay);
}

void CEnemyBodyAttackCollider::OnCreate() {
    CEnemyAttackCollider::OnCreate();
    parentObj = GetObject().Parent();
}

// Goes on from what is left in fCurrentAttackDelay. At its initial 0, the first step of the count
// already opens the touch.
void CEnemyBodyAttackCollider::StartChkDelay() {
    StopRoutine(chkDelayRoutine);
    chkDelayRoutine = StartRoutine(ChkDelay());
}

void CEnemyBodyAttackCollider::StopChkDelay() {
    StopRoutine(chkDelayRoutine);
    chkDelayRoutine = {};
    fCurrentAttackDelay = fAttackDelay;
}

engine::Routine CEnemyBodyAttackCollider::ChkDelay() {
    for (;;) {
        const engine::Object* enemy = parentObj.Get();
        // The count ends when the parent is hidden and has to be started again afterwards; an
        // enemy without a parent object keeps counting.
        if (enemy != nullptr && !enemy->ActiveInHierarchy()) {
            break;
        }
        fCurrentAttackDelay -= GetWorld().GetTime().Delta();
        // With a delay of 1 s and frames of 0.25 s, the count reads 0.75, 0.5, 0.25, 0 and opens
        // on the fourth step. It then stays at or below zero, so the window is opened anew each
        // frame until a touch lands.
        if (fCurrentAttackDelay <= 0.0f) {
            bIsAttackTiming = true;
            AttackOn();
        }
        co_await engine::NextFrame{};
    }
    chkDelayRoutine = {};
}

void CEnemyBodyAttackCollider::Touch(engine::Collider& other, bool needAlive) {
    if (!bIsAttackTiming || !IsOpen()) {
        return;
    }
    run::CLivingEntity* entity = PlayerEntityOf(other);
    if (entity == nullptr || (needAlive && !entity->IsAlive())) {
        return;
    }
    bIsAttackTiming = false;
    // Refilled at the hit, so the delay runs from the hit and not from the moment the touch became
    // ready.
    fCurrentAttackDelay = fAttackDelay;
    Hit(*entity);
}

void CEnemyBodyAttackCollider::OnTriggerEnter(engine::Collider& other) {
    Touch(other, true);
}

void CEnemyBodyAttackCollider::OnTriggerStay(engine::Collider& other) {
    Touch(other, false);
}

}  // namespace enemies
