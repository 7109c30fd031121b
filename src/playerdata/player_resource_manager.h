#pragma once
// Everything the player spends or earns outside the equipment and skill lists: gold, free and paid
// crystals, skill chips, reinforce stones of six kinds, energy that regenerates on the wall clock, the
// account level and experience, gacha-box keys, run experience not yet applied, and the date stamps of shop
// purchases and ad rewards. Kept in memory, written to "Resources.es3" and pushed whole to the cloud entry
// "Resources" after changes; loaded at start-up from the file, made with defaults, or restored from the
// cloud. Every feature changes resources only through this manager. Made last by the bootstrap.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton.h"
#include "engine/scene/handle.h"
#include "engine/storage/save_value.h"
#include "engine/time/routine.h"
#include "services/status.h"

namespace engine {
class Label;
}

namespace playerdata {

// ---- The plain rules ----

/// a + b held to the int range.
int SaturatingAdd(int a, int b);

struct EnergyClock {
    int energy = 0;
    double countTime = 0;  // UTC seconds from which the next point counts
};
/// Energy regenerated up to `now`: whole intervals only, so recomputing later gives the same. Full or above
/// full, the clock just follows now; a clock in the future takes points back.
EnergyClock RegenerateEnergy(EnergyClock clock, double now, int maxEnergy, int chargeSec);
/// Seconds to the next point of a regenerated clock; 0 when full.
int SecondsToNextEnergy(const EnergyClock& clock, double now, int maxEnergy, int chargeSec);

struct Crystals {
    int free = 0;
    int cash = 0;
};
/// Free crystals are spent first, the rest from paid ones.
Crystals SpendCrystals(Crystals held, int price);

/// Experience needed to leave a level: the whole part of 30 × level^0.9 + 100.
int GetNeedExp(int level);
constexpr int kMaxPlayerLevel = 200;
struct ExpGain {
    int level = 0;
    int exp = 0;
    int levelUps = 0;
};
ExpGain AddExp(int level, int exp, int amount);

/// The key list made two entries long (box "PG0", then "PG2").
void PadGachaKeys(std::vector<int>& keys);
/// The key entry of a box code, -1 for an unknown code.
int GachaKeyIndex(std::string_view boxCode);

// ---- The manager ----

class CPlayerResourceManager : public core::CSingleton<CPlayerResourceManager> {
public:
    static constexpr const char* kName = "CPlayerResourceManager";

    enum EResourcesType {
        E_MONEY = 0,
        E_CRYSTAL = 1,
        E_SKILL_CHIP = 2,
        E_REINFORCE_STONE = 3,
        E_ENERGY = 4,
        E_NONE = 5
    };

    std::map<std::string, engine::UtcTime> productAdDict;
    std::map<std::string, engine::UtcTime> purchaseDict;
    int expStored = 0;
    int money = 0;
    int cashCrystal = 0;
    int freeCrystal = 0;
    int skillChip = 0;
    int energy = 0;
    std::array<int, 7> nRFStoneList{};
    std::vector<int> gachaKeyList;
    int playerLevel = 0;
    int playerExp = 0;
    int maxEnergy = 0;
    int energyChargeSec = 300;
    engine::UtcTime energyCountTime;
    engine::Handle<engine::Label> moneyText;
    engine::Handle<engine::Label> crystalText;
    engine::Handle<engine::Label> energyText;
    bool resourceLoaded = false;

    int MaxEnergy() const { return maxEnergy == 0 ? 30 : maxEnergy; }
    void SetMaxEnergy(int value) { maxEnergy = value; }

    // Queries.
    int GetResources(EResourcesType type, int category);
    bool ModulateValueCheck(EResourcesType type, int price, int category);
    int GetCurrentEnergy();
    int GetLastSecond();
    int GetPlayerLv() const { return playerLevel; }
    int GetPlayerExpPercent() const;
    static int GetNeedExp(int level) { return playerdata::GetNeedExp(level); }
    int GetGachakeyCount(std::string_view boxCode);
    std::string GetGachaKeyIcon(std::string_view boxCode);
    /// The cloud entry's JSON text: twelve members in a fixed order.
    std::string GetPackedData() const;

    // Changes.
    void MinusResource(EResourcesType type, int price, int category, bool bDoSave);
    void AddResourcce(EResourcesType type, int price, int category, bool bDoSave);
    void ClickBuyCrystal(int amount);
    void AddGachaKey(std::string_view boxCode, int amount, bool bDoSave = true);
    /// Adds experience and raises the level as often as it covers; the level-up popup opens once.
    void AddPlayerExp(int amount);
    /// One level up: 30 energy, saved. `showPopup` false leaves the popup to a caller raising several.
    void LevelUp(bool showPopup = true);
    void ShowLevelUpPopup();

    // Counters of the lobby's top bar.
    void SetTextObject(EResourcesType type, engine::Label& label);
    void ShowResource(EResourcesType type, float fDuration, float showDelay);
    /// Who is told of each spend of energy, with the amount taken (negative): the lobby's energy counter,
    /// which floats it under the count. A later listener replaces an earlier one, and one whose owner is
    /// gone is never called.
    void SetEnergySpentListener(std::function<void(int)> listener, const engine::Trackable& owner);
    /// Drops the listener when `owner` is the one that set it.
    void ClearEnergySpentListener(const engine::Trackable& owner);

    // Saving: the file, then the cloud entry.
    /// `mark`, when given, is a flag key set true in the same write (a run's loot paid into the file).
    void SaveResources(const char* mark = nullptr);
    /// The same write with `stamp` stored under `mark` (a day's reward paid into the file), and the gacha keys
    /// with it when `withGachaKeys`.
    void SaveResourcesStamped(const char* mark, engine::UtcTime stamp, bool withGachaKeys);
    void SaveEnergy();
    void SaveGachaKey();
    void SaveAdDict();
    void SavePurchaseData();

    // Loading.
    /// Completes the local file with defaults, then loads it; an unreadable file is deleted and the
    /// application quits, so that the next start restores from the cloud.
    void CreateES3Resource();
    /// False when the entry is damaged and the phone has no readable file of its own to stand in.
    bool CloudLoadResourceEnd(const services::Status& status, const std::vector<std::uint8_t>& bytes);
    void CloudSaveResourceEnd(const services::Status& status);
    /// Restores every resource from the cloud entry's JSON text; false, restoring nothing, when it is not an
    /// object or a member is of the wrong type or out of its range (the cause in `damage`).
    bool UnPackData(std::string_view json, std::string* damage = nullptr);

    /// Where the start-up takes the resources from.
    enum class ESource { Cloud, NewAccount, LocalFile };
    /// A new account (no first-user record) is made afresh even on another device: it has nothing in the
    /// cloud yet, and the wipe is what it waits for.
    static ESource ChooseSource(bool bIsInData, bool bIsDifferentDevice, bool fileExists);

private:
    void OnCreate() override;
    engine::Routine LoadResources();
    engine::Routine CountUp(EResourcesType type, float fDuration, float showDelay);
    engine::SaveFile File() const;
    /// A write of the wallet's counts: the crystals, gold, skill chips and reinforce stones.
    engine::SaveBatch ResourcesBatch() const;
    void PushCloud();
    void ShowEnergyCounter();
    engine::Label* Counter(EResourcesType type) const;
    int CounterValue(EResourcesType type) const;

    std::function<void(int)> energySpent_;
    engine::Handle<engine::Trackable> energySpentOwner_;
    std::array<engine::RoutineId, 2> countRoutines_{};
    std::array<int, 2> countFrom_{};
};

}  // namespace playerdata
