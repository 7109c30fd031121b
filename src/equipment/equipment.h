#pragma once
// One owned item decoded from its packed value, with its stat record and the texts that describe it. The
// item views of the equipment screen and the lists show one of these; the equipped set keeps its own, so
// that what is equipped never depends on pooled scene objects.

#include <functional>
#include <string>
#include <string_view>

#include "equipment/packed_item.h"

namespace run {
struct stPlayerStat;
}
namespace core {
class CGameManager;
}
namespace playerdata {
class CPlayerResourceManager;
}

namespace equipment {

struct EquipTables;
class CEquipManager;

/// What an item's texts need of the localisation: the language suffix, the Thai font tag and the localised
/// word of a key (Thai already tagged).
struct ItemText {
    std::string language;
    std::string fontTH;
    std::function<std::string(std::string_view key)> localize;
};

class CEquipment {
public:
    struct stEquipmentStatus {
        int nOption1 = 0;
        int nOption2 = 0;
        int baseAtkStatus = 0;
        float baseDeltaStatus = 0;
        int baseHPStatus = 0;
        int baseDefStatus = 0;
        float baseHPDeltaStatus = 0;
        float baseDefDeltaStatus = 0;
        // The option bonuses, in option-row order 0 to 16.
        float fCriticalRateBonus = 0;
        float fAttackBonus = 0;
        float fLessHPMoreAttackBonus = 0;
        float fMaxHPMoreAttackBonus = 0;
        float fSkillDamageBonus = 0;
        float fCriticalScaleBonus = 0;
        float fDrainBonus = 0;
        float fAttackSpeedBonus = 0;
        float fMaxHPBonus = 0;
        float fMoveSpeedBonus = 0;
        float fEvasionRateBonus = 0;
        float fDecreasedDamageBoss = 0;
        float fDecreasedDamageNormal = 0;
        float fReduceStiffening = 0;
        float fRecoveryHealth = 0;
        float fGetGoldRate = 0;
        float fGetFuryBonusScale = 0;
    };

    /// Takes a packed item: decodes it and builds its stats and texts.
    void Setting(const EquipTables& tables, const ItemText& text, int allId);
    /// Takes a decoded item, the fields in the order the decoder hands them over.
    void Setting(const EquipTables& tables, const ItemText& text, int level, int id, int rare, int category, int allId,
                 int isNew, int equipId, int statistics, int statistics2);
    /// Recomputes the stat record and the four texts.
    void InitStatus(const EquipTables& tables, const ItemText& text);
    /// Adds one option's bonus at the item's grade.
    void GetOption(const EquipTables& tables, int optionNumber);

    std::string GetNextLevelPlusAttackStat() const;
    std::string GetNextLevelPlusHPStat() const;
    std::string GetNextLevelPlusDefStat() const;

    /// Adds the item into a player character's stat record, or takes it out again.
    void AddStatus(run::stPlayerStat& stat) const;
    void MinusStatus(run::stPlayerStat& stat) const;

    /// Switches the new badge off: the owned list's element and this item lose their new state.
    void AlarmOff(CEquipManager& manager);
    /// One level up: the level and the packed value (which moves by 1000 away from zero on the side of
    /// `isEquip`, -1 for a worn item), paid with `money` gold and `RFStone` stones of the category, both
    /// saved; the upgrade counts toward its achievement. The caller stores the new value and the stats.
    void EquipUpgrade(int isEquip, int money, int RFStone, int category, playerdata::CPlayerResourceManager& resources,
                      core::CGameManager& game);

    int GetCSVId() const { return nEquipid % 1000; }

    int nLevel = 0;
    EEquipmentCategory myCategory = EEquipmentCategory::E_WEAPON;
    int nId = 0;
    int nRare = 0;
    int nCategoryId = 0;
    int nAllId = 0;
    int nNewItem = 0;
    int nMaxLevel = 0;
    int nOptionStatistics = 0;
    int nOptionStatistics2 = 0;
    int nEquipid = 0;
    std::string oOptionInfo1;
    std::string oOptionInfo2;
    std::string oStatStr;
    std::string oEtcStatStr;
    stEquipmentStatus status;

private:
    std::string StatLine(const ItemText& text, const char* key, int value, const std::string& gain) const;
    std::string ActiveOptionText(const EquipTables& tables, const ItemText& text, int option) const;
    std::string PreviewOptionText(const EquipTables& tables, const ItemText& text, int option, int shownGrade) const;
};

/// A stat of one kind at a level: trunc(delta × level + base) in single precision.
int StatAtLevel(int base, float delta, int level);

}  // namespace equipment
