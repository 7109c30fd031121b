/*
 * Turns a chapter's drop rates and a set of supplied draws into a list of drops, and works out the
 * devil chest's daily count and payment. Nothing here keeps state: the randomness, the stored
 * count and today's date all come in as arguments. DevilChestLeft answers whether an offer may be
 * made, and NextDevilChestCount gives the record that follows a reward.
 */
#include "run/chest_rules.h"

#include "engine/storage/save_codec.h"

namespace run {
namespace {

constexpr int kStoneKinds = 6;

/// A roll from 0 to 1000 beats a chance in percent when the chance x 10 is above it.
bool Beats(float percent, float roll) {
    // The comparison is strict, so a chance of 0 loses even on a roll of 0, while 2.5 percent wins
    // on rolls below 25.
    return percent * 10.0f > roll;
}

}  // namespace

std::vector<ChestDrop> RollChestDrops(const ChestDropRates& rates, const ChestDraws& draws) {
    std::vector<ChestDrop> drops;
    const int hearts = draws.whole(1, 2);
    for (int heart = 0; heart < hearts; ++heart) {
        drops.push_back({EDropItem::E_HEART, 0});
    }
    for (int round = 0; round < kChestRounds; ++round) {
        const float r = draws.real(0.0f, 1000.0f);
        if (Beats(static_cast<float>(rates.nGoldRate), r)) {
            const float share = draws.real(0.8f, 1.2f);
            // The cast drops the fraction: a mean of 55 with a share of 0.9 gives 49.5, so 49
            // gold.
            drops.push_back({EDropItem::E_MONEY, static_cast<int>(share * static_cast<float>(rates.nGoldAmount))});
        }
        if (Beats(rates.fItemRate, r)) {
            drops.push_back({EDropItem::E_EQUIPMENT, draws.itemGrade()});
        }
        if (Beats(static_cast<float>(rates.nChipRate), r)) {
            drops.push_back({EDropItem::E_SKILLCHIP, 0});
        }
        if (Beats(rates.fStoneRate, r)) {
            drops.push_back({EDropItem::E_UPGRADESTONE, draws.whole(1, kStoneKinds)});
        }
    }
    return drops;
}

void SDevilChestCount::Describe(engine::SaveRecord<SDevilChestCount>& record) {
    record.Field("Item1", &SDevilChestCount::Item1);
    record.Field("Item2", &SDevilChestCount::Item2);
}

bool DevilChestLeft(const std::optional<SDevilChestCount>& stored, engine::UtcTime today) {
    return !stored || stored->Item1 != today || stored->Item2 < kDevilChestsPerDay;
}

SDevilChestCount NextDevilChestCount(const std::optional<SDevilChestCount>& stored, engine::UtcTime today) {
    // A stored day other than today, earlier or later, starts the count again at 1.
    if (!stored || stored->Item1 != today) {
        return {today, 1};
    }
    if (stored->Item2 < kDevilChestsPerDay) {
        return {stored->Item1, stored->Item2 + 1};
    }
    return *stored;
}

// The limits are cumulative, splitting the rolls 10, 20, 30 and 40 in a hundred: 29 pays 10
// crystals, 30 pays 2000 gold.
DevilChestReward RollDevilChestReward(int r) {
    if (r < 10) {
        return {true, 20};
    }
    if (r < 30) {
        return {true, 10};
    }
    if (r < 60) {
        return {false, 2000};
    }
    return {false, 1000};
}

}  // namespace run
