#pragma once
// The werewolf king, chapter 3's boss: a melee brain that chases the hero and, each time its attack delay is
// over and he is within reach, plays one of four attacks drawn from its table (index 0 howls up a werewolf,
// 1 leaps into the sky and crashes down on a marked circle, 2 vanishes in smoke and rakes him from beside
// him, 3 spins after him as a tornado for five seconds). When his hit points fall to half and then to a
// quarter he howls for help whatever the draw said; once both howls are done a drawn howl becomes one of the
// other three. Super armour and immunity to status effects: nothing staggers, stuns or slows him. He walks
// over the room's rocks, and walking into him never pushes him (his body is kinematic).
//
// His clips call his operations at set frames: the howl HowlingEffect and Howling; the leap Leap, LeapEnd,
// Land and LandEnd; the scratch MoveWolfKing and Scratch; the tornado Dust and Tornado, then the spin holds
// until "TornadoEnd". Each ends with AttackEnd.

#include <vector>

#include <glm/vec3.hpp>

#include "enemies/attack_pattern.h"
#include "enemies/melee_ai.h"
#include "engine/content/field_codecs.h"

namespace core {
class CSound;
}

namespace engine {
class Collider;
class Random;
}  // namespace engine

namespace enemies {

class CDangerEffect;

/// The king's rule on top of the draw: `drawn` is the entry the weights chose. With summons pending, the first
/// threshold reached (a quarter of the maximum times the summons still pending, down to one quarter) forces the
/// howl and uses one up; once both are used, a drawn howl becomes leap, scratch or tornado with equal chances.
/// A howl forced by this choice always stands. Gives the entry to play.
int WerewolfKingPattern(int drawn, int currentHp, int maxHp, int& nSummonCount, bool& bIsSummon,
                        engine::Random& random);

class CWerewolfKingAI : public CMeleeAI {
public:
    enum class EAttackPattern { E_SUMMON = 0, E_LEAP = 1, E_SCRATCH = 2, E_TORNADO = 3 };
    using CAttackPattern = enemies::CAttackPattern<EAttackPattern>;

    static void Describe(engine::Schema<CWerewolfKingAI>& schema);
    static constexpr const char* kSummonName = "Werewolf01";
    static constexpr float kSummonKillDamage = 1000000.0f;
    /// The leap takes him this far straight up, and he comes down at this pace: 2.5 s from the sky.
    static constexpr float kLeapHeight = 30.0f;
    static constexpr float kLandSpeed = 12.0f;
    static constexpr double kTornadoSeconds = 5.0;

    void Init() override;
    void SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                 int powerUpCount) override;
    bool GetIsAttackDelay() override;
    void Attack() override;
    void AttackEnd() override;

    // What his clips call.
    void HowlingEffect();
    void Howling();
    void DangerArea();
    void Leap();
    void LeapEnd();
    void Land();
    void LandEnd();
    void MoveWolfKing();
    void Scratch();
    void Dust();
    void Tornado();
    void TornadoEnd();
    void AttackColliderOn();
    void AttackColliderOff();

    /// He is on his way down from the leap.
    bool IsLanding() const { return bIsLanding_; }

    /// Forced howls still pending: 2 at each life's start.
    int nSummonCount = 2;
    std::vector<CAttackPattern> patternWeight;
    engine::Handle<engine::Object> attackPivot;
    int allWeight = 0;
    /// The entry being played, -1 for none.
    int nPatternIndex = -1;
    /// Both forced howls are done.
    bool bIsSummon = false;
    std::vector<engine::Handle<run::CLivingEntity>> summonList;
    float fOriginAttackDelay = 1.0f;
    /// Where the leap lands; zero when idle.
    glm::vec3 landPoint{0.0f};
    /// He is up in the sky.
    bool bIsLeap = false;
    /// The landing circle, "RangeCollider/FX_DangerCircle": it marks the landing point and hurts once as he lands.
    engine::Handle<CDangerEffect> dangerCircle;
    engine::Handle<engine::Object> howlingPoint;
    /// The tornado's looping wind, while it blows.
    engine::Handle<core::CSound> sound;
    /// How big the landing circle is drawn (its ring), and how long before the landing it shows.
    float fLandCircleScale = 3.4f;
    /// The circle's hurt lasts this long once he is down.
    float fLandHurtSeconds = 0.2f;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void DisableInit() override;

private:
    void SelectPattern();
    /// Out of any attack, on the ground, nothing marked: how every life starts and ends.
    void StandDown();
    /// The animator back to no pattern and no tornado's end.
    void ResetPatternOutput();
    /// The weights of the table, in table order.
    std::vector<int> Weights() const;
    void DescendStep(float seconds);
    void Arrive();
    void ShowCircle(bool shown);
    void KeepCircleOnLandPoint();
    void SetSolid(bool solid);
    void StopWind();
    void Shake(float duration, float amplitude, float frequency);
    void PutFigureRight();

    glm::vec3 airPoint_{0.0f};
    bool bIsLanding_ = false;
    /// From the spring until he is down again, the landing itself or cut short.
    bool bAirborne_ = false;
    /// Out of the pool this life (a copy put away unused has not fallen).
    bool bOut_ = false;
    engine::CallId tornadoEnd_;
    engine::CallId circleOff_;
};

template <>
struct PatternTableText<CWerewolfKingAI::EAttackPattern> {
    static constexpr int kKinds = 4;
    static constexpr const char* kNotAnEntry = "expected { \"myAttackPattern\": N, \"patternWeight\": N }";
    static constexpr const char* kUnknownField = "a pattern entry has no field";
    static std::string OutOfRange(int value) {
        return "the king's attacks are 0 (howl) to 3 (tornado), not " + std::to_string(value);
    }
};

}  // namespace enemies
