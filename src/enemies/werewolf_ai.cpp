/*
 * Aims and throws the werewolf's claw slash in two separate steps. RotateSetting stores a
 * direction and an angle, and AttackObjectCreate later places the slash from those stored values
 * without looking at the target again, so a target that moves in between can get out of the way.
 * AttackEnd and DisableInit clear the aim.
 */
#include "enemies/werewolf_ai.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "core/effect_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/agent_script.h"
#include "enemies/attack_range.h"
#include "enemies/base_enemy_effect.h"
#include "enemies/enemy_pattern_manager.h"
#include "engine/scene/object.h"

namespace enemies {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void CWerewolfAI::Describe(engine::Schema<CWerewolfAI>& schema) {
    schema.Base<CMeleeAI>();
    schema.Field("fAttackCreateDistance", &CWerewolfAI::fAttackCreateDistance);
    schema.Operation("RotateSetting", &CWerewolfAI::RotateSetting);
    schema.Operation("AttackObjectCreate", &CWerewolfAI::AttackObjectCreate);
    schema.Operation("RotateOriginReturn", &CWerewolfAI::RotateOriginReturn);
}

void CWerewolfAI::OnEnable() {
    CMeleeAI::OnEnable();
    if (CEnemyAttackRange* range = enemyAttackRange.Get()) {
        range->StartChkDistance();
    }
    // A zero or negative distance from the template counts as not given and becomes 2.0.
    if (fAttackCreateDistance <= 0.0f) {
        fAttackCreateDistance = kDefaultCreateDistance;
    }
}

void CWerewolfAI::DisableInit() {
    CMeleeAI::DisableInit();
    attackRotate = 0.0f;
    attackDir = glm::vec2(0.0f);
    if (engine::Object* art = sprite.Get()) {
        art->SetLocalRotation(0.0f);
    }
}

void CWerewolfAI::OnFrame() {
    // Super armour: no stagger to count down.
    MeleeStep(false);
}

// The agent's own target goes first and the pattern manager's is the substitute. With neither, the
// aim is left as it was, which after AttackEnd is zero.
void CWerewolfAI::RotateSetting() {
    RotateToPlayer();
    const engine::Object* art = sprite.Get();
    const engine::Object* target = nullptr;
    if (const AgentScript* agent = moveAI.Get()) {
        target = agent->target.Get();
    }
    if (target == nullptr) {
        target = CEnemyPatternManager::Instance(GetWorld()).Target();
    }
    if (target == nullptr) {
        return;
    }
    // Measured from the art, not from the object. With the art at (0, 0) and the target at (3, 4),
    // length is 5, attackDir (0.6, 0.8) and attackRotate about 53.1 degrees.
    const glm::vec3 from = art != nullptr ? art->Position() : GetObject().Position();
    const glm::vec2 to{target->Position().x - from.x, target->Position().y - from.y};
    const float length = glm::length(to);
    // A target standing exactly on the werewolf is struck in the way it faces.
    attackDir = length > 0.0f ? to / length : glm::vec2(bIsFlip ? -1.0f : 1.0f, 0.0f);
    attackRotate = std::atan2(attackDir.y, attackDir.x) * kDegreesPerRadian;
}

void CWerewolfAI::AttackObjectCreate() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_WEREWOLF_ATK);
    engine::Object* claw = core::CEffectManager::Instance(GetWorld()).GetEffect(kClawEffect);
    if (claw == nullptr) {
        return;
    }
    if (auto* effect = claw->Get<CBaseEnemyEffect>()) {
        effect->SetDamage(static_cast<float>(nAtk), 5.0f);
    }
    claw->SetLocalRotation(attackRotate);
    const glm::vec3 at = GetObject().Position();
    // The slash is measured from the object: at (1, 1) with attackDir (0.6, 0.8) and distance 2 it
    // lands at (2.2, 2.6).
    claw->SetPosition({at.x + attackDir.x * fAttackCreateDistance, at.y + attackDir.y * fAttackCreateDistance, 0.0f});
}

void CWerewolfAI::RotateOriginReturn() {
    attackRotate = 0.0f;
}

void CWerewolfAI::AttackEnd() {
    CMeleeAI::AttackEnd();
    RotateOriginReturn();
    attackDir = glm::vec2(0.0f);
}

}  // namespace enemies
