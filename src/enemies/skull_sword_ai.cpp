/*
 * Runs a close-range attack in stages: RotateSetting fixes the direction, AttackReady backs away,
 * AttackReadyEnd halts and raises Slash on the animator, Slash spawns the damaging effect and
 * moves forward, and SlashMoveEnd halts again. The later stages read attackDir and backDirection,
 * so RotateSetting has to come first. Both movements are Move routines, each held by its own id.
 */
#include "enemies/skull_sword_ai.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "core/effect_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/agent_script.h"
#include "enemies/attack_range.h"
#include "enemies/bar_anchor.h"
#include "enemies/base_enemy_effect.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"

namespace enemies {
namespace {

constexpr const char* kSlashEffect = "FX_SkullSlash";
constexpr float kEffectReach = 5.0f;

/// The slash's offset from the skeleton (a unit vector) and the effect's turn, in degrees, by direction.
struct SlashPlacement {
    glm::vec3 offset;
    float degrees;
};

// The turns go in quarters from down at 0: right 90, up 180, left 270. E_RIGHT leaves the switch
// for the last return, which also covers a number outside the four names.
SlashPlacement PlacementOf(EAttackDir dir) {
    switch (dir) {
        case EAttackDir::E_UP:
            return {{0, 1, 0}, 180.0f};
        case EAttackDir::E_LEFT:
            return {{-1, 0, 0}, 270.0f};
        case EAttackDir::E_DOWN:
            return {{0, -1, 0}, 0.0f};
        case EAttackDir::E_RIGHT:
            break;
    }
    return {{1, 0, 0}, 90.0f};
}

}  // namespace

void CSkullSwordAI::Describe(engine::Schema<CSkullSwordAI>& schema) {
    schema.Base<CMeleeAI>();
    schema.Operation("RotateSetting", &CSkullSwordAI::RotateSetting);
    schema.Operation("AttackReady", &CSkullSwordAI::AttackReady);
    schema.Operation("AttackReadyEnd", &CSkullSwordAI::AttackReadyEnd);
    schema.Operation("Slash", &CSkullSwordAI::Slash);
    schema.Operation("SlashMoveEnd", &CSkullSwordAI::SlashMoveEnd);
}

void CSkullSwordAI::OnEnable() {
    CMeleeAI::OnEnable();
    if (CEnemyAttackRange* range = enemyAttackRange.Get()) {
        range->StartChkDistance();
    }
}

void CSkullSwordAI::OnFrame() {
    MeleeStep(true);
}

void CSkullSwordAI::Init() {
    CMeleeAI::Init();
    attackDir = EAttackDir::E_LEFT;
}

void CSkullSwordAI::SetStun(bool isStun) {
    CMeleeAI::SetStun(isStun);
    // Tests the state the base call left, not the argument, so a stun that the base did not take
    // up does not halt the movement.
    if (bIsStun) {
        // A stunned skeleton stands where it is; the wind-up starts again when the stun is over.
        StopMoving();
    }
}

void CSkullSwordAI::Attack() {
    // The armour is up before the shared attack code runs; AttackEnd and DisableInit take it off.
    bIsSuperArmor = true;
    CMeleeAI::Attack();
    AnchorBarRight(barPoint.Get());
}

void CSkullSwordAI::AttackEnd() {
    CMeleeAI::AttackEnd();
    bIsSuperArmor = false;
    if (engine::Animator* anim = animator.Get()) {
        // Without this the next wind-up would begin with the slash already flagged.
        anim->SetBool("Slash", false);
        anim->SetInt("AttackState", 0);
    }
}

void CSkullSwordAI::RotateSetting() {
    const engine::Object* target = CEnemyPatternManager::Instance(GetWorld()).Target();
    // Without a target the facing, attackDir and backDirection keep their last values.
    if (target == nullptr) {
        return;
    }
    const glm::vec3 self = GetObject().Position();
    const bool targetOnLeft = self.x - target->Position().x > 0.0f;
    bIsFlip = !targetOnLeft;
    Face(targetOnLeft);
    attackDir = static_cast<EAttackDir>(CEnemyPatternManager::Instance(GetWorld()).GetTargetAttackDir(self));
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackState", static_cast<int>(attackDir));
    }
    glm::vec3 toward = target->Position() - self;
    // Depth is dropped before normalizing, or a difference in z would shorten the movement in the
    // plane. A target 3 right and 4 up gives (0.6, 0.8, 0).
    toward.z = 0.0f;
    // A hero standing right on the skeleton gives no direction: it slashes the way it picked.
    backDirection = glm::length(toward) > 0.0f ? glm::normalize(toward) : PlacementOf(attackDir).offset;
}

engine::Routine CSkullSwordAI::Move(glm::vec3 velocity) {
    // The loop has no end of its own, so whoever starts it must keep the id, stop it and then zero
    // the velocity it last wrote.
    for (;;) {
        SetBodyVelocity(rb, {velocity.x, velocity.y});
        co_await engine::NextFrame{};
    }
}

void CSkullSwordAI::StopMoving() {
    // The routines stop before the velocity is zeroed, since one still running would write its own
    // value back on its next frame.
    StopRoutine(backStepRoutine);
    StopRoutine(slideRoutine);
    backStepRoutine = {};
    slideRoutine = {};
    SetBodyVelocity(rb, {0, 0});
}

void CSkullSwordAI::AttackReady() {
    // Starting a second routine over a live id would lose the first, with nothing here left to
    // stop it.
    StopRoutine(backStepRoutine);
    backStepRoutine = StartRoutine(Move(-backDirection));
}

void CSkullSwordAI::AttackReadyEnd() {
    StopRoutine(backStepRoutine);
    backStepRoutine = {};
    if (engine::Animator* anim = animator.Get()) {
        anim->SetBool("Slash", true);
    }
    SetBodyVelocity(rb, {0, 0});
}

void CSkullSwordAI::Slash() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_CHARGE02_2, 1.0f);
    StopRoutine(slideRoutine);
    slideRoutine = StartRoutine(Move(backDirection));
    const SlashPlacement placement = PlacementOf(attackDir);
    // From (2, 1) a slash upward lands at (2, 1.74). The effect keeps to one of four directions,
    // while the slide follows backDirection at any angle.
    const glm::vec3 at = GetObject().Position() + placement.offset * kSlashReach;
    engine::Object* slash = core::CEffectManager::Instance(GetWorld()).GetEffect(kSlashEffect, at);
    // The slide has already started, so SlashMoveEnd is still needed when there is no effect.
    if (slash == nullptr) {
        return;
    }
    slash->SetLocalRotation(placement.degrees);
    if (auto* art = slash->GetInChildren<engine::SpriteRenderer>(true)) {
        art->SetFlipX(bIsFlip);
    }
    if (auto* hit = slash->Get<CBaseEnemyEffect>()) {
        hit->SetDamage(static_cast<float>(nAtk), kEffectReach);
    }
}

void CSkullSwordAI::SlashMoveEnd() {
    StopRoutine(slideRoutine);
    slideRoutine = {};
    SetBodyVelocity(rb, {0, 0});
}

void CSkullSwordAI::DisableInit() {
    CMeleeAI::DisableInit();
    if (engine::Object* art = sprite.Get()) {
        art->SetLocalRotation(0.0f);
    }
    bIsSuperArmor = false;
    attackDir = EAttackDir::E_LEFT;
    backDirection = glm::vec3(0.0f);
    // Clearing backDirection does not halt a running Move, which holds its own copy of the
    // velocity.
    StopMoving();
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackState", 0);
    }
}

}  // namespace enemies
