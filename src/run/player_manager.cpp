#include "run/player_manager.h"

#include "equipment/equip_manager.h"

namespace run {

void stPlayerStat::Init(int atk, int def, int hp, int speed) {
    nAtk = atk;
    fCriticalRate = 0;
    fCriticalScale = 1.5f;
    fDrain = 0;
    fDamageScale = 1;
    fAtkRate = 0;
    fRecovery = 0;
    nDef = def;
    nMaxHealth = hp;
    fMoveSpeed = static_cast<float>(speed);
    fGetFuryBonus = 0;
    fDropHeartRate = 10;
    fDropHeartAmount = 10;
    fEvasionRate = 0;
    fcurrentFury = 0;
    fLessHPMoreAttackBonus = 0;
    fMaxHPMoreAttackBonus = 0;
    fSkillDamageBonus = 0;
    fMaxHPBonus = 0;
    fReduceStiffening = 0;
    fAtkSpeed = 1;
}

void CPlayerManager::OnCreate() {
    playerStat = {};
    playerStat.Init(0, 0, 800, 5);
}

stPlayerStat CPlayerManager::CalculateStat() {
    return CalculateStat(equipment::CEquipManager::Instance(GetWorld()).currentEquipments);
}

stPlayerStat CPlayerManager::CalculateStat(const equipment::CCurrentEquipment& equipped) {
    stPlayerStat stat;
    stat.Init(0, 0, 800, 5);
    for (const equipment::CEquipment* item : equipped.InStatOrder()) {
        item->AddStatus(stat);
    }
    // The bonuses are fractions folded in once, truncating like every whole number of the formulas.
    stat.nAtk += static_cast<int>(stat.fAtkRate * static_cast<float>(stat.nAtk));
    stat.nMaxHealth += static_cast<int>(stat.fMaxHPBonus * static_cast<float>(stat.nMaxHealth));
    stat.fMoveSpeed = stat.fMoveSpeed + stat.fMoveSpeed * stat.fMoveSpeedScale;
    return stat;
}

}  // namespace run
