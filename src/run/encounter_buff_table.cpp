/*
 * Reads and checks the table of blessings, draws weighted offers from it and computes what a
 * blessing does to the stats. Row order carries meaning throughout: a row's position is its BUFF
 * value, which is also the number kept in the list of taken kinds and returned by the draws.
 * ReadEncounterBuffs has to succeed first, since the drawing code relies on its checks, such as
 * weights not being negative. Drawing and applying work on plain values, so the caller stores the
 * results.
 */
#include "run/encounter_buff_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/csv_reader.h"
#include "run/chance.h"

namespace run {

// Listed in the order of the BUFF values, because ReadRow uses the same number as the index here
// and as the enum value. A new kind needs its name at the matching place and a table row there
// too.
const std::array<const char*, kBuffKindCount> kBuffNames = {
    "powerUp",         "maxHPUp",       "restoreHP", "moveSpeedUp", "criticalUp", "drain",
    "heartDropRateUp", "heartAmountUp", "extraLife", "furyBonus",   "evasion",    "atkSpeed"};

namespace {

constexpr const char* kTable = "CSV/EncounterBuff";
constexpr std::array<const char*, 3> kLanguages = {"_KO", "_EN", "_TH"};
constexpr int kOfferSize = 3;
// Bounds the redraws in DrawBuffOffer, which could not end by itself with fewer than three kinds
// left to draw.
constexpr int kMaxOfferDraws = 1001;

std::size_t LanguageSlot(const std::string& language) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        if (language == kLanguages[i]) {
            return i;
        }
    }
    // An unknown language falls back to slot 1, "_EN", so the order of kLanguages matters here.
    return 1;
}

std::string RequireWords(const core::CsvTable& table, const core::CsvRow& row, const std::string& column) {
    std::string text = table.RequireText(row, column);
    if (text.empty()) {
        table.Fail(row, column, "the text is empty");
    }
    return text;
}

/// Attack, hit points and the heal scale their base by a fraction; the rest add percent points.
bool IsFraction(BUFF kind) {
    return kind == BUFF::powerUp || kind == BUFF::maxHPUp || kind == BUFF::restoreHP;
}

EncounterBuffRow ReadRow(const core::CsvTable& table, const core::CsvRow& row, int kind) {
    EncounterBuffRow buff;
    buff.buff = static_cast<BUFF>(kind);
    const std::string index = table.RequireText(row, "INDEX");
    // The written name must match the row's position, which catches rows that were moved or
    // swapped; otherwise one kind would take another's numbers. The message counts rows from 1.
    if (index != kBuffNames[kind]) {
        table.Fail(row, "INDEX", fmt::format("row {} is the kind {}, not \"{}\"", kind + 1, kBuffNames[kind], index));
    }
    buff.sprite = RequireWords(table, row, "SPRITE_PATH");
    buff.name = RequireWords(table, row, "NAME");
    buff.description = RequireWords(table, row, "DESCRIPTION");
    buff.weight = table.RequireInt(row, "WEIGHT");
    if (buff.weight < 0) {
        table.Fail(row, "WEIGHT", fmt::format("the weight {} is below 0", buff.weight));
    }
    buff.count = table.RequireInt(row, "COUNT");
    if (buff.count < 0) {
        table.Fail(row, "COUNT", fmt::format("the count {} is below 0", buff.count));
    }
    buff.amount = table.RequireFloat(row, "AMOUNT");
    // The limit follows the unit: 0.2 means a fifth for powerUp, while evasion would write 20 for
    // twenty percent points.
    const float most = IsFraction(buff.buff) ? 1.0f : 100.0f;
    // The finite check is needed for NaN, which would pass both range comparisons because each of
    // them is false for it.
    if (!std::isfinite(buff.amount) || buff.amount < 0 || buff.amount > most) {
        table.Fail(row, "AMOUNT",
                   fmt::format("{} is not a {} from 0 to {}", core::CellText(table.Require(row, "AMOUNT")),
                               IsFraction(buff.buff) ? "fraction" : "percent", most));
    }
    // Each language's text lands in the slot that LanguageSlot returns for it, since both walk the
    // same array.
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        buff.nameText[i] = RequireWords(table, row, std::string("NAME") + kLanguages[i]);
        buff.descriptionText[i] = RequireWords(table, row, std::string("DESCRIPTION") + kLanguages[i]);
    }
    return buff;
}

}  // namespace

const std::string& EncounterBuffRow::Name(const std::string& language) const {
    return nameText[LanguageSlot(language)];
}

const std::string& EncounterBuffRow::Description(const std::string& language) const {
    return descriptionText[LanguageSlot(language)];
}

std::vector<EncounterBuffRow> ReadEncounterBuffs(engine::Resources& resources) {
    const core::CsvTable table = core::CSVReader::Read(resources, kTable);
    // The row count is checked before the loop, which indexes one row for each kind.
    if (table.Rows().size() != kBuffKindCount) {
        throw core::DataError(fmt::format("{}.csv: {} rows; there is one for each of the {} kinds of buff",
                                          table.Path(), table.Rows().size(), kBuffKindCount));
    }
    std::vector<EncounterBuffRow> rows;
    int offerable = 0;
    for (int kind = 0; kind < kBuffKindCount; ++kind) {
        const core::CsvRow& row = table.Rows()[kind];
        rows.push_back(ReadRow(table, row, kind));
        // Comparing with the earlier rows is enough to find a duplicate, as each pair is met once.
        for (int earlier = 0; earlier < kind; ++earlier) {
            if (rows[earlier].name == rows.back().name) {
                table.Fail(row, "NAME",
                           fmt::format("\"{}\" already names the kind {}", rows.back().name, kBuffNames[earlier]));
            }
        }
        // A weight or count of 0 is allowed and keeps that kind out of offers, so only rows with
        // both above 0 are counted.
        offerable += rows.back().count > 0 && rows.back().weight > 0 ? 1 : 0;
    }
    // A shrine offers three different kinds; with fewer its room could never be cleared.
    if (offerable < kOfferSize) {
        throw core::DataError(fmt::format("{}.csv: {} kinds have a weight and a count above 0; a shrine offers {}",
                                          table.Path(), offerable, kOfferSize));
    }
    return rows;
}

bool IsBuffEligible(const EncounterBuffRow& row, const std::vector<int>& taken) {
    // A count of 2 allows the kind until it appears twice in the list; a count of 0 rules it out
    // from the start.
    return std::count(taken.begin(), taken.end(), static_cast<int>(row.buff)) < row.count;
}

// Picks one kind with a chance in proportion to its weight among those still allowed, or returns
// -1 when no weight is left.
int SelectBuff(const std::vector<EncounterBuffRow>& rows, const std::vector<int>& taken, Chance& chance) {
    int sumOfWeight = 0;
    for (const EncounterBuffRow& row : rows) {
        sumOfWeight += IsBuffEligible(row, taken) ? row.weight : 0;
    }
    // This has to come before the roll, whose upper end would otherwise be -1.
    if (sumOfWeight == 0) {
        return -1;
    }
    int r = chance.Roll(0, sumOfWeight - 1);
    for (const EncounterBuffRow& row : rows) {
        if (!IsBuffEligible(row, taken)) {
            continue;
        }
        // Walks the weights until the roll is used up. With weights 10, 0 and 30 the roll is 0 to
        // 39; a 12 becomes 2, stays 2, then turns negative at the third row. A weight of 0 can
        // never be the one that crosses zero. Both loops must skip the same rows, or the roll
        // would not fit the sum.
        r -= row.weight;
        if (r < 0) {
            return static_cast<int>(row.buff);
        }
    }
    return -1;
}

// Draws until three different kinds are found and throws repeats away: 2, 5, 2, 7 gives the offer
// 2, 5, 7. The result is either three kinds or empty, never a shorter list, and callers treat
// empty as nothing to offer.
std::vector<int> DrawBuffOffer(const std::vector<EncounterBuffRow>& rows, const std::vector<int>& taken,
                               Chance& chance) {
    std::vector<int> offer;
    for (int draws = 0; draws < kMaxOfferDraws && offer.size() < kOfferSize; ++draws) {
        const int kind = SelectBuff(rows, taken, chance);
        if (kind < 0) {
            return {};
        }
        if (std::find(offer.begin(), offer.end(), kind) == offer.end()) {
            offer.push_back(kind);
        }
    }
    // Reached with too few kinds when only one or two can still be drawn, or when repeats used up
    // all the draws.
    if (offer.size() < kOfferSize) {
        return {};
    }
    return offer;
}

// Starts from a copy of the live record and changes only what the kind calls for; effects outside
// the record, such as heals and speed, are returned as separate fields for the caller to carry
// out.
BuffApplied ApplyEncounterBuff(BUFF kind, float amount, const stPlayerStat& live, const stPlayerStat& base,
                               float fBaseSpeed) {
    BuffApplied applied;
    applied.stat = live;
    stPlayerStat& stat = applied.stat;
    switch (kind) {
        case BUFF::powerUp:
            // The gain is taken from the base record, not the live one, so repeats do not
            // compound: a base of 50 and 0.25 add 12 each time, the half being cut off.
            stat.nAtk += static_cast<int>(amount * static_cast<float>(base.nAtk));
            break;
        case BUFF::maxHPUp:
            // The maximum grows and the same number of points is healed: a base of 100 with 0.25
            // gives 25 of each.
            applied.nHeal = static_cast<int>(amount * static_cast<float>(base.nMaxHealth));
            stat.nMaxHealth += applied.nHeal;
            break;
        case BUFF::restoreHP:
            applied.bRecorded = false;
            // Unlike the two above, this scales the live maximum, so earlier maxHPUp blessings
            // make the heal larger.
            applied.nHeal = static_cast<int>(amount * static_cast<float>(stat.nMaxHealth));
            break;
        case BUFF::moveSpeedUp:
            // Percent of the base speed: 10 on a speed of 5 adds 0.5.
            applied.fMoveSpeedAdd = amount * fBaseSpeed * 0.01f;
            break;
        case BUFF::criticalUp:
            // Added without scaling, since this rate is held in percent, as the critical roll in
            // PlayerAttack shows.
            stat.fCriticalRate += amount;
            break;
        case BUFF::drain:
            stat.fDrain += amount;
            break;
        case BUFF::heartDropRateUp:
            stat.fDropHeartRate += amount;
            break;
        case BUFF::heartAmountUp:
            stat.fDropHeartAmount += amount;
            break;
        case BUFF::extraLife:
            applied.bExtraLife = true;
            break;
        case BUFF::furyBonus:
            // Here, as for the attack speed below, the percent becomes a fraction before it is
            // added: 20 adds 0.2.
            stat.fGetFuryBonus += amount * 0.01f;
            break;
        case BUFF::evasion:
            stat.fEvasionRate += amount;
            break;
        case BUFF::atkSpeed:
            stat.fAtkSpeed += amount * 0.01f;
            applied.bSyncAtkSpeed = true;
            break;
    }
    return applied;
}

}  // namespace run
