/*
 * Unpacks an item's id into level, grade and category, and derives from the tables its base stats,
 * option bonuses and the texts that show them. Both Setting overloads end in InitStatus, which
 * needs the plain fields filled and rebuilds `status` and the texts from nothing. AddStatus and
 * MinusStatus carry the result into the hero's stats through one shared field list, working out
 * the level-dependent values at that moment. AlarmOff and EquipUpgrade change the item in place,
 * nAllId together with the plain field, and leave the texts as they were.
 */
#include "equipment/equipment.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/kdefine.h"
#include "equipment/equip_manager.h"
#include "equipment/equip_tables.h"
#include "playerdata/player_resource_manager.h"
#include "run/player_manager.h"

namespace equipment {

namespace {

using Status = CEquipment::stEquipmentStatus;

/// Where each option row's bonus goes, in row order.
constexpr float Status::*kBonusFields[] = {
    &Status::fCriticalRateBonus,
    &Status::fAttackBonus,
    &Status::fLessHPMoreAttackBonus,
    &Status::fMaxHPMoreAttackBonus,
    &Status::fSkillDamageBonus,
    &Status::fCriticalScaleBonus,
    &Status::fDrainBonus,
    &Status::fAttackSpeedBonus,
    &Status::fMaxHPBonus,
    &Status::fMoveSpeedBonus,
    &Status::fEvasionRateBonus,
    &Status::fDecreasedDamageBoss,
    &Status::fDecreasedDamageNormal,
    &Status::fReduceStiffening,
    &Status::fRecoveryHealth,
    &Status::fGetGoldRate,
    &Status::fGetFuryBonusScale,
};
// An option's row number is its index in the list above, so moving an entry would send its bonus
// to another stat. GetOption passes over rows beyond the end.
constexpr int kBonusCount = static_cast<int>(std::size(kBonusFields));

/// Chances stay in percent, as their labels show them (critical rate, drain, evasion); the rest become
/// fractions. The factor is the float 0.01, so +10 % of 100 is 109: 0.01f × 10 is a hair under 0.1.
float OptionScale(int row) {
    // A shown value of 10 stays 10 in row 0 (critical rate) but becomes about 0.1 in row 1
    // (attack).
    return row == 0 || row == 6 || row == 10 ? 1.0f : 0.01f;
}

std::string GainText(int gain) {
    return fmt::format("<#67FF84> ( ↑ {} )</color>", gain);
}

}  // namespace

int StatAtLevel(int base, float delta, int level) {
    // The cast drops the fraction: base 100 with growth 2.5 is 107.5 at level 3 and counts as 107.
    return static_cast<int>(delta * static_cast<float>(level) + static_cast<float>(base));
}

void CEquipment::Setting(const EquipTables& tables, const ItemText& text, int allId) {
    const DecodedItem item = DecodeItem(allId);
    Setting(tables, text, item.level, item.variant, item.grade, item.categoryId, allId, item.state, item.upper,
            item.roll1, item.roll2);
}

void CEquipment::Setting(const EquipTables& tables, const ItemText& text, int level, int id, int rare, int category,
                         int allId, int isNew, int equipId, int statistics, int statistics2) {
    nLevel = level;
    nRare = rare;
    nCategoryId = category;
    nAllId = allId;
    nNewItem = isNew;
    // The category id holds two digits: 11 is category 1, weapon, and its last digit 1 later picks
    // the second weapon column.
    myCategory = static_cast<EEquipmentCategory>(category / 10);
    nId = id;
    nOptionStatistics = statistics;
    nOptionStatistics2 = statistics2;
    nEquipid = equipId;
    // Ten levels for each grade, so a grade 3 item stops at 30. The next-level gains test the same
    // limit.
    nMaxLevel = nRare * 10;
    // Comes last, since it reads the level, grade and category set above.
    InitStatus(tables, text);
}

void CEquipment::InitStatus(const EquipTables& tables, const ItemText& text) {
    // An item may be set more than once, and GetOption adds to the bonuses; without this reset the
    // old ones would remain in the sum.
    status = {};
    oStatStr.clear();
    oEtcStatStr.clear();
    oOptionInfo1.clear();
    oOptionInfo2.clear();
    const int category = static_cast<int>(myCategory);
    const char* column = StatColumn(category, nCategoryId % 10);
    // The stat map holds grades 1 to 6 only, so a cell found here also proves that nRare - 1 is a
    // valid index for the option texts below.
    const StatCell* cell = column == nullptr ? nullptr : tables.Stat(column, nRare);
    const stEquipInfo* info = tables.Find(GetCSVId());
    if (cell == nullptr || info == nullptr) {
        return;  // No item the catalogue knows: the manager keeps such values out of every set and sum.
    }
    switch (myCategory) {
        case EEquipmentCategory::E_WEAPON:
        case EEquipmentCategory::E_RING:
            // The base and growth go into `status` before the stat line is built, because the
            // next-level gain in that line is worked out from `status`.
            status.baseAtkStatus = cell->base;
            status.baseDeltaStatus = cell->delta;
            oStatStr =
                StatLine(text, "ATK", StatAtLevel(cell->base, cell->delta, nLevel), GetNextLevelPlusAttackStat());
            // A ring has no second line, so its text stays empty, as does a weapon's in a language
            // other than these three.
            if (myCategory == EEquipmentCategory::E_WEAPON) {
                if (text.language == "_KO") {
                    oEtcStatStr = info->oETCStat_KO;
                } else if (text.language == "_EN") {
                    oEtcStatStr = info->oETCStat_EN;
                } else if (text.language == "_TH") {
                    oEtcStatStr = text.fontTH + info->oETCStat_TH;
                }
            }
            break;
        case EEquipmentCategory::E_NECKLESS:
            status.baseHPStatus = cell->base;
            status.baseHPDeltaStatus = cell->delta;
            oStatStr = StatLine(text, "HP", StatAtLevel(cell->base, cell->delta, nLevel), GetNextLevelPlusHPStat());
            break;
        default:  // armour, shoes, helmet: hit points and defence
            status.baseHPStatus = cell->base;
            status.baseHPDeltaStatus = cell->delta;
            status.baseDefStatus = cell->base2;
            status.baseDefDeltaStatus = cell->delta2;
            oStatStr = StatLine(text, "HP", StatAtLevel(cell->base, cell->delta, nLevel), GetNextLevelPlusHPStat());
            oEtcStatStr =
                StatLine(text, "DEF", StatAtLevel(cell->base2, cell->delta2, nLevel), GetNextLevelPlusDefStat());
            break;
    }
    // The number is kept at grade 1 too, though its bonus counts only from grade 2.
    status.nOption1 = info->nOption1;
    if (nRare >= 2) {
        GetOption(tables, status.nOption1);
        oOptionInfo1 = ActiveOptionText(tables, text, status.nOption1);
    } else {
        oOptionInfo1 = PreviewOptionText(tables, text, status.nOption1, 2);
    }
    // Options open by grade. Grade 1 previews the first and shows no second; grades 2 and 3 have
    // the first active and preview the second with its grade 4 value; from grade 4 both are
    // active.
    if (nRare >= 2) {
        status.nOption2 = info->nOption2;
    }
    if (nRare >= 4) {
        GetOption(tables, status.nOption2);
        oOptionInfo2 = ActiveOptionText(tables, text, status.nOption2);
    } else if (nRare >= 2) {
        oOptionInfo2 = PreviewOptionText(tables, text, status.nOption2, 4);
    }
}

void CEquipment::GetOption(const EquipTables& tables, int optionNumber) {
    const OptionRow* option = tables.Option(optionNumber);
    // An option without a row, without a bonus field or at an unknown grade adds nothing.
    if (option == nullptr || optionNumber >= kBonusCount || !IsKnownGrade(nRare)) {
        return;
    }
    // Adds rather than assigns, so two options with the same number on one item both count.
    status.*kBonusFields[optionNumber] += option->value[nRare - 1] * OptionScale(optionNumber);
}

std::string CEquipment::StatLine(const ItemText& text, const char* key, int value, const std::string& gain) const {
    return fmt::format("{} <#7dafff>+{}</color>{}", text.localize(key), value, gain);
}

std::string CEquipment::ActiveOptionText(const EquipTables& tables, const ItemText& text, int option) const {
    const OptionRow* row = tables.Option(option);
    if (row == nullptr) {
        return {};
    }
    // The column name ends in the language code, NAME_KO for "_KO". If the column is missing, the
    // name is left out but the value still shows.
    const core::Cell* name = row->row.Find("NAME" + text.language);
    std::string shown = text.language == "_TH" ? text.fontTH : std::string();
    shown += name == nullptr ? std::string() : core::CellText(*name);
    // Indexes by the item's own grade, so the grade must be 1 to 6; InitStatus has returned before
    // this for any other.
    return shown + fmt::format("<#7dafff> +{}{}</color>", row->valueText[nRare - 1], row->unit);
}

// The preview names the grade at which the option becomes active and shows its value there.
std::string CEquipment::PreviewOptionText(const EquipTables& tables, const ItemText& text, int option,
                                          int shownGrade) const {
    // Uses `shownGrade` for both the grade word and the value, never the item's own grade, and
    // adds nothing to `status`.
    const OptionRow* row = tables.Option(option);
    if (row == nullptr) {
        return {};
    }
    const core::Cell* name = row->row.Find("NAME" + text.language);
    return fmt::format("<#6E6E6E>({}) {} +{}{}</color>", text.localize(kGradeWords[shownGrade - 1]),
                       name == nullptr ? std::string() : core::CellText(*name), row->valueText[shownGrade - 1],
                       row->unit);
}

std::string CEquipment::GetNextLevelPlusAttackStat() const {
    // At the top level of the grade there is no next level, so the stat line ends without a gain.
    if (nLevel >= nRare * 10) {
        return {};
    }
    // Subtracts two values already cut to whole numbers instead of showing the growth itself, so
    // the gain matches what the hero receives. With base 100 and growth 2.5 the values at levels
    // 1, 2 and 3 are 102, 105 and 107, and the gains 3 and then 2.
    return GainText(StatAtLevel(status.baseAtkStatus, status.baseDeltaStatus, nLevel + 1) -
                    StatAtLevel(status.baseAtkStatus, status.baseDeltaStatus, nLevel));
}

std::string CEquipment::GetNextLevelPlusHPStat() const {
    if (nLevel >= nRare * 10) {
        return {};
    }
    return GainText(StatAtLevel(status.baseHPStatus, status.baseHPDeltaStatus, nLevel + 1) -
                    StatAtLevel(status.baseHPStatus, status.baseHPDeltaStatus, nLevel));
}

std::string CEquipment::GetNextLevelPlusDefStat() const {
    if (nLevel >= nRare * 10) {
        return {};
    }
    // Reads the second pair of the stat cell, which InitStatus fills for armour, shoes and
    // helmets.
    return GainText(StatAtLevel(status.baseDefStatus, status.baseDefDeltaStatus, nLevel + 1) -
                    StatAtLevel(status.baseDefStatus, status.baseDefDeltaStatus, nLevel));
}

namespace {
template <class Op>
void Apply(const CEquipment& item, run::stPlayerStat& stat, Op op) {
    // Adding and subtracting share this list, so a stat entered here is both given and taken back;
    // a field left out would be missing from both.
    const Status& s = item.status;
    // The three whole-number stats are worked out from the item's level at the time of the call.
    // For item kinds without such a stat, base and growth are 0 and nothing changes.
    stat.nAtk = op(stat.nAtk, StatAtLevel(s.baseAtkStatus, s.baseDeltaStatus, item.nLevel));
    stat.nDef = op(stat.nDef, StatAtLevel(s.baseDefStatus, s.baseDefDeltaStatus, item.nLevel));
    stat.nMaxHealth = op(stat.nMaxHealth, StatAtLevel(s.baseHPStatus, s.baseHPDeltaStatus, item.nLevel));
    stat.fCriticalRate = op(stat.fCriticalRate, s.fCriticalRateBonus);
    stat.fAtkRate = op(stat.fAtkRate, s.fAttackBonus);
    stat.fLessHPMoreAttackBonus = op(stat.fLessHPMoreAttackBonus, s.fLessHPMoreAttackBonus);
    stat.fMaxHPMoreAttackBonus = op(stat.fMaxHPMoreAttackBonus, s.fMaxHPMoreAttackBonus);
    stat.fSkillDamageBonus = op(stat.fSkillDamageBonus, s.fSkillDamageBonus);
    stat.fCriticalScale = op(stat.fCriticalScale, s.fCriticalScaleBonus);
    stat.fDrain = op(stat.fDrain, s.fDrainBonus);
    stat.fAttackSpeedBonus = op(stat.fAttackSpeedBonus, s.fAttackSpeedBonus);
    stat.fMaxHPBonus = op(stat.fMaxHPBonus, s.fMaxHPBonus);
    stat.fMoveSpeedScale = op(stat.fMoveSpeedScale, s.fMoveSpeedBonus);
    stat.fEvasionRate = op(stat.fEvasionRate, s.fEvasionRateBonus);
    stat.fDecreasedBoss = op(stat.fDecreasedBoss, s.fDecreasedDamageBoss);
    stat.fDecreasedNormal = op(stat.fDecreasedNormal, s.fDecreasedDamageNormal);
    stat.fReduceStiffening = op(stat.fReduceStiffening, s.fReduceStiffening);
    stat.fRecovery = op(stat.fRecovery, s.fRecoveryHealth);
    stat.fGetGoldRate = op(stat.fGetGoldRate, s.fGetGoldRate);
    // Already a fraction: the option scaled it once.
    stat.fGetFuryBonus = op(stat.fGetFuryBonus, s.fGetFuryBonusScale);
}
}  // namespace

void CEquipment::AddStatus(run::stPlayerStat& stat) const {
    Apply(*this, stat, [](auto a, auto b) { return a + b; });
}

void CEquipment::MinusStatus(run::stPlayerStat& stat) const {
    // Takes back exactly the whole-number stats that were given only if level and `status` are the
    // same as at AddStatus. An item added at level 3 with 107 and removed at level 4 with 110
    // would cost the hero 3, so subtract before an upgrade and add again after it.
    Apply(*this, stat, [](auto a, auto b) { return a - b; });
}

void CEquipment::AlarmOff(CEquipManager& manager) {
    // Makes a second call harmless: the mark is cleared once and the manager is told once.
    if (nNewItem != ITEM_NEW) {
        return;
    }
    // The manager gets the id as it was with the mark, so this call has to stay ahead of the line
    // that clears it.
    manager.SetOwnedIdList(nAllId);
    nAllId = ClearNewState(nAllId);
    nNewItem = ITEM_PLAIN;
}

void CEquipment::EquipUpgrade(int isEquip, int money, int RFStone, int category,
                              playerdata::CPlayerResourceManager& resources, core::CGameManager& game) {
    // Neither the level limit nor the player's means are tested here, so the caller must have
    // settled both. The stat texts show the former level until Setting runs again.
    ++nLevel;
    // One level is worth 1000 in the packed id. For a negative `isEquip` it is subtracted,
    // otherwise added; nLevel and nAllId must move together, as Setting reads the level back from
    // the id.
    nAllId += (isEquip < 0 ? -1 : 1) * 1000;
    resources.MinusResource(playerdata::CPlayerResourceManager::E_MONEY, money, 0, true);
    // Stones are charged with the category passed in, whereas money goes with 0.
    resources.MinusResource(playerdata::CPlayerResourceManager::E_REINFORCE_STONE, RFStone, category, true);
    game.SetAchieveData(core::KDefine::ACHIEVE_UPGRADE_EQUIPMENT, 1);
}

}  // namespace equipment
