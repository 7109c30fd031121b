#pragma once
// The will-o'-wisp lord, the mid-boss at the end of the first forest chapter: a great cold flame crowned
// with little wisps that floats where it was put and never walks. Once it has seen the hero it waits its
// attack delay and draws one of three attacks from its table by weight:
// - the crash: a danger strip runs 8 units toward him for 0.7 s while the lord flares, then it hurls its
//   whole body down the strip (fBodyCrashDistance units at its move speed), hurting through its hit box;
// - the spiral: a dark charge gathers at its heart, then eight bending bolts burst from it all round;
// - the call: it summons ordinary will-o'-wisps beside the hero, two at most a call and never more than
//   nMaxSummonCnt alive at once; when its court is full the draw becomes a crash or a spiral by their weights.
// It has super armour and no status effect takes hold on it. It floats over rocks but not through the trees
// of the wall, and the hero walking into it never shoves it. The summons go with it when it goes.
//
// The clips call: the crash MakeDangerLine (the strip's end runs Attack, which crashes and ends the attack
// itself); the spiral WarningArea, SprialAttack and AttackEnd; the call CreateSummons and AttackEnd.

#include <vector>

#include <glm/vec3.hpp>

#include "enemies/attack_pattern.h"
#include "enemies/marks_ai.h"
#include "engine/content/field_codecs.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"

namespace run {
class CLivingEntity;
}

namespace enemies {

class CDangerArea;
class CEnemyAttackCollider;

class CMBIgnisFatuus : public CMarksEnemyAI {
public:
    enum class EAttackPattern { E_BODYCRASH = 0, E_SPIRAL = 1, E_SUMMON = 2 };
    using CAttackPattern = enemies::CAttackPattern<EAttackPattern>;

    static void Describe(engine::Schema<CMBIgnisFatuus>& schema);
    /// The table's entry whose summon limit is checked before it is played.
    static constexpr int kSummonIndex = 2;
    static constexpr int kDefaultMaxSummons = 3;
    static constexpr int kDefaultCrashDistance = 8;
    /// The strip of the crash: as long as the crash flies, shown this long before it.
    static constexpr float kStripLength = 8.0f;
    static constexpr float kStripSeconds = 0.7f;
    static constexpr float kCrashVolume = 1.5f;
    static constexpr float kRushTrailScale = 1.4f;
    /// What the summons are dealt when their lord goes: more than any of them has.
    static constexpr float kSummonKillDamage = 10000.0f;

    void Init() override;
    void SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                 int powerUpCount) override;

    /// The draw from the table, with the summon limit.
    void SelectPattern();
    /// Aims the crash at the hero and shows its strip; the strip's end runs Attack.
    void MakeDangerLine();
    /// Plays the drawn pattern; nothing when put away or with nothing drawn.
    void Attack();
    void BodyCrash();
    void BodyCrashEnd();
    void SprialAttack();
    /// Summons up to two will-o'-wisps beside the hero, keeping at most nMaxSummonCnt alive.
    void CreateSummons();
    void WarningArea();
    void AttackEnd();
    void Idle() {}
    /// Another summon may come: fewer living summons than the limit.
    bool IsSummonAble();

    std::vector<CAttackPattern> patternWeight;
    engine::Handle<CEnemyAttackCollider> myAttackCollider;
    engine::Handle<engine::Object> attackPivot;
    std::vector<engine::Handle<run::CLivingEntity>> summonList;
    /// The crash's direction, fixed when its strip is shown; zero when idle.
    glm::vec3 currentAttackLine{0.0f};
    int nMaxSummonCnt = 0;
    int fBodyCrashDistance = 0;
    int allWeight = 0;
    int nPatternIndex = -1;

    /// The crash flies now.
    bool IsCrashing() const { return static_cast<bool>(crashRoutine_); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void DisableInit() override;

private:
    void SummonCheck();
    /// Forgets the summons that have died (or gone back to their pool).
    void DropFallenSummons();
    void CloseHitBox();
    glm::vec3 PivotPosition() const;
    engine::Routine Crash(float seconds);

    engine::RoutineId crashRoutine_;
    /// The crash's strip while it shows, and the life it was shown in: a strip outliving its lord's life
    /// never strikes for the next one.
    engine::Handle<CDangerArea> strip_;
    int life_ = 0;
};

template <>
struct PatternTableText<CMBIgnisFatuus::EAttackPattern> {
    static constexpr int kKinds = 3;
    static constexpr const char* kNotAnEntry = "expected an entry { \"myAttackPattern\": N, \"patternWeight\": N }";
    static constexpr const char* kUnknownField = "an attack entry has no field";
    static std::string OutOfRange(int /*value*/) { return "the attack is 0 (crash), 1 (spiral) or 2 (summon)"; }
};

}  // namespace enemies
