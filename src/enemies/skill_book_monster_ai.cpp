/*
 * Keeps its enemy idle until the target has been seen, then moves it by setting the body's
 * velocity directly, one direction at a time. Step checks sight, stagger and stun in that order
 * before RandomMove counts down the delay. randomDirection and fCurrentDelay carry the wandering
 * from frame to frame.
 */
#include "enemies/skill_book_monster_ai.h"

#include "enemies/enemy_sight.h"
#include "engine/physics/body.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {

void CSkillBookMonsterAI::Describe(engine::Schema<CSkillBookMonsterAI>& schema) {
    schema.Base<CMarksMoveAI>();
    schema.Field("spriteLocalPoint", &CSkillBookMonsterAI::spriteLocalPoint);
}

void CSkillBookMonsterAI::Init() {
    // The wanderer's own set-up; without an agent on the book there is none to start.
    CMarksMoveAI::Init();
    if (engine::Object* drawing = sprite.Get()) {
        // Exactly zero counts as not set. After the first Init the field holds the drawing's own
        // place, so a later Init puts the drawing back there.
        if (spriteLocalPoint == glm::vec3(0.0f)) {
            spriteLocalPoint = drawing->LocalPosition();
        } else {
            drawing->SetLocalPosition(spriteLocalPoint);
        }
    }
}

void CSkillBookMonsterAI::SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                                  int powerUpCount) {
    // The shared scaling alone: the book has no agent whose speed would follow.
    CMarksEnemyAI::SetStat(fBasePercent, fPercentAmount, fAtkPercent, fBaseAtkPercent, powerUpCount);
}

void CSkillBookMonsterAI::SetStun(bool isStun) {
    CBaseEnemyAI::SetStun(isStun);
}

void CSkillBookMonsterAI::Knockback(float power, glm::vec2 knockDir, float timer) {
    CMarksEnemyAI::Knockback(power, knockDir, timer);
}

void CSkillBookMonsterAI::DisableInit() {
    bIsMoving = false;
    bIsStun = false;
    bIsSlow = false;
    bIsStunImmune = false;
    fSlowAmount = 1;
    fMoveSpeed = fOriginMoveSpeed;
    fCurrentKnockbackTimer = fOriginKnockbackTimer;
    bIsKnockBack = false;
    SetAnimatorBool("Knockback", false);
    SetBodyVelocity(rb, {0, 0});
}

void CSkillBookMonsterAI::Step() {
    if (!HasSeenTarget()) {
        // An x at or below kUnchosen marks a direction not picked yet.
        if (randomDirection.x <= kUnchosen) {
            SetMoveDirection();
        }
        Idle();
        return;
    }
    // The frame ends here during a stagger, so RandomMove cannot overwrite the body's velocity.
    if (CountStagger(GetWorld().GetTime().Delta())) {
        return;
    }
    if (!bIsStun) {
        RandomMove();
    }
    if (engine::Object* drawing = sprite.Get()) {
        drawing->SetLocalPosition(spriteLocalPoint);
    }
}

void CSkillBookMonsterAI::RandomMove() {
    fCurrentDelay -= GetWorld().GetTime().Delta();
    if (fCurrentDelay <= 0.0f) {
        fCurrentDelay = fOriginAttackDelay;
        // RandomMove gives the body the new direction only on the next frame, through the else
        // branch.
        SetBodyVelocity(rb, {0, 0});
        SetMoveDirection();
    } else {
        if (HasSeenTarget() && randomDirection.x <= kUnchosen) {
            SetMoveDirection();
        }
        SetBodyVelocity(rb, glm::vec2(randomDirection) * fMoveSpeed);
    }
    ChkFlip();
    SetAnimatorBool("Move", bIsMoving);
}

// A purely vertical direction, with x at 0, faces left.
void CSkillBookMonsterAI::ChkFlip() {
    // Drawn facing right: wandering right keeps a positive scale.
    FaceLeft(!(randomDirection.x > 0.0f));
}

}  // namespace enemies
