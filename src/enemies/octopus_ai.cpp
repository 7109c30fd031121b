/*
 * Splits its attack into a warning and a shot that share currentAttackLine. MakeDangerLine shows
 * the line and stores its direction; Attack removes the line and fires along that stored
 * direction, so a hero who has stepped aside since is not followed. MakeDangerLine must therefore
 * run before each Attack, or the ink flies along an earlier direction.
 */
#include "enemies/octopus_ai.h"

#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/danger_line.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/ranged_shot.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {
namespace {

constexpr const char* kInk = "FxT_Ink";

}  // namespace

void COctopusAI::Describe(engine::Schema<COctopusAI>& schema) {
    schema.Base<CMarksMoveAI>();
    schema.Field("dangerLine", &COctopusAI::dangerLine);
    schema.Field("fShotObjectMoveSpeed", &COctopusAI::fShotObjectMoveSpeed);
    schema.Operation("MakeDangerLine", &COctopusAI::MakeDangerLine);
    schema.Operation("Attack", &COctopusAI::Attack);
}

void COctopusAI::OnCreate() {
    CMarksMoveAI::OnCreate();
    SetRayList();
    // A line already assigned through the schema field is kept; the search among the children is
    // only the fallback.
    if (!dangerLine) {
        dangerLine = GetObject().GetInChildren<CDangerLine>(true);
    }
}

void COctopusAI::Init() {
    CMarksMoveAI::Init();
    if (CDangerLine* line = dangerLine.Get()) {
        line->Init();
    }
}

void COctopusAI::DisableInit() {
    CMarksMoveAI::DisableInit();
    if (CDangerLine* line = dangerLine.Get()) {
        line->DisableInit();
    }
}

void COctopusAI::Knockback(float power, glm::vec2 knockDir, float timer) {
    CMarksEnemyAI::Knockback(power, knockDir, timer);
    // A knockback can cut the wind-up short before Attack has removed the line.
    EndLine();
}

void COctopusAI::AttackEnd() {
    CMarksMoveAI::AttackEnd();
    EndLine();
}

// May run twice for one attack, once from Attack at the spit and again from AttackEnd.
void COctopusAI::EndLine() {
    if (CDangerLine* line = dangerLine.Get()) {
        line->EndLine();
    }
}

void COctopusAI::MakeDangerLine() {
    if (CDangerLine* line = dangerLine.Get()) {
        currentAttackLine = line->SetLine(line->GetLinePosition());
    }
}

void COctopusAI::Attack() {
    EndLine();
    Shot();
}

void COctopusAI::Shot() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_FIRE_SHOT02);
    const engine::Object* pivot = attackPivot.Get();
    // Without an attack pivot the ink starts from the octopus's own position.
    const glm::vec3 from = pivot != nullptr ? pivot->Position() : GetObject().Position();
    const glm::vec3 toTarget = CEnemyPatternManager::Instance(GetWorld()).GetTargetDir(from);
    // Offset toward where he is now, but flying along the line drawn before.
    engine::Object* ink = LaunchShot(GetWorld(), {.name = kInk,
                                                  .atk = nAtk,
                                                  .at = from + kShotStartOffset * toTarget,
                                                  .dir = currentAttackLine,
                                                  .speed = fShotObjectMoveSpeed,
                                                  .drawn = ESpriteDir::E_BOTTOM});
    // A launch can yield no object, so the result is tested before it is scaled.
    if (ink != nullptr) {
        ink->SetLocalScale(glm::vec3(kInkScale));
    }
}

}  // namespace enemies
