/*
 * Holds what enemy brains share: stats, speed, stun, knockback, facing and summoning. Enabling
 * runs Init and disabling runs DisableInit, which clears the state so a pooled enemy starts its
 * next life fresh. SetStat turns a table row or the template's base values, with the chapter's
 * scaling, into health, attack and speed, and passes the health on to the health component.
 * Summoning takes an enemy from the manager, places it and sends it through the same SetStat.
 */
#include "enemies/enemy_ai.h"

#include <cmath>

#include "core/function.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_pattern_manager.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/physics/body.h"
#include "engine/scene/object.h"
#include "run/map.h"
#include "run/map_maker.h"
#include "run/map_manager.h"

namespace enemies {
namespace {

// An enemy the stat table does not know still walks, at a middling pace.
constexpr float kFallbackMoveSpeed = 3.0f;
// The element of an enemy the stat table does not know: plain, so no element is strong against it.
constexpr int kFallbackElement = 0;

/// The chapter's scaling, as the room's stat pass uses it; unscaled outside a chapter.
struct Scaling {
    // The base factors apply once; percentAmount and atkPercent are growth factors raised to
    // powerUpCount.
    float basePercent = 1;
    float percentAmount = 1;
    float atkPercent = 1;
    float baseAtkPercent = 1;
    int powerUpCount = 0;
};

Scaling ChapterScaling(engine::World& world) {
    Scaling scaling;
    if (const run::CMapMaker* chapter = run::CMapManager::Instance(world).ChapterScene()) {
        scaling.basePercent = chapter->fBaseHPScale;
        scaling.percentAmount = chapter->fSquareHP;
        scaling.atkPercent = chapter->fSquareAtk;
        scaling.baseAtkPercent = chapter->fBaseAtkScale;
        // The first floor gives 0, and any growth to the power 0 is 1, so only the base factors
        // count there. Floor 4 applies the growth three times.
        scaling.powerUpCount = chapter->nCurrentFloorNum - 1;
    }
    return scaling;
}

}  // namespace

std::string TemplateNameOf(const std::string& objectName) {
    // "Bat(Clone)" gives "Bat". With no bracket, find returns npos and substr keeps the whole
    // name.
    return objectName.substr(0, objectName.find('('));
}

void CBaseEnemyAI::Describe(engine::Schema<CBaseEnemyAI>& schema) {
    schema.Field("bIsSuperArmor", &CBaseEnemyAI::bIsSuperArmor);
    schema.Field("bIsStunImmune", &CBaseEnemyAI::bIsStunImmune);
    schema.Field("bIsStatusEffectImmune", &CBaseEnemyAI::bIsStatusEffectImmune);
    schema.Field("fMoveSpeed", &CBaseEnemyAI::fMoveSpeed);
    schema.Field("IsUseAttackDelay", &CBaseEnemyAI::IsUseAttackDelay);
    schema.Field("nBaseHealth", &CBaseEnemyAI::nBaseHealth);
    schema.Field("nBaseAtk", &CBaseEnemyAI::nBaseAtk);
}

void CBaseEnemyAI::OnCreate() {
    fOriginMoveSpeed = fMoveSpeed;
    TakeTemplateName();
}

void CBaseEnemyAI::OnEnable() {
    Init();
}

void CBaseEnemyAI::OnDisable() {
    // The flags are cleared before the manager checks its indicators. Existing may return null, in
    // which case the check is skipped.
    DisableInit();
    if (auto* manager = CEnemyManager::Existing(GetWorld())) {
        manager->CheckIndicatorActive();
    }
}

void CBaseEnemyAI::TakeTemplateName() {
    // The cut name is the key SetStat looks up in the stat table, so a copy's suffix left on it
    // would miss the row.
    oName = TemplateNameOf(GetObject().Name());
    GetObject().SetName(oName);
}

// Does nothing here; a brain that can be pushed overrides it and can build on ApplyKnockback.
void CBaseEnemyAI::Knockback(float /*power*/, glm::vec2 /*knockDir*/, float /*timer*/) {}

void CBaseEnemyAI::Init() {
    bIsKnockBack = false;
}

void CBaseEnemyAI::DisableInit() {
    bIsMoving = false;
    bIsAttack = false;
    bIsStun = false;
    bIsSlow = false;
    bIsStunImmune = false;
    fSlowAmount = 1;
    // Undoes whatever slow or bind was in force, so it does not follow the enemy into its next
    // life.
    SetOriginSpeed();
}

void CBaseEnemyAI::SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                           int powerUpCount) {
    if (GetObject().Name().find('(') != std::string::npos) {
        TakeTemplateName();
    }
    const float hpGrowth = std::pow(fPercentAmount, static_cast<float>(powerUpCount));
    const float atkGrowth = std::pow(fAtkPercent, static_cast<float>(powerUpCount));
    int element = kFallbackElement;
    if (const stEnemyStat* row = CEnemyManager::Instance(GetWorld()).GetEnemyStatus(oName)) {
        // The cast drops the fraction: 101 health, base factor 1 and growth 1.5 over two power-ups
        // give 101 * 2.25 = 227.25, stored as 227.
        nHealth = static_cast<int>(hpGrowth * (static_cast<float>(row->nMaxHp) * fBasePercent));
        nAtk = static_cast<int>(atkGrowth * (static_cast<float>(row->nAtk) * fBaseAtkPercent));
        fMoveSpeed = row->fMoveSpeed;
        element = row->nElement;
    } else {
        // Without a row, health and attack come from the template's base values under the same
        // scaling, but the speed is the fixed fallback, not the template's.
        nHealth = static_cast<int>(static_cast<float>(nBaseHealth) * fBasePercent * hpGrowth);
        nAtk = static_cast<int>(atkGrowth * (static_cast<float>(nBaseAtk) * fBaseAtkPercent));
        fMoveSpeed = kFallbackMoveSpeed;
        engine::log::Warning("Data Missing: the enemy stat table has no row \"{}\"", oName);
    }
    // The original speed must follow the new one, or SetOriginSpeed would bring back the speed
    // from before this call.
    fOriginMoveSpeed = fMoveSpeed;
    if (CEnemyHealth* health = GetObject().Get<CEnemyHealth>()) {
        health->SetHP(nHealth, element);
    }
}

bool CBaseEnemyAI::GetIsAttackDelay() {
    return true;
}

void CBaseEnemyAI::SetSpeed(float speed, bool bIsBind) {
    // A slow overrides the requested speed unless the call is a bind. With original speed 4 and
    // slow 0.5, SetSpeed(6, false) gives 2, while SetSpeed(0, true) gives 0.
    if (!bIsBind && bIsSlow) {
        fMoveSpeed = fOriginMoveSpeed * fSlowAmount;
    } else {
        fMoveSpeed = speed;
    }
}

void CBaseEnemyAI::SetOriginSpeed() {
    fMoveSpeed = fOriginMoveSpeed;
}

void CBaseEnemyAI::SetStun(bool isStun) {
    // An immune enemy keeps its velocity and has any stun cleared. Otherwise the body is halted
    // both when a stun starts and when it ends.
    if (bIsStunImmune) {
        bIsStun = false;
    } else {
        bIsStun = isStun;
        if (auto* body = GetObject().Get<engine::Body>()) {
            body->SetVelocity({0, 0});
        }
    }
    // The animator gets the resulting flag rather than the argument, so an immune enemy never
    // plays the stun.
    SetAnimatorBool("Stun", bIsStun);
}

void CBaseEnemyAI::SetSlow(bool slow, float slowAmount) {
    // Only records the slow; fMoveSpeed changes at the next SetSpeed or SetOriginSpeed.
    bIsSlow = slow;
    fSlowAmount = slowAmount;
}

// Body and timer belong to the calling brain: the body is looked up once and kept there, and the
// brain counts the timer down itself. Returns false when nothing was changed.
bool CBaseEnemyAI::ApplyKnockback(float power, glm::vec2 knockDir, float timer, engine::Handle<engine::Body>& body,
                                  float& currentTimer) {
    // A hit that lands as the enemy dies (or on one still in its pool) must not stagger or push it: the
    // push would carry over to its next life.
    if (power == 0.0f || bIsSuperArmor || !GetObject().ActiveInHierarchy()) {
        return false;
    }
    if (!body) {
        body = GetObject().Get<engine::Body>();
    }
    // The direction is not normalised here, so its length scales the push: power 5 along (0.6,
    // 0.8) gives velocity (3, 4).
    SetBodyVelocity(body, knockDir * power);
    bIsKnockBack = true;
    SetAnimatorBool("Knockback", true);
    currentTimer = timer;
    // Each push ends 0.12 s after its own hit, so a second hit soon after is cut short by the first's end.
    Invoke(kKnockbackPushSeconds, [this] { KnockbackForceEnd(); });
    return true;
}

void CBaseEnemyAI::SetAnimatorBool(const char* name, bool value) {
    if (!animator) {
        animator = GetObject().Get<engine::Animator>();
    }
    if (engine::Animator* found = animator.Get()) {
        found->SetBool(name, value);
    }
}

void CBaseEnemyAI::FaceLeft(bool left) {
    glm::vec3 scale = GetObject().LocalScale();
    // Flips the sign only when it is wrong, so repeated calls do not toggle it and the size is
    // kept: 1.2 becomes -1.2 and stays there.
    if ((left && scale.x > 0) || (!left && scale.x < 0)) {
        scale.x = -scale.x;
        GetObject().SetLocalScale(scale);
    }
}

void CBaseEnemyAI::SetBodyVelocity(engine::Handle<engine::Body>& body, glm::vec2 velocity) {
    if (engine::Body* found = body.Get()) {
        found->SetVelocity(velocity);
    }
}

run::CLivingEntity* CBaseEnemyAI::SummonEnemy(const std::string& enemyName) {
    engine::Object* enemy = CEnemyManager::Instance(GetWorld()).GetEnemyObject(enemyName);
    // With no point given, the summon is placed near the target.
    return enemy == nullptr ? nullptr : ScaleSummon(*enemy, true);
}

run::CLivingEntity* CBaseEnemyAI::SummonEnemy(const std::string& enemyName, glm::vec3 point) {
    engine::Object* enemy = CEnemyManager::Instance(GetWorld()).GetEnemyObject(enemyName);
    if (enemy == nullptr) {
        return nullptr;
    }
    // The position is set first and the flag below keeps ScaleSummon from moving the enemy away
    // from it.
    enemy->SetPosition(point);
    return ScaleSummon(*enemy, false);
}

// Returns the health component, so null can also mean that the enemy was summoned but has none.
run::CLivingEntity* CBaseEnemyAI::ScaleSummon(engine::Object& enemy, bool placeBesideTarget) {
    CEnemyHealth* health = enemy.Get<CEnemyHealth>();
    if (health != nullptr) {
        health->bIsSummonEnenmy = true;
    }
    const Scaling scaling = ChapterScaling(GetWorld());
    if (placeBesideTarget) {
        // Falls back in steps: the summon's own position without a target, and the unadjusted
        // point without a current room. Its depth is kept in every case.
        glm::vec2 near(enemy.Position());
        if (const engine::Object* target = CEnemyPatternManager::Instance(GetWorld()).Target()) {
            near = glm::vec2(target->Position());
        }
        if (run::CMap* room = run::CMapManager::Instance(GetWorld()).CurrentMap()) {
            near = room->GetSummonablePos(near);
        }
        enemy.SetPosition({near.x, near.y, enemy.Position().z});
    }
    if (auto* brain = enemy.Get<CBaseEnemyAI>()) {
        // Summons get the current floor's scaling, so one called on a later floor is as strong as
        // that floor asks.
        brain->SetStat(scaling.basePercent, scaling.percentAmount, scaling.atkPercent, scaling.baseAtkPercent,
                       scaling.powerUpCount);
    }
    return health;
}

void CBaseEnemyAI::IgnoreRoomObstacles() {
    engine::World& world = GetWorld();
    run::CMap* room = run::CMapManager::Instance(world).CurrentMap();
    // Works on the room that is current at the time of the call; with none, nothing changes.
    if (room == nullptr) {
        return;
    }
    core::Function::IgnoreObjectToObjectInLayer(CEnemyPatternManager::Instance(world).obstacleLayer, GetObject(),
                                                room->GetObject());
}

}  // namespace enemies
