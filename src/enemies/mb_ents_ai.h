#pragma once
// The elder ents: chapter 2's boss, an ancient tree rooted in the middle of the hollow. It never moves; it
// fights by sending rows of thorns through the ground and by planting single thorns round the room. Each
// time its attack delay runs out while it sees the hero it draws one of three attacks from its table:
// - the star (E_LURKER8DIR): four volleys 0.75 s apart, each a star of eight thorn rows turned 15 degrees
//   further than the last, every row marked by a strip half a second before; then a fan of twelve strips
//   from 65 degrees on one side of the hero to 100 on the other, and 0.8 s later twelve rows along them;
// - the aimed row (E_NORMALLURKER): one strip toward the hero, and when it has faded a row of thorns along it;
// - the scattering (E_RANGEDATTACK): single great thorns ("FX_Thorn") one after another round it, every
//   few of them under the hero (the first always).
// The rows are the rooted trees' own ("FX_LurkerParent"). Unlike the other bosses it tells its animator the
// kind of the attack drawn ("AttackPattern"), not the entry's place in the table. It wears super armour, no
// status effect takes hold of it, and it stands rooted: walking into it never shoves it.
//
// Its clips call WarningArea and Attack (the star), MakeDangerLine (the aimed row, whose strip ends in
// Attack), Attack or RangedAttack (the scattering, which raises "RangedAttackEnd" when its last thorn is
// done) and, at their end, AttackEnd.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "enemies/attack_pattern.h"
#include "enemies/marks_ai.h"
#include "engine/content/field_codecs.h"

namespace enemies {

class CEnemyAttackCollider;

class CMBEntsAI : public CMarksEnemyAI {
public:
    enum class EAttackPattern { E_LURKER8DIR = 0, E_NORMALLURKER = 1, E_RANGEDATTACK = 2 };
    using CAttackPattern = enemies::CAttackPattern<EAttackPattern>;

    static void Describe(engine::Schema<CMBEntsAI>& schema);

    // What a template's 0 (or less) stands for in the scattering.
    static constexpr int kDefaultRangedAttackCount = 36;
    static constexpr float kDefaultRangedAttackDelay = 0.5f;
    static constexpr float kDefaultRangedAttackDistanceRange = 4.0f;
    static constexpr int kDefaultPlayerRangedFollowCount = 6;
    /// Strips and rows of the aimed row and of the fan.
    static constexpr float kLineLength = 8.0f;
    static constexpr float kAimedStripSeconds = 0.8f;
    static constexpr float kStarStripSeconds = 0.5f;
    static constexpr float kFanStripSeconds = 0.8f;
    /// The star turns by this much each volley; the fan's strips stand this far apart.
    static constexpr float kTurnDegrees = 15.0f;
    /// Where the fan starts, from the hero's direction.
    static constexpr float kFanStartDegrees = -80.0f;
    static constexpr int kFanRows = 12;
    static constexpr int kStarVolleys = 4;
    static constexpr double kVolleySeconds = 0.75;
    static constexpr double kScatterLinger = 0.2;

    void Init() override;
    void Knockback(float power, glm::vec2 knockDir, float timer) override;

    /// The star's wind-up: the charging sound and the dark glow at the attack pivot.
    void WarningArea();
    /// Plays the drawn attack: the star, the aimed row or the scattering.
    void Attack();
    /// The aimed row's strip toward the hero; its end calls Attack.
    void MakeDangerLine();
    /// Starts the scattering.
    void RangedAttack();
    /// The end of every attack clip.
    void AttackEnd();
    /// A row of thorns along the aimed line.
    void NormalAttack();
    /// Turns the star by `angle` degrees and marks its eight rows; the strips' ends send them.
    void Lurker8Dir(float angle);
    /// Sends the pair of rows of the star direction at `countIndex` and moves on to the next.
    void SetDirection8Dir();
    /// Marks the fan's twelve strips, turned `angle` degrees apart.
    void DangerLineAll8Dir(float angle);
    /// Sends the fan's twelve rows along its strips.
    void CreateAll8Dir();
    /// The four base star directions back in `dirList`.
    void SetOriginDirList();
    /// The scattering's values, with a template's 0 or less replaced by its default.
    void ApplyRangedDefaults();

    /// The attacks and their weights, set in the template.
    std::vector<CAttackPattern> patternWeight;
    engine::Handle<CEnemyAttackCollider> myAttackCollider;
    engine::Handle<engine::Object> attackPivot;
    /// Direction of the aimed row; zero when idle.
    glm::vec3 currentAttackLine{0.0f};
    /// The base star: four directions, each used with its opposite.
    std::vector<glm::vec2> dirList;
    int allWeight = 0;
    int nPatternIndex = -1;
    int nRangedAttackCount = 0;
    float fRangedAttackDelay = 0;
    float fRangedAttackDistanceRange = 0;
    int nPlayerRangedFollowCount = 0;
    /// Length of the star's rows.
    float fEntsThronDistance = 8;
    /// Which star direction the next pair of rows takes, 0 to 3.
    int countIndex = 0;
    /// Where the fan starts; zero when idle.
    glm::vec3 all8Dir{0.0f};

protected:
    void OnCreate() override;
    void DisableInit() override;
    void OnFrame() override;

private:
    void SelectPattern();
    /// The kind of the entry being played, or -1 for none.
    int PlayingKind() const;
    /// A strip from the boss toward `dir`, running `action` when it has faded (when given).
    void Strip(glm::vec2 dir, float seconds, std::function<void()> action);
    /// A row of thorns from the boss along `dir`.
    void Row(glm::vec2 dir, float length);
    engine::Routine StarRoutine();
    engine::Routine ScatterRoutine();

    engine::RoutineId starRoutine_;
    engine::RoutineId scatterRoutine_;
    /// Counts the boss's lives, so that a strip left over from an earlier one sends nothing.
    int nLife_ = 0;
};

template <>
struct PatternTableText<CMBEntsAI::EAttackPattern> {
    static constexpr int kKinds = 3;
    static constexpr const char* kNotAnEntry =
        "expected an attack and its weight: { \"myAttackPattern\": 0, \"patternWeight\": 1 }";
    static constexpr const char* kUnknownField = "an attack table entry has no field";
    static std::string OutOfRange(int value) {
        return "the elder ents has attacks 0 to 2, not " + std::to_string(value);
    }
};

}  // namespace enemies
