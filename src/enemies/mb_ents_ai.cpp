/*
 * Drives a rooted boss that waits out a delay while the hero is in sight, draws an attack by
 * weight and gives the animator its kind; clips then call the operations that mark the ground and
 * send thorns. The star and the scattering run as routines, while the aimed row hangs on a strip
 * whose end calls Attack. Marking and striking are separate steps that share dirList, countIndex,
 * currentAttackLine and all8Dir, so these must hold still between a strip and its rows. AttackEnd
 * frees the boss for its next draw.
 */
#include "enemies/mb_ents_ai.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "core/effect_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/danger_area.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/enemy_sight.h"
#include "enemies/ents_thorns.h"
#include "enemies/rooted_tree.h"
#include "engine/animation/animator.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/map.h"
#include "run/map_manager.h"

namespace enemies {
namespace {

constexpr const char* kAttackPivot = "AttackPivot";
constexpr const char* kStrip = "FX_DangerArea";
constexpr const char* kCharging = "FX_DarkCharging";
constexpr float kThornReach = 5.0f;

/// `v` turned by `degrees` about the view axis, anticlockwise.
glm::vec2 Turned(glm::vec2 v, float degrees) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

glm::vec2 Unit(glm::vec2 v) {
    const float length = glm::length(v);
    // A zero vector comes back unchanged, since dividing it by its length would give NaN.
    return length > 0.0f ? v / length : v;
}

const std::vector<glm::vec2>& BaseStar() {
    // Four directions stand for eight, because each is also used reversed: (1, 1) covers (-1, -1)
    // as well.
    static const std::vector<glm::vec2> star{{1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {-1.0f, 1.0f}};
    return star;
}

}  // namespace

void CMBEntsAI::Describe(engine::Schema<CMBEntsAI>& schema) {
    schema.Base<CMarksEnemyAI>();
    schema.Field("patternWeight", &CMBEntsAI::patternWeight);
    schema.Field("nRangedAttackCount", &CMBEntsAI::nRangedAttackCount);
    schema.Field("fRangedAttackDelay", &CMBEntsAI::fRangedAttackDelay);
    schema.Field("fRangedAttackDistanceRange", &CMBEntsAI::fRangedAttackDistanceRange);
    schema.Field("nPlayerRangedFollowCount", &CMBEntsAI::nPlayerRangedFollowCount);
    schema.Field("fEntsThronDistance", &CMBEntsAI::fEntsThronDistance);
    schema.Operation("WarningArea", &CMBEntsAI::WarningArea);
    schema.Operation("Attack", &CMBEntsAI::Attack);
    schema.Operation("MakeDangerLine", &CMBEntsAI::MakeDangerLine);
    schema.Operation("RangedAttack", &CMBEntsAI::RangedAttack);
    schema.Operation("AttackEnd", &CMBEntsAI::AttackEnd);
}

void CMBEntsAI::OnCreate() {
    CMarksEnemyAI::OnCreate();
    SetOriginDirList();
    ApplyRangedDefaults();
    bIsSuperArmor = true;
    bIsStatusEffectImmune = true;
    // An empty table gets three default-made entries before the weights are summed. The sum is
    // taken only here, so code that changes patternWeight later must renew allWeight too: each
    // draw uses both.
    if (patternWeight.empty()) {
        patternWeight.resize(3);
    }
    allWeight = TotalPatternWeight(PatternWeights(patternWeight));
}

void CMBEntsAI::ApplyRangedDefaults() {
    if (nRangedAttackCount <= 0) {
        nRangedAttackCount = kDefaultRangedAttackCount;
    }
    if (fRangedAttackDelay <= 0.0f) {
        fRangedAttackDelay = kDefaultRangedAttackDelay;
    }
    if (fRangedAttackDistanceRange <= 0.0f) {
        fRangedAttackDistanceRange = kDefaultRangedAttackDistanceRange;
    }
    // ScatterRoutine takes a remainder by this number, so it must never be zero.
    if (nPlayerRangedFollowCount <= 0) {
        nPlayerRangedFollowCount = kDefaultPlayerRangedFollowCount;
    }
}

void CMBEntsAI::Init() {
    CMarksEnemyAI::Init();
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
    RootBody(rb.Get(), true);
    fCurrentKnockbackTimer = fOriginKnockbackTimer;
    fCurrentDelay = fOriginAttackDelay;
    // A pooled boss may come back in another room than its first: the obstacles are this room's.
    IgnoreRoomObstacles();
}

void CMBEntsAI::DisableInit() {
    CMarksEnemyAI::DisableInit();
    // The strips already shown run on after the boss has gone; from now on their ends are an old life's.
    ++nLife_;
    SetAnimatorBool("Attack", false);
    SetAnimatorBool("Move", false);
    SetAnimatorBool("RangedAttackEnd", false);
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackPattern", 0);
    }
    currentAttackLine = glm::vec3(0.0f);
    // With -1 PlayingKind finds no entry, and an Attack call that comes before the next draw does
    // nothing.
    nPatternIndex = -1;
    countIndex = 0;
    // A star cut short leaves the list turned by up to 60 degrees, and the next life must begin
    // from the base.
    SetOriginDirList();
    all8Dir = glm::vec3(0.0f);
}

void CMBEntsAI::SetOriginDirList() {
    dirList = BaseStar();
}

void CMBEntsAI::Knockback(float /*power*/, glm::vec2 /*knockDir*/, float /*timer*/) {
    // Rooted and armoured: no blow moves or staggers it.
}

// The delay runs only with the hero in sight and no attack under way; out of sight it pauses and
// is not reset. With a delay of 3 s and the hero hidden after 2, one more second in sight brings
// the draw. It is refilled at the draw, so a full wait follows each AttackEnd.
void CMBEntsAI::OnFrame() {
    const CEnemySight* sight = enemySight.Get();
    if (sight == nullptr || !sight->IsInSight()) {
        return;
    }
    if (bIsAttack) {
        SetAnimatorBool("Attack", true);
        return;
    }
    fCurrentDelay -= GetWorld().GetTime().Delta();
    if (fCurrentDelay > 0.0f) {
        return;
    }
    fCurrentDelay = fOriginAttackDelay;
    SetBodyVelocity(rb, {0, 0});
    bIsAttack = true;
    SelectPattern();
}

void CMBEntsAI::SelectPattern() {
    // The qualifier is needed: inside the class the bare name means this member, not the free
    // function.
    nPatternIndex = enemies::SelectPattern(PatternWeights(patternWeight), allWeight, GetWorld().GetRandom());
    if (nPatternIndex < 0) {
        // Nothing to play: it waits for its next delay rather than hold an attack that never comes.
        bIsAttack = false;
        return;
    }
    SetAnimatorBool("Attack", true);
    if (engine::Animator* anim = animator.Get()) {
        // The star's kind is 0, the same number AttackEnd writes for idle, so the "Attack" flag is
        // what tells the two apart.
        anim->SetInt("AttackPattern", PlayingKind());
    }
}

int CMBEntsAI::PlayingKind() const {
    if (nPatternIndex < 0 || nPatternIndex >= static_cast<int>(patternWeight.size())) {
        return -1;
    }
    return static_cast<int>(patternWeight[static_cast<std::size_t>(nPatternIndex)].myAttackPattern);
}

void CMBEntsAI::AttackEnd() {
    // Until this is cleared OnFrame neither counts the delay nor draws, so an attack clip has to
    // end here. nPatternIndex keeps the last draw.
    bIsAttack = false;
    SetAnimatorBool("Attack", false);
    SetAnimatorBool("RangedAttackEnd", false);
    if (engine::Animator* anim = animator.Get()) {
        anim->SetInt("AttackPattern", 0);
    }
    countIndex = 0;
    all8Dir = glm::vec3(0.0f);
}

void CMBEntsAI::WarningArea() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_CHARGING, 1.0f);
    engine::Object* pivot = attackPivot.Get();
    core::CEffectManager::Instance(GetWorld())
        .GetEffect(kCharging, pivot != nullptr ? pivot->Position() : GetObject().Position());
}

void CMBEntsAI::Attack() {
    switch (PlayingKind()) {
        case static_cast<int>(EAttackPattern::E_LURKER8DIR):
            // A star still running is stopped first: two at once would both turn dirList and reset
            // countIndex, and rows would no longer match their strips.
            StopRoutine(starRoutine_);
            starRoutine_ = StartRoutine(StarRoutine());
            break;
        case static_cast<int>(EAttackPattern::E_NORMALLURKER):
            NormalAttack();
            break;
        case static_cast<int>(EAttackPattern::E_RANGEDATTACK):
            RangedAttack();
            break;
        default:
            break;
    }
}

void CMBEntsAI::RangedAttack() {
    StopRoutine(scatterRoutine_);
    scatterRoutine_ = StartRoutine(ScatterRoutine());
}

void CMBEntsAI::Strip(glm::vec2 dir, float seconds, std::function<void()> action) {
    engine::World& world = GetWorld();
    engine::Object* strip = core::CEffectManager::Instance(world).GetEffect(kStrip, GetObject().Position());
    auto* area = strip != nullptr ? strip->Get<CDangerArea>() : nullptr;
    if (area == nullptr) {
        return;
    }
    strip->SetRotation(
        CEnemyPatternManager::Instance(world).GetRotatedir(static_cast<int>(ESpriteDir::E_TOP), {dir.x, dir.y, 0.0f}));
    area->Set(kLineLength, seconds, std::move(action), 1.0f);
}

void CMBEntsAI::Row(glm::vec2 dir, float length) {
    engine::Object* row =
        core::CEffectManager::Instance(GetWorld()).GetEffect(CLurkerEntsThornEffect::kPoolName, GetObject().Position());
    if (row == nullptr) {
        return;
    }
    if (auto* thorns = row->Get<CLurkerEntsThornEffect>()) {
        thorns->direction = dir;
        // The attack value is read as the row leaves, not when its strip was shown.
        thorns->SetDamage(static_cast<float>(nAtk), length);
    }
}

void CMBEntsAI::MakeDangerLine() {
    currentAttackLine = CEnemyPatternManager::Instance(GetWorld()).GetTargetDir(GetObject().Position());
    // The strip may outlast the boss, so it holds a handle that is checked before use. The life
    // number covers a boss put away and brought back as the same object: a strip from life 4 that
    // ends in life 5 does nothing.
    engine::Handle<CMBEntsAI> self = this;
    const int life = nLife_;
    Strip(glm::vec2(currentAttackLine), kAimedStripSeconds, [self, life] {
        // A strip left from a life that has ended (killed, or the room left) aims at nothing.
        if (CMBEntsAI* boss = self.Get(); boss != nullptr && boss->nLife_ == life) {
            boss->Attack();
        }
    });
}

void CMBEntsAI::NormalAttack() {
    if (!GetObject().ActiveInHierarchy()) {
        return;
    }
    Row(glm::vec2(currentAttackLine), kLineLength);
}

// Volleys come at 0, 0.75, 1.5 and 2.25 s, their rows 0.5 s after each; the fan is marked at 3.0 s
// and strikes at 3.8. The star's strips must stay shorter than the pause between volleys, because
// their ends read dirList, which the next volley turns.
engine::Routine CMBEntsAI::StarRoutine() {
    for (int volley = 0; volley < kStarVolleys; ++volley) {
        if (volley > 0) {
            co_await engine::Seconds(kVolleySeconds);
        }
        // Every volley starts from the star's first direction, the first included: a fight cut short in the
        // middle of a volley leaves the count wherever it stopped.
        countIndex = 0;
        Lurker8Dir(kTurnDegrees);
    }
    co_await engine::Seconds(kVolleySeconds);
    DangerLineAll8Dir(kTurnDegrees);
    // The fan's strips carry no action, so this wait, as long as the strips last, is what times
    // the rows.
    co_await engine::Seconds(kFanStripSeconds);
    CreateAll8Dir();
    all8Dir = glm::vec3(0.0f);
    SetOriginDirList();
    starRoutine_ = {};
}

void CMBEntsAI::Lurker8Dir(float angle) {
    // The stored list itself is turned, so the turns add up: the first direction stands at 15, 30,
    // 45 and 60 degrees in the four volleys.
    for (glm::vec2& dir : dirList) {
        dir = Turned(dir, angle);
    }
    engine::Handle<CMBEntsAI> self = this;
    const int life = nLife_;
    for (const glm::vec2 dir : dirList) {
        // Only the reversed strip carries an action, as one SetDirection8Dir call sends both rows
        // of a pair: four calls, eight rows. An action on both strips would run the count past the
        // list halfway through.
        Strip(dir, kStarStripSeconds, {});
        Strip(-dir, kStarStripSeconds, [self, life] {
            if (CMBEntsAI* boss = self.Get(); boss != nullptr && boss->nLife_ == life) {
                boss->SetDirection8Dir();
            }
        });
    }
}

void CMBEntsAI::SetDirection8Dir() {
    if (GetObject().ActiveInHierarchy() && countIndex >= 0 && countIndex < static_cast<int>(dirList.size())) {
        const glm::vec2 dir = dirList[static_cast<std::size_t>(countIndex)];
        Row(dir, fEntsThronDistance);
        Row(-dir, fEntsThronDistance);
    }
    // The count moves on even when no row was sent, so later strip ends keep to their own
    // directions. After four calls it is 4, and further calls send nothing until it is reset.
    ++countIndex;
}

void CMBEntsAI::DangerLineAll8Dir(float angle) {
    const glm::vec3 toTarget = CEnemyPatternManager::Instance(GetWorld()).GetTargetDir(GetObject().Position());
    glm::vec2 dir = Turned(glm::vec2(toTarget), kFanStartDegrees);
    // Keeps the angle before the first turn, so CreateAll8Dir can repeat the same steps without
    // asking again where the hero is.
    all8Dir = glm::vec3(dir, 0.0f);
    for (int i = 0; i < kFanRows; ++i) {
        dir = Unit(Turned(dir, angle));
        Strip(dir, kFanStripSeconds, {});
    }
}

void CMBEntsAI::CreateAll8Dir() {
    glm::vec2 dir(all8Dir);
    for (int i = 0; i < kFanRows; ++i) {
        // The step is fixed at kTurnDegrees, so the strips must have been marked with that same
        // angle for the rows to lie on them. Turning comes before sending: from -80 degrees the
        // first row lies at -65.
        dir = Unit(Turned(dir, kTurnDegrees));
        Row(dir, kLineLength);
    }
}

engine::Routine CMBEntsAI::ScatterRoutine() {
    engine::World& world = GetWorld();
    engine::Random& random = world.GetRandom();
    for (int i = 0; i < nRangedAttackCount; ++i) {
        glm::vec3 point = GetObject().Position();
        // With the defaults, thorns 0, 6, 12, 18, 24 and 30 of the 36 go under the hero. Without a
        // target the point stays at the boss.
        if (i % nPlayerRangedFollowCount == 0) {
            if (const engine::Object* target = CEnemyPatternManager::Instance(world).Target()) {
                point = target->Position();
            }
        } else {
            // Both axes are drawn separately and scaled by r, so the points spread over a square:
            // x 0.5, y -0.2 and r 4.5 give an offset of (2.25, -0.9). The range sets how far a
            // thorn can land, not a least distance.
            const float x = random.Range(-1.0f, 1.0f);
            const float y = random.Range(-1.0f, 1.0f);
            const float r = random.Range(fRangedAttackDistanceRange, fRangedAttackDistanceRange + 1.0f);
            point += glm::vec3(x * r, y * r, 0.0f);
        }
        if (engine::Object* thorn =
                core::CEffectManager::Instance(world).GetEffect(CEntsThornEffect::kPoolName, point)) {
            if (auto* effect = thorn->Get<CEntsThornEffect>()) {
                effect->SetDamage(static_cast<float>(nAtk), kThornReach);
            }
        }
        // The pause follows the last thorn too: by default 36 x 0.5 + 0.2 = 18.2 s pass before the
        // flag is raised.
        co_await engine::Seconds(fRangedAttackDelay);
    }
    co_await engine::Seconds(kScatterLinger);
    SetAnimatorBool("RangedAttackEnd", true);
    scatterRoutine_ = {};
}

}  // namespace enemies
