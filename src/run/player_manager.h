#pragma once
// The player character's numbers that outlive a scene: the stat record built from the base values and the
// equipped items, the combo and fury, the encounter buffs of the run, and the hit through which every
// attack of the player character reaches an enemy. The manager is made with the others by the bootstrap and
// never placed in a scene; it finds the scene's "Player", "FuryBar" and "NumberFont" by name. The lobby's
// entry, the equipment screen and the equipment start-up replace the live record with a fresh calculation;
// during a run only fury and the encounter buffs change it.

#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/scene/handle.h"
#include "run/fury.h"
#include "run/player_stat.h"

namespace engine {
class Object;
}

namespace equipment {
class CCurrentEquipment;
}

namespace run {

class CFuryBar;
class CLivingEntity;
class CNumberFont;
class CPlayerHealth;

class CPlayerManager : public core::CSingleton<CPlayerManager> {
public:
    static constexpr const char* kName = "CPlayerManager";

    /// The live record.
    stPlayerStat playerStat;
    /// The combo and the fury multiplier's count.
    FuryCombo combo;
    /// Percent of each hit's damage healed while the blood-thirst skill runs; 0 otherwise.
    float fBloodthirst = 0;
    /// The encounter buffs taken in this run, in the order taken.
    std::vector<int> buffList;

    /// One hit of the player character: weapon swings pass their scale, false and 0; skills their scale,
    /// true and their element. Nothing happens on a target without enemy health or already dead.
    void Attack(float fScale, CLivingEntity& target, bool bIsSkill, int element);
    /// One landed hit: the combo goes on and fury is added.
    void AddFury(float amount);
    void ConsumeFury(float amount);
    void AddCombo();
    void ResetCombo();
    void ComboScaleOrigin();
    void AddBuff(int buffIndex) { buffList.push_back(buffIndex); }
    void ClearBuff() { buffList.clear(); }
    /// Heals the player character, when there is one.
    void RestoreHP(int amount);
    /// The player character's object, or null when "Player" has no health.
    engine::Object* GetPlayer();
    /// Full hit points and the revive burst; an extra life does not use up the revive offer.
    void Revive(bool bIsExtraLife);

    CFuryBar* FuryBar();
    CNumberFont* NumberFont();
    CPlayerHealth* PlayerHealth();
    /// The player character's health registers itself when made and leaves when destroyed.
    void SetPlayerHealth(CPlayerHealth* health);

    /// A complete record from the base values and the equipment manager's equipped set; the live record
    /// is not touched (callers assign it).
    stPlayerStat CalculateStat();
    /// The same from a given equipped set.
    static stPlayerStat CalculateStat(const equipment::CCurrentEquipment& equipped);

private:
    void OnCreate() override;
    void OnFrame() override;

    engine::Handle<CFuryBar> furyBar;
    engine::Handle<CNumberFont> numberFont;
    engine::Handle<CPlayerHealth> playerHealth;
    engine::Handle<CLivingEntity> targetHealth;
};

}  // namespace run
