/*
 * Drives a floating boss that waits out its delay while the hero is in sight, then draws a crash,
 * a spiral or a summoning by weight. The draw raises an animator flag, and the clips call the
 * operations that do the work. A crash unroots the body, sends it off and counts the flight down
 * in a routine that shuts the hit box and ends the attack; the other two wait for a call to
 * AttackEnd. DisableInit breaks off a crash, puts its strip away and kills the summons, and life_
 * keeps strips of earlier lives from striking.
 */
#include "enemies/mb_ignis_fatuus.h"

#include <algorithm>
#include <cmath>

#include "core/effect_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/danger_area.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/enemy_rush.h"
#include "enemies/enemy_sight.h"
#include "enemies/rooted_tree.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/living_entity.h"
#include "run/map.h"
#include "run/map_manager.h"

namespace enemies {
namespace {

constexpr const char* kAttackPivot = "AttackPivot";
constexpr const char* kStrip = "FX_DangerArea";
constexpr const char* kRushTrail = "FX_EnemyRush";
constexpr const char* kCharge = "FX_DarkCharging";

const char* PatternBool(CMBIgnisFatuus::EAttackPattern kind) {
    switch (kind) {
        case CMBIgnisFatuus::EAttackPattern::E_BODYCRASH:
            return "Crash";
        case CMBIgnisFatuus::EAttackPattern::E_SPIRAL:
            return "Spiral";
        case CMBIgnisFatuus::EAttackPattern::E_SUMMON:
            return "Summon";
    }
    // Reached only by a value outside the enum, since the switch returns for all three kinds.
    return "Crash";
}

}  // namespace

void CMBIgnisFatuus::Describe(engine::Schema<CMBIgnisFatuus>& schema) {
    schema.Base<CMarksEnemyAI>();
    schema.Field("patternWeight", &CMBIgnisFatuus::patternWeight);
    schema.Field("myAttackCollider", &CMBIgnisFatuus::myAttackCollider);
    schema.Field("attackPivot", &CMBIgnisFatuus::attackPivot);
    schema.Field("nMaxSummonCnt", &CMBIgnisFatuus::nMaxSummonCnt);
    schema.Field("fBodyCrashDistance", &CMBIgnisFatuus::fBodyCrashDistance);
    schema.Operation("MakeDangerLine", &CMBIgnisFatuus::MakeDangerLine);
    schema.Operation("Attack", &CMBIgnisFatuus::Attack);
    schema.Operation("BodyCrash", &CMBIgnisFatuus::BodyCrash);
    schema.Operation("BodyCrashEnd", &CMBIgnisFatuus::BodyCrashEnd);
    schema.Operation("SprialAttack", &CMBIgnisFatuus::SprialAttack);
    schema.Operation("CreateSummons", &CMBIgnisFatuus::CreateSummons);
    schema.Operation("WarningArea", &CMBIgnisFatuus::WarningArea);
    schema.Operation("AttackEnd", &CMBIgnisFatuus::AttackEnd);
    schema.Operation("Idle", &CMBIgnisFatuus::Idle);
}

void CMBIgnisFatuus::OnCreate() {
    CMarksEnemyAI::OnCreate();
    bIsSuperArmor = true;
    bIsStatusEffectImmune = true;
    if (patternWeight.empty()) {
        patternWeight.resize(3);
    }
    allWeight = TotalPatternWeight(PatternWeights(patternWeight));
    // Zero or less means the default of 3, so a limit of 0 cannot be used to forbid summons.
    if (nMaxSummonCnt <= 0) {
        nMaxSummonCnt = kDefaultMaxSummons;
    }
    if (fBodyCrashDistance <= 0) {
        fBodyCrashDistance = kDefaultCrashDistance;
    }
}

void CMBIgnisFatuus::OnEnable() {
    CMarksEnemyAI::OnEnable();
    summonList.clear();
}

void CMBIgnisFatuus::OnDisable() {
    CMarksEnemyAI::OnDisable();
    // Clearing drops the handles and kills nobody; the killing is done in DisableInit, which needs
    // the list still filled when it runs.
    summonList.clear();
}

void CMBIgnisFatuus::Init() {
    FindParts();
    if (!attackPivot) {
        attackPivot = GetObject().Find(kAttackPivot);
    }
    if (!myAttackCollider) {
        myAttackCollider = GetObject().GetInChildren<CEnemyAttackCollider>(true);
    }
    if (CEnemySight* sight = enemySight.Get()) {
        sight->myAi = this;
        sight->Init();
    }
    fCurrentKnockbackTimer = fOriginKnockbackTimer;
    fCurrentDelay = fOriginAttackDelay;
    // A disable clears the stun immunity of every enemy; no stun takes hold on the lord in any life.
    bIsStunImmune = true;
    // Strips shown earlier hold the old number, so their ends find a mismatch and do nothing.
    ++life_;
    CloseHitBox();
    RootBody(rb.Get(), true);
    // Every life, not only the first: a lord met again in a later room must float over that room's rocks.
    IgnoreRoomObstacles();
}

void CMBIgnisFatuus::SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                             int powerUpCount) {
    CBaseEnemyAI::SetStat(fBasePercent, fPercentAmount, fAtkPercent, fBaseAtkPercent, powerUpCount);
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        // The hit box keeps its own copy of the attack value. It is renewed after the base call so
        // that it takes the nAtk which that call leaves behind.
        hitBox->nAttackStat = nAtk;
    }
}

void CMBIgnisFatuus::DisableInit() {
    CMarksEnemyAI::DisableInit();
    SetAnimatorBool("Attack", false);
    SetAnimatorBool("Move", false);
    currentAttackLine = glm::vec3(0.0f);
    nPatternIndex = -1;
    SetAnimatorBool("Spiral", false);
    SetAnimatorBool("Summon", false);
    // Put away mid-crash, it must not fly on or come back with its hit box open.
    StopRoutine(crashRoutine_);
    crashRoutine_ = {};
    // This halts and roots the body but leaves the hit box as it was, so CloseHitBox has to
    // follow.
    BodyCrashEnd();
    CloseHitBox();
    // A strip still showing for this life goes without striking.
    if (CDangerArea* strip = strip_.Get(); strip != nullptr && strip->GetObject().ActiveSelf()) {
        strip->PushEffect();
    }
    strip_ = {};
    KillSummons(summonList, kSummonKillDamage);
    RootBody(rb.Get(), true);
}

void CMBIgnisFatuus::OnFrame() {
    const CEnemySight* sight = enemySight.Get();
    if (sight != nullptr && sight->IsInSight()) {
        if (bIsAttack) {
            SetAnimatorBool("Attack", true);
        } else {
            // The delay counts only in sight and between attacks; when the hero is lost it pauses
            // where it stands.
            fCurrentDelay -= GetWorld().GetTime().Delta();
            if (fCurrentDelay <= 0.0f) {
                fCurrentDelay = fOriginAttackDelay;
                SetBodyVelocity(rb, {0, 0});
                bIsAttack = true;
                SelectPattern();
                // A table that draws nothing plays nothing: the lord waits its delay again.
                bIsAttack = nPatternIndex >= 0;
            }
        }
    }
    // The hit box has a body of its own; it rides with the lord's.
    CEnemyAttackCollider* hitBox = myAttackCollider.Get();
    engine::Body* own = rb.Get();
    if (hitBox != nullptr && own != nullptr) {
        if (engine::Body* hitBody = hitBox->myRb.Get()) {
            // Runs whether or not the hero is in sight, so the box keeps up with a crash that has
            // carried the lord away from him.
            hitBody->MoveTo(own->Position());
        }
    }
}

void CMBIgnisFatuus::SelectPattern() {
    nPatternIndex = enemies::SelectPattern(PatternWeights(patternWeight), allWeight, GetWorld().GetRandom());
    // No flag is raised, and OnFrame reads the negative index to release bIsAttack.
    if (nPatternIndex < 0) {
        return;
    }
    // The test goes by the entry's place in the table, not its kind, so the summon entry has to be
    // the third for the redraw to work. SummonCheck tests the limit again in any case.
    if (nPatternIndex == kSummonIndex && !IsSummonAble()) {
        // The court is full: a crash or a spiral instead, in the ratio of their weights.
        const int w0 = std::max(0, patternWeight[0].patternWeight);
        const int w1 = patternWeight.size() > 1 ? std::max(0, patternWeight[1].patternWeight) : 0;
        // With weights 3 and 1, a c of 0, 1 or 2 is below 3 and picks entry 0, while 3 picks entry
        // 1. Negative weights count as zero; if both are zero, c is 0 and entry 1 is taken.
        const int c = w0 + w1 > 0 ? GetWorld().GetRandom().Range(0, w0 + w1) : 0;
        nPatternIndex = c >= w0 ? 1 : 0;
        if (nPatternIndex >= static_cast<int>(patternWeight.size())) {
            nPatternIndex = -1;
            return;
        }
    }
    // Only the pattern's own flag is raised here; "Attack" follows in the next OnFrame with the
    // hero in sight, as bIsAttack is true by then.
    SetAnimatorBool(PatternBool(patternWeight[static_cast<std::size_t>(nPatternIndex)].myAttackPattern), true);
}

void CMBIgnisFatuus::MakeDangerLine() {
    const glm::vec3 at = GetObject().Position();
    CEnemyPatternManager& targeting = CEnemyPatternManager::Instance(GetWorld());
    // BodyCrash flies along this stored line when the strip ends 0.7 s later, so the crash keeps
    // to its mark and the hero can step out of it.
    currentAttackLine = targeting.GetTargetDir(at);
    engine::Object* band = core::CEffectManager::Instance(GetWorld()).GetEffect(kStrip, at);
    CDangerArea* strip = band != nullptr ? band->Get<CDangerArea>() : nullptr;
    if (strip == nullptr) {
        // No strip to wait for: strike at once rather than hang in the wind-up.
        Attack();
        return;
    }
    band->SetRotation(targeting.GetRotatedir(static_cast<int>(ESpriteDir::E_TOP), currentAttackLine));
    strip_ = strip;
    const int life = life_;
    strip->Set(
        kStripLength, kStripSeconds,
        [this, life] {
            if (life == life_) {
                // The strip has run out, so its handle is dropped and DisableInit will not try to
                // put it away.
                strip_ = {};
                Attack();
            }
        },
        1.0f);
}

void CMBIgnisFatuus::Attack() {
    // life_ changes only in Init, so a strip end or clip call arriving between DisableInit and the
    // next Init is stopped here, by the inactive object or the index of -1. The range test also
    // keeps the lookup below inside the table.
    if (!GetObject().ActiveInHierarchy() || nPatternIndex < 0 ||
        nPatternIndex >= static_cast<int>(patternWeight.size())) {
        return;
    }
    switch (patternWeight[static_cast<std::size_t>(nPatternIndex)].myAttackPattern) {
        case EAttackPattern::E_BODYCRASH:
            BodyCrash();
            break;
        case EAttackPattern::E_SPIRAL:
            SprialAttack();
            break;
        case EAttackPattern::E_SUMMON:
            SummonCheck();
            break;
    }
}

void CMBIgnisFatuus::BodyCrash() {
    engine::Body* body = rb.Get();
    // The speed is a divisor below, so it must be above zero. AttackEnd is called because no
    // routine will start to do it, and without it bIsAttack would block the next draw.
    if (body == nullptr || fMoveSpeed <= 0.0f) {
        AttackEnd();
        return;
    }
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_CHARGE01, kCrashVolume);
    // Free to fly for the crash; it roots again where the crash ends.
    RootBody(body, false);
    body->SetVelocity(glm::vec2(currentAttackLine) * fMoveSpeed);
    StopRoutine(crashRoutine_);
    // The flight is timed, not measured: a distance of 8 at a speed of 4 gives 2 s. This covers
    // the distance as long as currentAttackLine has length 1.
    crashRoutine_ = StartRoutine(Crash(static_cast<float>(fBodyCrashDistance) / fMoveSpeed));
}

engine::Routine CMBIgnisFatuus::Crash(float seconds) {
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        hitBox->AttackOn();
    }
    if (engine::Object* trail =
            core::CEffectManager::Instance(GetWorld()).GetEffect(kRushTrail, GetObject().Position())) {
        if (auto* rush = trail->Get<CEnemyRush>()) {
            rush->Set(&GetObject(), glm::vec2(currentAttackLine), seconds, kRushTrailScale);
        }
    }
    // Time is taken off in whole frames, so the flight may run over by less than one: 2 s at 0.03
    // s a frame ends after 67 frames, or 2.01 s.
    float left = seconds;
    while (left > 0.0f) {
        co_await engine::NextFrame{};
        left -= GetWorld().GetTime().Delta();
    }
    // Cleared first, so IsCrashing is already false during the last steps. The hit box is shut
    // separately because AttackEnd does not touch it.
    crashRoutine_ = {};
    CloseHitBox();
    AttackEnd();
}

void CMBIgnisFatuus::BodyCrashEnd() {
    // Also called when nothing flew, through AttackEnd after a spiral or a summoning; halting and
    // rooting a body already at rest changes nothing. It leaves crashRoutine_ alone, so whoever
    // cuts a crash short must stop that first, as DisableInit does.
    if (engine::Body* body = rb.Get()) {
        body->SetVelocity({0, 0});
        RootBody(body, true);
        SetAnimatorBool("Crash", false);
    }
}

void CMBIgnisFatuus::AttackEnd() {
    BodyCrashEnd();
    // OnFrame may count again from here. The delay was refilled at the draw and has stood still
    // since, so a full wait follows.
    bIsAttack = false;
    SetAnimatorBool("Attack", false);
    SetAnimatorBool("Spiral", false);
    SetAnimatorBool("Summon", false);
}

void CMBIgnisFatuus::SprialAttack() {
    if (!GetObject().ActiveInHierarchy()) {
        return;
    }
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_FIRE_SHOT02);
    CEnemyPatternManager::Instance(GetWorld()).SpiralBullet(PivotPosition(), nAtk);
}

void CMBIgnisFatuus::CreateSummons() {
    // Takes the same path as the summon case in Attack, so both obey the limit.
    SummonCheck();
}

void CMBIgnisFatuus::DropFallenSummons() {
    std::erase_if(summonList, [](const engine::Handle<run::CLivingEntity>& summon) {
        const run::CLivingEntity* entity = summon.Get();
        // The handle is tested first, as the other two tests need a living object behind it.
        return entity == nullptr || !entity->IsAlive() || !entity->GetObject().ActiveInHierarchy();
    });
}

bool CMBIgnisFatuus::IsSummonAble() {
    // More than a query: the list is shortened before it is counted, so fallen summons free their
    // places at once.
    DropFallenSummons();
    return static_cast<int>(summonList.size()) < nMaxSummonCnt;
}

void CMBIgnisFatuus::SummonCheck() {
    if (!GetObject().ActiveInHierarchy()) {
        return;
    }
    // The fallen leave the court before it is counted, so each is replaced and the living are never
    // more than the limit.
    for (int pass = 0; pass < 2; ++pass) {
        // Asked again on the second pass because the first summon may have filled the court: with
        // a limit of 3, two living leave room for one more, one living for both.
        if (!IsSummonAble()) {
            return;
        }
        run::CLivingEntity* summon = SummonEnemy(core::KDefine::NAME_IGNISFATUUS);
        if (summon == nullptr) {
            return;
        }
        summonList.emplace_back(summon);
        // A summon without this brain or without a sight is left as it is, but still counts toward
        // the limit.
        if (auto* brain = summon->GetObject().Get<CMarksEnemyAI>()) {
            if (CEnemySight* sight = brain->GetEnemySight()) {
                sight->InSightPlayer();
            }
        }
    }
}

void CMBIgnisFatuus::WarningArea() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_CHARGING);
    core::CEffectManager::Instance(GetWorld()).GetEffect(kCharge, PivotPosition());
}

void CMBIgnisFatuus::CloseHitBox() {
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        hitBox->AttackOff();
    }
}

glm::vec3 CMBIgnisFatuus::PivotPosition() const {
    const engine::Object* pivot = attackPivot.Get();
    // Without a pivot the charge and the bolts start from the lord's own position.
    return pivot != nullptr ? pivot->Position() : GetObject().Position();
}

}  // namespace enemies
