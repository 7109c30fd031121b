#pragma once
// What a chest holds and what its devil offers, as plain rules. An opened chest throws out one or two
// hearts and twenty rounds of rolls at the chapter's drop rates; while rewarded ads can be shown, and at most
// five times a day, it then turns into a devil chest that pays crystals or gold for watching one.

#include <functional>
#include <optional>
#include <vector>

#include "engine/storage/save_value.h"
#include "run/drop_kind.h"

namespace engine {
template <class T>
class SaveRecord;
}

namespace run {

class Chance;

/// A chapter's row of the drop table, all chances in percent.
struct ChestDropRates {
    int nGoldRate = 0;
    float fItemRate = 0;
    float fStoneRate = 0;
    int nChipRate = 0;
    /// The mean gold of a money drop.
    int nGoldAmount = 0;
};

/// One drop to make: its kind and the number `CreateMonsterDropItem` takes (the grade of equipment, the
/// amount of money, the kind of stone; 0 otherwise).
struct ChestDrop {
    EDropItem kind = EDropItem::E_HEART;
    int num = 0;
    bool operator==(const ChestDrop&) const = default;
};

/// The draws a chest's rolls take: whole numbers (both ends included) and decimals (both ends included).
struct ChestDraws {
    std::function<int(int, int)> whole;
    std::function<float(float, float)> real;
    /// The grade of a dropped item for the chapter.
    std::function<int()> itemGrade;
};

constexpr int kChestRounds = 20;

/// Everything an opened chest throws out, hearts first, then the rounds in order (each round: money,
/// equipment, a skill chip, a reinforce stone, each on a roll of its own).
std::vector<ChestDrop> RollChestDrops(const ChestDropRates& rates, const ChestDraws& draws);

/// "DevilChestCount": the local day of the last devil-chest reward and how many were taken that day.
struct SDevilChestCount {
    engine::UtcTime Item1;  // the local midnight that starts the day
    int Item2 = 0;

    bool operator==(const SDevilChestCount&) const = default;
    static void Describe(engine::SaveRecord<SDevilChestCount>& record);
};

constexpr int kDevilChestsPerDay = 5;

/// A devil chest may still be offered today: no reward yet, none today, or fewer than five today.
bool DevilChestLeft(const std::optional<SDevilChestCount>& stored, engine::UtcTime today);

/// The count after one more reward today; a count already at five stays as it is.
SDevilChestCount NextDevilChestCount(const std::optional<SDevilChestCount>& stored, engine::UtcTime today);

/// What the devil pays for a roll r from 0 to 99: 20 or 10 crystals, 2000 or 1000 gold.
struct DevilChestReward {
    bool bCrystal = false;
    int amount = 0;
    bool operator==(const DevilChestReward&) const = default;
};
DevilChestReward RollDevilChestReward(int r);

}  // namespace run
