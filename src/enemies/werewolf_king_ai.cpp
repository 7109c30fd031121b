/*
 * Runs the werewolf king's fight: OnFrame chases until the delay is over and he is in range, then
 * SelectPattern draws an attack and hands its number to the animator. The operations listed in
 * Describe then do the work of the howl, the leap, the scratch and the tornado. The leap is spread
 * over several calls and frames, held together by bIsLeap, bIsLanding_, bAirborne_, airPoint_ and
 * landPoint. AttackEnd closes an attack and restarts the delay, while StandDown puts the pattern
 * state back for a new life.
 */
#include "enemies/werewolf_king_ai.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "core/camera_shake.h"
#include "core/effect_manager.h"
#include "core/kdefine.h"
#include "core/sound.h"
#include "core/sound_manager.h"
#include "enemies/agent_script.h"
#include "enemies/attack_range.h"
#include "enemies/danger_effect.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/enemy_sight.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "run/map.h"
#include "run/map_manager.h"

namespace enemies {
namespace {

// The first three are looked up under the king's own object and have to match its template; the
// FX_ names after them are asked of the effect manager.
constexpr const char* kAttackPivot = "AttackPivot";
constexpr const char* kHowlingPoint = "HowlingPoint";
constexpr const char* kCirclePath = "RangeCollider/FX_DangerCircle";
constexpr const char* kHowlEffect = "FX_Howling";
constexpr const char* kJumpDust = "FX_JumpDust";
constexpr const char* kLandEffect = "FX_Land";
constexpr const char* kSmokeEffect = "FX_Smoke";
constexpr const char* kScratchEffect = "FX_Scratch";
constexpr const char* kDeathEffect = "FX_EnemyDeath";
// The scratch and the landing reach out this far (their SetDamage distance).
constexpr float kStrikeDistance = 5.0f;
// The tornado's touch hurts a quarter of his attack.
constexpr float kTornadoShare = 0.25f;
// After the smoke he stands a step off the hero, the first free way of twelve turned 30 degrees apart.
constexpr float kSideStep = 1.0f;
constexpr float kSideStepTurn = 30.0f;
// With the unturned try this makes twelve, the last at 330 degrees; one more would repeat the
// first.
constexpr int kSideStepTurns = 11;
constexpr int kPatternCount = 4;

}  // namespace

// Replaces the drawn pattern with a howl when his health has fallen past a threshold. With maxHp
// 1000 and two howls left the thresholds are 500 and 250. nSummonCount and bIsSummon are changed
// in place and have to last from one draw to the next within a life.
int WerewolfKingPattern(int drawn, int currentHp, int maxHp, int& nSummonCount, bool& bIsSummon,
                        engine::Random& random) {
    int index = drawn;
    bool forced = false;
    if (!bIsSummon && nSummonCount >= 1) {
        // The highest threshold left is tested first and one call uses up one howl. A drop from
        // 600 straight to 200 therefore forces a howl now, by the 500 mark, and another at the
        // next draw, by the 250 mark. A howl that was merely drawn does not lower the count.
        for (int k = nSummonCount; k >= 1; --k) {
            if (static_cast<float>(currentHp) <= static_cast<float>(maxHp) * 0.25f * static_cast<float>(k)) {
                index = static_cast<int>(CWerewolfKingAI::EAttackPattern::E_SUMMON);
                --nSummonCount;
                // Set with the last threshold: from then on the forced branch stays shut and a
                // drawn howl is exchanged for another draw.
                bIsSummon = k == 1;
                forced = true;
                break;
            }
        }
    }
    // A howl the thresholds forced stands even when it was the last: only a drawn one gives way.
    if (bIsSummon && !forced && drawn == static_cast<int>(CWerewolfKingAI::EAttackPattern::E_SUMMON)) {
        // This second draw takes no account of the weights.
        index = random.Range(1, kPatternCount);
    }
    return index;
}

void CWerewolfKingAI::Describe(engine::Schema<CWerewolfKingAI>& schema) {
    schema.Base<CMeleeAI>();
    schema.Field("patternWeight", &CWerewolfKingAI::patternWeight);
    schema.Field("fOriginAttackDelay", &CWerewolfKingAI::fOriginAttackDelay);
    schema.Field("fLandCircleScale", &CWerewolfKingAI::fLandCircleScale);
    schema.Field("fLandHurtSeconds", &CWerewolfKingAI::fLandHurtSeconds);
    schema.Operation("HowlingEffect", &CWerewolfKingAI::HowlingEffect);
    schema.Operation("Howling", &CWerewolfKingAI::Howling);
    schema.Operation("DangerArea", &CWerewolfKingAI::DangerArea);
    schema.Operation("Leap", &CWerewolfKingAI::Leap);
    schema.Operation("LeapEnd", &CWerewolfKingAI::LeapEnd);
    schema.Operation("Land", &CWerewolfKingAI::Land);
    schema.Operation("LandEnd", &CWerewolfKingAI::LandEnd);
    schema.Operation("MoveWolfKing", &CWerewolfKingAI::MoveWolfKing);
    schema.Operation("Scratch", &CWerewolfKingAI::Scratch);
    schema.Operation("Dust", &CWerewolfKingAI::Dust);
    schema.Operation("Tornado", &CWerewolfKingAI::Tornado);
    schema.Operation("TornadoEnd", &CWerewolfKingAI::TornadoEnd);
    schema.Operation("AttackColliderOn", &CWerewolfKingAI::AttackColliderOn);
    schema.Operation("AttackColliderOff", &CWerewolfKingAI::AttackColliderOff);
}

std::vector<int> CWerewolfKingAI::Weights() const {
    return PatternWeights(patternWeight);
}

void CWerewolfKingAI::OnCreate() {
    CMeleeAI::OnCreate();
    bIsSuperArmor = true;
    bIsStunImmune = true;
    bIsStatusEffectImmune = true;
    IsUseAttackDelay = true;
    summonList.clear();
    if (patternWeight.empty()) {
        // A table the template left out draws nothing: he only chases.
        patternWeight.resize(3);
    }
    // The total is kept while the weights are read afresh at each draw, so a later change to
    // patternWeight needs this sum worked out again. It comes after the resize so that it covers
    // the filled table.
    allWeight = TotalPatternWeight(Weights());
    howlingPoint = GetObject().Find(kHowlingPoint);
}

void CWerewolfKingAI::OnEnable() {
    CMeleeAI::OnEnable();
    // Marks him as in play; OnDisable checks it before showing the death effects.
    bOut_ = true;
    if (CEnemyAttackRange* range = enemyAttackRange.Get()) {
        range->StartChkDistance();
    }
}

void CWerewolfKingAI::Init() {
    CMeleeAI::Init();
    engine::Object& self = GetObject();
    if (!attackPivot) {
        attackPivot = self.Find(kAttackPivot);
    }
    if (!dangerCircle) {
        if (engine::Object* circle = self.Find(kCirclePath)) {
            dangerCircle = circle->Get<CDangerEffect>();
        }
    }
    // A disable clears every enemy's stun immunity; the king shrugs off stuns in every life.
    bIsStunImmune = true;
    summonList.clear();
    // Two forced howls for each life, at half and at a quarter of his health, as
    // WerewolfKingPattern reads the count.
    nSummonCount = 2;
    bIsSummon = false;
    // Has to follow the lookup of the circle, which it hides through the handle set above.
    StandDown();
    IgnoreRoomObstacles();
}

// Drops whatever attack state is left without moving him. The delay starts full, so the first
// attack of a life has to be waited for like the later ones.
void CWerewolfKingAI::StandDown() {
    nPatternIndex = -1;
    fCurrentDelay = fOriginAttackDelay;
    landPoint = glm::vec3(0.0f);
    bIsLeap = false;
    bIsLanding_ = false;
    bAirborne_ = false;
    ShowCircle(false);
    SetSolid(true);
    ResetPatternOutput();
}

// The animator's resting value is 0, while nPatternIndex rests at -1. TornadoEnd has to be lowered
// here, or the next tornado would begin with its end already signalled.
void CWerewolfKingAI::ResetPatternOutput() {
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackPattern", 0);
        anim->SetBool("TornadoEnd", false);
    }
}

void CWerewolfKingAI::SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                              int powerUpCount) {
    // The base call goes first, so the circle and the hit box take nAtk as it stands afterwards.
    CMeleeAI::SetStat(fBasePercent, fPercentAmount, fAtkPercent, fBaseAtkPercent, powerUpCount);
    if (CDangerEffect* circle = dangerCircle.Get()) {
        circle->SetDamage(static_cast<float>(nAtk), kStrikeDistance);
    }
    if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
        // The cast cuts off the fraction: an nAtk of 100 gives 25, and 10 gives 2.
        hitBox->nAttackStat = static_cast<int>(static_cast<float>(nAtk) * kTornadoShare);
    }
}

// OnFrame counts the delay down only in its chasing branch, so time spent stunned or attacking
// does not shorten it.
bool CWerewolfKingAI::GetIsAttackDelay() {
    return fCurrentDelay > 0.0f;
}

void CWerewolfKingAI::SelectPattern() {
    const std::vector<int> weights = Weights();
    engine::Random& random = GetWorld().GetRandom();
    // The qualifier is needed because the member of the same name hides the free function. A
    // negative result means nothing was drawn, and returning at once leaves the howl count and the
    // animator untouched.
    nPatternIndex = enemies::SelectPattern(weights, allWeight, random);
    if (nPatternIndex < 0) {
        return;
    }
    const auto* health = GetObject().Get<CEnemyHealth>();
    const int hp = health != nullptr ? health->nCurrentHp : 0;
    const int maxHp = health != nullptr ? health->nMaxHp : 0;
    nPatternIndex = WerewolfKingPattern(nPatternIndex, hp, maxHp, nSummonCount, bIsSummon, random);
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackPattern", nPatternIndex);
    }
}

// One branch runs each frame, in order of rank: stagger, stun, chase, attack. What follows the
// branches fixes positions, and there the order counts: the king is placed first and the circle
// last.
void CWerewolfKingAI::OnFrame() {
    const float dt = GetWorld().GetTime().Delta();
    if (engine::Object* art = sprite.Get()) {
        art->SetLocalPosition(spriteLocalPoint);
    }
    ChkFlip();
    AgentScript* agent = moveAI.Get();
    bool stopped = false;
    if (bIsKnockBack) {
        // Super armour keeps this from ever happening; a stagger would still drop the attack.
        if (agent != nullptr) {
            agent->StopMove();
        }
        AttackEnd();
        fCurrentKnockbackTimer -= dt;
        if (fCurrentKnockbackTimer > 0.0f) {
            stopped = true;
        } else {
            bIsKnockBack = false;
            SetAnimatorBool("Knockback", false);
        }
    } else if (bIsStun) {
        if (agent != nullptr) {
            agent->StopMove();
        }
    } else if (bIsMoving && !bIsAttack) {
        fCurrentDelay -= dt;
        if (agent != nullptr) {
            agent->SetTarget();
        }
        SetAnimatorBool("Attack", false);
        SetAnimatorBool("Move", bIsMoving);
    } else if ((bIsAttackRange || bIsAttack) && fCurrentDelay <= 0.0f) {
        bIsMoving = false;
        if (!bIsAttack) {
            if (agent != nullptr) {
                agent->StopMove();
            }
            SelectPattern();
            if (nPatternIndex >= 0) {
                Attack();
            } else {
                // Nothing to draw: he goes on chasing.
                bIsAttackRange = false;
                bIsMoving = true;
            }
        }
    }
    if (!stopped) {
        if (CEnemyAttackCollider* hitBox = myAttackCollider.Get()) {
            // The hit box is held on the king's centre, so it goes where he goes during the
            // tornado.
            hitBox->GetObject().SetLocalPosition(glm::vec3(0.0f));
        }
    }
    // While he is up, his place is written again each frame, so nothing else that moves him has a
    // lasting effect. Once bIsLeap falls, the descent takes over.
    if (bIsLeap) {
        GetObject().SetPosition(airPoint_);
    } else if (bIsLanding_) {
        DescendStep(dt);
    }
    // Moving the king also moves the circle hung beneath him, so it is put back after his position
    // for the frame is settled.
    KeepCircleOnLandPoint();
}

void CWerewolfKingAI::Attack() {
    CMeleeAI::Attack();
}

void CWerewolfKingAI::AttackEnd() {
    CMeleeAI::AttackEnd();
    // The delay runs from the end of an attack, not from its start, so a long pattern does not eat
    // into the pause after it.
    fCurrentDelay = fOriginAttackDelay;
    ResetPatternOutput();
    // An attack cut short in the sky comes down where it took off, not 30 units up.
    if (bAirborne_) {
        Arrive();
    }
    // Cleared so that the next leap begins without a mark; Land reads a zero landPoint that way.
    landPoint = glm::vec3(0.0f);
    bIsLeap = false;
    AttackColliderOff();
}

// --- The howl ---------------------------------------------------------------------------------------------

void CWerewolfKingAI::HowlingEffect() {
    engine::World& world = GetWorld();
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_WEREWOLF_SHOUT);
    const engine::Object* point = howlingPoint.Get();
    engine::Object* howl = core::CEffectManager::Instance(world).GetEffect(
        kHowlEffect, point != nullptr ? point->Position() : GetObject().Position());
    if (howl != nullptr) {
        // The effect takes over his whole scale, mirroring included.
        howl->SetLocalScale(GetObject().LocalScale());
    }
    Shake(1.0f, 3.0f, 3.0f);
}

void CWerewolfKingAI::Howling() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_WEREWOLF_SHOUT);
    run::CLivingEntity* summoned = SummonEnemy(kSummonName);
    if (summoned == nullptr) {
        return;
    }
    // The newcomer is told at once that the player is in sight, so it need not notice him first.
    if (auto* brain = summoned->GetObject().Get<CMeleeAI>()) {
        if (CEnemySight* sight = brain->GetEnemySight()) {
            sight->InSightPlayer();
        }
    }
    // Remembered so that DisableInit can kill it along with the king.
    summonList.emplace_back(summoned);
}

// --- The leap ---------------------------------------------------------------------------------------------

void CWerewolfKingAI::DangerArea() {
    if (const engine::Object* target = CEnemyPatternManager::Instance(GetWorld()).Target()) {
        landPoint = target->Position();
    } else {
        landPoint = GetObject().Position() - glm::vec3(0.0f, kLeapHeight, 0.0f);
    }
    landPoint.z = 0.0f;
    ShowCircle(true);
}

void CWerewolfKingAI::Leap() {
    bIsLeap = true;
    bAirborne_ = true;
    bIsLanding_ = false;
    core::CEffectManager::Instance(GetWorld()).GetEffect(kJumpDust, GetObject().Position());
    // Out of reach up there: no blow finds him and no wall holds him.
    SetSolid(false);
    // This is the one record of where he took off: Arrive subtracts the same height to bring him
    // back when the attack is cut short.
    airPoint_ = GetObject().Position() + glm::vec3(0.0f, kLeapHeight, 0.0f);
    GetObject().SetPosition(airPoint_);
    KeepCircleOnLandPoint();
}

void CWerewolfKingAI::LeapEnd() {
    // Ends the hold in the sky, but bAirborne_ stays set, so an attack broken off before the
    // landing still brings him down. The mark is then made from where the target stands now.
    bIsLeap = false;
    DangerArea();
}

void CWerewolfKingAI::Land() {
    // A zero landPoint means that no mark has been made yet, so one is made before the descent
    // starts.
    if (!bIsLeap && landPoint == glm::vec3(0.0f)) {
        DangerArea();
    }
    bIsLeap = false;
    bIsLanding_ = true;
}

void CWerewolfKingAI::LandEnd() {
    if (bIsLanding_) {
        // Still on the way: he is put down and lands on the next frame.
        GetObject().SetPosition(landPoint);
        KeepCircleOnLandPoint();
    }
}

// Moves him toward landPoint at a fixed speed and keeps his own z. With 10 units left and a step
// of 2, way is scaled by 0.2.
void CWerewolfKingAI::DescendStep(float seconds) {
    engine::Object& self = GetObject();
    const glm::vec3 at = self.Position();
    const glm::vec3 to{landPoint.x, landPoint.y, at.z};
    const glm::vec3 way = to - at;
    const float left = glm::length(way);
    const float step = kLandSpeed * seconds;
    // Takes the last stretch in one go, which prevents overshooting. It also catches a distance of
    // zero, as after LandEnd has put him down, before the division below.
    if (left <= step) {
        self.SetPosition(to);
        Arrive();
        return;
    }
    self.SetPosition(at + way * (step / left));
}

// Ends the flight in one of two ways, and bIsLanding_ tells which, so it is saved before the flags
// are cleared. A real landing brings the sound, the shake and the damage; a leap broken off in the
// sky just puts him back.
void CWerewolfKingAI::Arrive() {
    const bool landed = bIsLanding_;
    bIsLanding_ = false;
    bIsLeap = false;
    bAirborne_ = false;
    engine::Object& self = GetObject();
    if (!landed) {
        // Cut short in the sky: straight back down to where he rose from.
        self.SetPosition(airPoint_ - glm::vec3(0.0f, kLeapHeight, 0.0f));
        ShowCircle(false);
        SetSolid(true);
        return;
    }
    SetSolid(true);
    engine::World& world = GetWorld();
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_JUMP_ATK, 1.5f);
    core::CEffectManager::Instance(world).GetEffect(kLandEffect, self.Position());
    Shake(0.2f, 5.0f, 4.0f);
    // The circle bites now, once, whoever still stands in it.
    if (CDangerEffect* circle = dangerCircle.Get()) {
        circle->bIsDamaged = false;
        // ShowCircle left this collider off during the warning, so the circle starts to hurt at
        // this moment and not before.
        if (auto* shape = circle->GetObject().Get<engine::Collider>()) {
            shape->SetEnabled(true);
        }
        // A switch-off still pending from an earlier landing would otherwise hide this circle too
        // soon.
        CancelInvoke(circleOff_);
        circleOff_ = Invoke(fLandHurtSeconds, [this] {
            circleOff_ = {};
            ShowCircle(false);
        });
    }
}

void CWerewolfKingAI::ShowCircle(bool shown) {
    CDangerEffect* circle = dangerCircle.Get();
    if (circle == nullptr) {
        return;
    }
    engine::Object& object = circle->GetObject();
    // The collider goes off both when showing and when hiding: a warning does no harm until Arrive
    // turns it on.
    if (auto* shape = object.Get<engine::Collider>()) {
        shape->SetEnabled(false);
    }
    if (!shown) {
        object.SetActive(false);
        return;
    }
    object.SetActive(true);
    circle->bIsDamaged = false;
    // The disc fills the ring as he comes down: from the mark to the landing.
    const float seconds = 2.5f + 0.3f;
    // The rate is one over 2.8 seconds, about 0.357 a second, and has to be changed together with
    // the time the leap takes.
    circle->OnDangerEffect(1.0f / seconds, landPoint, glm::vec3(fLandCircleScale, fLandCircleScale, 1.0f));
}

void CWerewolfKingAI::KeepCircleOnLandPoint() {
    // The circle hangs under him in the template; while he flies it must stay on the ground it marks.
    CDangerEffect* circle = dangerCircle.Get();
    if (circle != nullptr && circle->GetObject().ActiveSelf()) {
        circle->GetObject().SetPosition(landPoint);
    }
}

// Leap switches the collider off; Arrive and StandDown switch it on again, so a way out of the sky
// has to pass through one of them.
void CWerewolfKingAI::SetSolid(bool solid) {
    if (auto* collider = GetObject().Get<engine::Collider>()) {
        collider->SetEnabled(solid);
    }
}

// --- The scratch ------------------------------------------------------------------------------------------

void CWerewolfKingAI::MoveWolfKing() {
    engine::World& world = GetWorld();
    engine::Object& self = GetObject();
    // The starting place is kept because the smoke is left there and the side he came from is
    // worked out from it after he has moved.
    const glm::vec3 from = self.Position();
    core::CEffectManager::Instance(world).GetEffect(kSmokeEffect, from + glm::vec3(0.0f, 0.5f, 0.0f));
    const engine::Object* target = CEnemyPatternManager::Instance(world).Target();
    if (target == nullptr) {
        return;
    }
    const glm::vec3 at{target->Position().x, target->Position().y, from.z};
    // He is put on the target first; without a physics world, or with all twelve ways blocked, he
    // stays there.
    self.SetPosition(at);
    // A step off him to the side he came from, so that the rake in front of the king lands on him; when a
    // wall, rock or pond is there, the first free way round.
    const float fromSide = from.x != at.x ? from.x - at.x : (bIsFlip ? 1.0f : -1.0f);
    glm::vec2 side{fromSide > 0.0f ? 1.0f : -1.0f, 0.0f};
    if (auto* physics = world.Find<engine::PhysicsWorld>()) {
        const engine::LayerTable& layers = physics->Layers();
        const engine::LayerMask blocking =
            layers.Mask({core::KDefine::LAYER_WALL, core::KDefine::LAYER_OBSTACLE, core::KDefine::LAYER_WATER});
        for (int turn = 0; turn <= kSideStepTurns; ++turn) {
            // The ray starts at the hero and is as long as the step itself, so a free ray means
            // the way to the new place is clear.
            if (!physics->Raycast(glm::vec2(at), side, kSideStep, blocking).has_value()) {
                self.SetPosition({at.x + side.x * kSideStep, at.y + side.y * kSideStep, at.z});
                break;
            }
            const float radians = glm::radians(kSideStepTurn);
            side = {side.x * std::cos(radians) - side.y * std::sin(radians),
                    side.x * std::sin(radians) + side.y * std::cos(radians)};
        }
    }
    // Faces the hero from the final place, since the turns above may have brought him round to the
    // other side.
    RotateToPlayer();
}

void CWerewolfKingAI::Scratch() {
    engine::World& world = GetWorld();
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_WEREWOLF_ATK02);
    // The rake starts at the pivot and falls back to his own position when the template has none.
    const engine::Object* pivot = attackPivot.Get();
    engine::Object* claw = core::CEffectManager::Instance(world).GetEffect(
        kScratchEffect, pivot != nullptr ? pivot->Position() : GetObject().Position());
    if (claw == nullptr) {
        return;
    }
    claw->SetLocalScale(GetObject().LocalScale());
    if (auto* effect = claw->Get<CBaseEnemyEffect>()) {
        effect->SetDamage(static_cast<float>(nAtk), kStrikeDistance);
    }
}

// --- The tornado ------------------------------------------------------------------------------------------

void CWerewolfKingAI::Dust() {
    core::CEffectManager::Instance(GetWorld()).GetEffect(kJumpDust, GetObject().Position());
}

void CWerewolfKingAI::Tornado() {
    if (AgentScript* agent = moveAI.Get()) {
        // OnFrame renews the target only while he chases, so the tornado has to set the agent
        // going itself.
        agent->SetTarget();
    }
    AttackColliderOn();
    // A wind still playing has to be stopped before its handle is overwritten, as nothing here
    // could reach it afterwards.
    StopWind();
    sound = core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_WIND, 0.5f, true);
    // Drops the timer of an earlier spin, which would otherwise end this one before its time.
    CancelInvoke(tornadoEnd_);
    tornadoEnd_ = Invoke(kTornadoSeconds, [this] {
        // The handle is emptied before TornadoEnd, which cancels whatever timer it still holds.
        tornadoEnd_ = {};
        TornadoEnd();
    });
}

// Reached from the timer or called as an operation. Cancelling first means that an early call is
// not followed by a second one from the timer.
void CWerewolfKingAI::TornadoEnd() {
    CancelInvoke(tornadoEnd_);
    if (AgentScript* agent = moveAI.Get()) {
        agent->StopMove();
    }
    AttackColliderOff();
    StopWind();
    SetAnimatorBool("TornadoEnd", true);
}

void CWerewolfKingAI::AttackColliderOn() {
    CEnemyAttackCollider* hitBox = myAttackCollider.Get();
    if (hitBox == nullptr) {
        return;
    }
    hitBox->AttackOn();
    // Only the body kind of hit box repeats its hits after a delay; another kind is simply
    // switched on.
    if (auto* touch = dynamic_cast<CEnemyBodyAttackCollider*>(hitBox)) {
        // Every spin catches him at its first touch, whatever the last one's repeat delay left.
        touch->bIsAttackTiming = true;
        touch->StartChkDelay();
    }
}

void CWerewolfKingAI::AttackColliderOff() {
    CEnemyAttackCollider* hitBox = myAttackCollider.Get();
    if (hitBox == nullptr) {
        return;
    }
    hitBox->AttackOff();
    if (auto* touch = dynamic_cast<CEnemyBodyAttackCollider*>(hitBox)) {
        // The repeat timer started by AttackColliderOn is stopped together with the hit box.
        touch->StopChkDelay();
    }
}

void CWerewolfKingAI::StopWind() {
    if (core::CSound* wind = sound.Get()) {
        wind->StopSound();
    }
    sound = {};
}

// --- Shared -----------------------------------------------------------------------------------------------

void CWerewolfKingAI::Shake(float duration, float amplitude, float frequency) {
    // Looked up afresh for each shake; in a world without an active manager object or without the
    // shake component nothing happens.
    if (engine::Object* root = GetWorld().FindActive(core::KDefine::NAME_SCENE_MANAGER)) {
        if (auto* shake = root->Get<core::CCameraShake>()) {
            shake->StartingShake(duration, amplitude, frequency);
        }
    }
}

// Takes back rotation, size and mirroring, so the next life starts upright and at scale 1.
void CWerewolfKingAI::PutFigureRight() {
    if (engine::Object* art = sprite.Get()) {
        art->SetLocalRotation(0.0f);
    }
    GetObject().SetLocalRotation(0.0f);
    GetObject().SetLocalScale(glm::vec3(1.0f));
}

void CWerewolfKingAI::OnDisable() {
    StopWind();
    const auto* health = GetObject().Get<CEnemyHealth>();
    // A king who is switched off alive, or who was not in play, gets no death effects.
    if (bOut_ && health != nullptr && !health->IsAlive()) {
        // He is too big for the puff alone: the ground cracks and the dust flies as when he lands.
        core::CEffectManager& effects = core::CEffectManager::Instance(GetWorld());
        effects.GetEffect(kLandEffect, GetObject().Position());
        effects.GetEffect(kDeathEffect, GetObject().Position() + glm::vec3(0.0f, 0.8f, 0.0f));
    }
    bOut_ = false;
    CMeleeAI::OnDisable();
}

void CWerewolfKingAI::DisableInit() {
    CMeleeAI::DisableInit();
    PutFigureRight();
    // The wolves he called die with him, through the list that Howling filled.
    KillSummons(summonList, kSummonKillDamage);
    AttackColliderOff();
    // Both timers are dropped before StandDown, so neither can fire into the next life.
    CancelInvoke(tornadoEnd_);
    CancelInvoke(circleOff_);
    StandDown();
}

}  // namespace enemies
