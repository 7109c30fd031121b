/*
 * Drives the thorns from arming to their return to the pool. A row's SetDamage starts Grow, which
 * takes thorns from the effect manager as children of the row, arms each one and finally pushes
 * the row back. Each thorn looks its row up through its parent and shares the row's bIsDamaged,
 * while the single thorn keeps a flag of its own. Since the objects are used again, each OnDisable
 * puts back the state that the next use relies on.
 */
#include "enemies/ents_thorns.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "core/effect_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/enemy_attack_collider.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/living_entity.h"

namespace enemies {
namespace {

// Thorns stand this far apart, in widths of a thorn's hit shape: a row leaves no gap a hero could stand in.
constexpr float kSpacingPerSize = 1.5f;

}  // namespace

// --- The row --------------------------------------------------------------------------------------------

void CLurkerEntsThornEffect::Describe(engine::Schema<CLurkerEntsThornEffect>& schema) {
    schema.Base<CBaseEnemyEffect>();
    schema.Field("fDistance", &CLurkerEntsThornEffect::fDistance);
}

void CLurkerEntsThornEffect::SetDamage(float fDamage, float distance) {
    fBaseDamage = fDamage;
    fDistance = distance;
    // Arming a row again drops the growth already under way; otherwise two routines would raise
    // thorns and each would push the row back.
    StopRoutine(growRoutine_);
    growRoutine_ = StartRoutine(Grow());
}

engine::Object* CLurkerEntsThornEffect::RaiseThorn(glm::vec2 at) {
    const float z = GetObject().Position().z;
    // Passing the row as parent is what lets a thorn find the shared hit flag and lets OnDisable
    // find the thorns still standing.
    engine::Object* thorn =
        core::CEffectManager::Instance(GetWorld()).GetEffect(kThornName, {at.x, at.y, z}, &GetObject());
    if (thorn != nullptr) {
        if (auto* piece = thorn->Get<CLurkerEntsThorn>()) {
            piece->CBaseEnemyEffect::SetDamage(fBaseDamage, kDefaultDistance);
        }
    }
    return thorn;
}

engine::Routine CLurkerEntsThornEffect::Grow() {
    const float length = glm::length(direction);
    // A zero direction is left as it is, as dividing by its length would turn the positions into
    // NaN.
    if (length > 0.0f) {
        direction /= length;
    }
    const glm::vec3 from = GetObject().Position();
    glm::vec2 at = glm::vec2(from) + direction * kFirstThornOffset;
    // The first thorn is raised before the count is known because its own capsule gives the
    // spacing. With no thorn or no capsule the interval stays 0 and the row ends with this one.
    engine::Object* first = RaiseThorn(at);
    int count = 1;
    float interval = 0.0f;
    if (first != nullptr) {
        if (const auto* shape = first->Get<engine::CapsuleCollider>()) {
            interval = kSpacingPerSize * std::max(shape->Size().x, shape->Size().y);
        }
    }
    if (interval > 0.0f) {
        // The cast rounds down, so the row stays within its length measured from the first thorn.
        // A capsule 0.5 across at its widest gives an interval of 0.75; a length of 5 then makes 6
        // + 1 = 7 thorns, the last one 4.5 beyond the first.
        count = static_cast<int>(fDistance / interval) + 1;
    }
    // One thorn already stands, hence count - 1. The wait comes after each thorn, so the second
    // follows the first without a pause; seven thorns take 6 x 0.15 = 0.9 seconds before the
    // linger.
    for (int i = 0; i < count - 1; ++i) {
        at += direction * interval;
        RaiseThorn(at);
        co_await engine::Seconds(kThornInterval);
    }
    co_await engine::Seconds(kLinger);
    // Cleared before the push, so that an OnDisable set off by it finds no routine to stop,
    // instead of stopping the one it is being called from.
    growRoutine_ = {};
    PushEffect();
}

void CLurkerEntsThornEffect::OnDisable() {
    StopRoutine(growRoutine_);
    growRoutine_ = {};
    CBaseEnemyEffect::OnDisable();
    // A row cut short (the room left) takes its standing thorns back with it, or they would show again
    // with the row's next use.
    std::vector<engine::Object*> standing;
    // The thorns are gathered first and pushed afterwards, as a push may change the very list of
    // children being walked.
    for (engine::Object* child : GetObject().Children()) {
        if (child->ActiveSelf() && child->Get<CLurkerEntsThorn>() != nullptr) {
            standing.push_back(child);
        }
    }
    core::CEffectManager& effects = core::CEffectManager::Instance(GetWorld());
    for (engine::Object* child : standing) {
        effects.PushEffect(*child, kThornName);
    }
    // SetDamage does not clear this flag, so a row that went back with it set would be harmless on
    // its next use.
    bIsDamaged = false;
    direction = glm::vec2(0.0f);
    fDistance = kDefaultDistance;
}

// --- One thorn of a row ---------------------------------------------------------------------------------

void CLurkerEntsThorn::Describe(engine::Schema<CLurkerEntsThorn>& schema) {
    schema.Base<CBaseEnemyEffect>();
    schema.Operation("CheckObstacle", &CLurkerEntsThorn::CheckObstacle);
}

void CLurkerEntsThorn::CheckObstacle() {
    // Nothing is checked here in spite of the name: this is the switch that lets OnTriggerEnter go
    // on to deal damage.
    bIsObstacleCheck = true;
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_VINE);
}

void CLurkerEntsThorn::PushEffect() {
    if (GetObject().ActiveInHierarchy()) {
        CBaseEnemyEffect::PushEffect();
    }
}

void CLurkerEntsThorn::OnDisable() {
    CBaseEnemyEffect::OnDisable();
    bIsObstacleCheck = false;
}

void CLurkerEntsThorn::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.GetObject().Tag();
    // Tested before the risen flag, so a thorn touching a wall withers even while it is still
    // coming up.
    if (tag == core::KDefine::TAG_WALL || tag == core::KDefine::TAG_OBSTACLE) {
        // Thorns that grow into walls and rocks wither away.
        PushEffect();
        return;
    }
    if (!bIsObstacleCheck) {
        return;
    }
    // Without a row above it there is no shared flag to consult, and the thorn deals no damage.
    CLurkerEntsThornEffect* row = GetObject().GetInParent<CLurkerEntsThornEffect>(true);
    if (row == nullptr || row->bIsDamaged) {
        return;
    }
    run::CLivingEntity* entity = PlayerEntityOf(other);
    if (entity == nullptr || !entity->IsAlive()) {
        return;
    }
    // Marked on the row, not on the thorn: the first touch uses up the hit for all the others,
    // whatever Damaged makes of it.
    row->bIsDamaged = true;
    entity->Damaged(fBaseDamage);
}

// --- The single thorn -----------------------------------------------------------------------------------

void CEntsThornEffect::Describe(engine::Schema<CEntsThornEffect>& schema) {
    schema.Base<CDangerEffect>();
    schema.Operation("PlayVineSound", &CEntsThornEffect::PlayVineSound);
}

void CEntsThornEffect::OnCreate() {
    CDangerEffect::OnCreate();
    warningCollider = GetObject().Get<engine::Collider>();
    // The picture is found by its place among the children, so reordering them in the template
    // changes which one is meant.
    thorn = GetObject().Child(1);
}

void CEntsThornEffect::SetDamage(float fDamage, float /*distance*/) {
    fBaseDamage = fDamage;
    bIsDamaged = false;
}

void CEntsThornEffect::PlayVineSound() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_VINE);
}

void CEntsThornEffect::OnDisable() {
    CDangerEffect::OnDisable();
    // The clip may be cut off after it has opened the area and shown the thorn; closing both here
    // lets the next use start with neither.
    if (engine::Collider* area = warningCollider.Get()) {
        area->SetEnabled(false);
    }
    if (engine::Object* art = thorn.Get()) {
        art->SetActive(false);
    }
    bIsDamaged = false;
}

void CEntsThornEffect::OnTriggerEnter(engine::Collider& other) {
    if (bIsDamaged) {
        return;
    }
    run::CLivingEntity* entity = PlayerEntityOf(other);
    // A touch that yields no player entity leaves the one hit unspent.
    if (entity == nullptr) {
        return;
    }
    // No alive test: the player character's own rule ignores hits once he has fallen.
    entity->Damaged(fBaseDamage);
    bIsDamaged = true;
}

}  // namespace enemies
