#include "enemies/slime_ai.h"

#include <algorithm>
#include <cmath>

#include "core/effect_manager.h"
#include "core/sound_manager.h"
#include "enemies/agent_script.h"
#include "enemies/attack_range.h"
#include "enemies/enemy_pattern_manager.h"
#include "engine/scene/object.h"

namespace enemies {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// Tipped further, a body turned about its base would swing out beside the target instead of onto it.
constexpr float kMaxLean = 40.0f;

}  // namespace

float LeanTowards(glm::vec2 direction, bool mirrored) {
    // The heading in the art's own frame: a mirrored root shows a child's turn of t as 180 - t.
    float lean = std::atan2(direction.y, mirrored ? -direction.x : direction.x) * kDegreesPerRadian;
    // A target behind is leaned toward by its height alone: the slime tips up or down, never over backward.
    if (lean > 90.0f) {
        lean = 180.0f - lean;
    } else if (lean < -90.0f) {
        lean = -180.0f - lean;
    }
    return std::clamp(lean, -kMaxLean, kMaxLean);
}

void CSlimeAI::Describe(engine::Schema<CSlimeAI>& schema) {
    schema.Base<CMeleeAI>();
    schema.Operation("RotateSetting", &CSlimeAI::RotateSetting);
    schema.Operation("RotateOriginReturn", &CSlimeAI::RotateOriginReturn);
    schema.Operation("AttackColliderOn", &CSlimeAI::AttackColliderOn);
    schema.Operation("AttackColliderOff", &CSlimeAI::AttackColliderOff);
    schema.Operation("Slam", &CSlimeAI::Slam);
}

void CSlimeAI::OnEnable() {
    CMeleeAI::OnEnable();
    if (CEnemyAttackRange* range = enemyAttackRange.Get()) {
        range->StartChkDistance();
    }
}

void CSlimeAI::DisableInit() {
    CMeleeAI::DisableInit();
    RotateOriginReturn();
    AttackColliderOff();
}

void CSlimeAI::OnFrame() {
    // A staggered slime straightens up before the shared frame drops its strike.
    if (bIsKnockBack) {
        RotateOriginReturn();
    }
    MeleeStep(true);
}

void CSlimeAI::Knockback(float power, glm::vec2 knockDir, float timer) {
    CMeleeAI::Knockback(power, knockDir, timer);
    // Even a hit that does not push closes the hit window: the player struck the slime first.
    AttackColliderOff();
}

void CSlimeAI::Attack() {
    CMeleeAI::Attack();
    KeepBarPointRight();
}

void CSlimeAI::AttackEnd() {
    CMeleeAI::AttackEnd();
    AttackColliderOff();
}

void CSlimeAI::Slam() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(kSlamSound);
    // Where the body comes down: under the figure, which the clip has carried forward along the lean.
    const engine::Object* art = sprite.Get();
    const glm::vec3 at = art != nullptr ? art->TransformPoint({0.0f, 0.05f, 0.0f}) : GetObject().Position();
    core::CEffectManager::Instance(GetWorld()).GetEffect(kSlamEffect, {at.x, at.y, 0.0f});
}

void CSlimeAI::RotateSetting() {
    const engine::Object* art = sprite.Get();
    const engine::Object* target = nullptr;
    if (const AgentScript* agent = moveAI.Get()) {
        target = agent->target.Get();
    }
    if (target == nullptr) {
        target = CEnemyPatternManager::Instance(GetWorld()).Target();
    }
    if (art == nullptr || target == nullptr) {
        return;
    }
    const glm::vec3 from = art->Position();
    const glm::vec3 to = target->Position();
    attackRotate = LeanTowards({to.x - from.x, to.y - from.y}, GetObject().LocalScale().x < 0.0f);
}

void CSlimeAI::RotateToPlayer() {
    if (engine::Object* art = sprite.Get()) {
        art->SetLocalRotation(attackRotate);
    }
}

void CSlimeAI::RotateOriginReturn() {
    attackRotate = 0.0f;
    if (engine::Object* art = sprite.Get()) {
        art->SetLocalRotation(0.0f);
    }
}

}  // namespace enemies
