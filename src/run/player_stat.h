#pragma once
// The player character's stat record: the base values, what the equipped items add, and what fury and the
// encounter buffs change during a run.

namespace run {

/// The player character's stat record. Integers are whole numbers of the formulas, the rest single
/// precision; percent chances are in percent, bonuses are fractions.
struct stPlayerStat {
    int nAtk = 0;
    float fCriticalRate = 0;  // percent
    float fCriticalScale = 0;
    float fDrain = 0;  // percent of the maximum hit points healed by a kill
    float fDamageScale = 0;
    float fAtkRate = 0;
    float fRecovery = 0;
    int nDef = 0;
    int nMaxHealth = 0;
    float fMoveSpeed = 0;
    float fMoveSpeedScale = 0;
    float fGetFuryBonus = 0;
    float fDropHeartRate = 0;
    float fDropHeartAmount = 0;
    float fEvasionRate = 0;  // percent
    float fcurrentFury = 0;
    float fLessHPMoreAttackBonus = 0;
    float fMaxHPMoreAttackBonus = 0;
    float fSkillDamageBonus = 0;
    float fMaxHPBonus = 0;
    float fReduceStiffening = 0;
    float fAtkSpeed = 0;
    // Options the items carry that no formula of the run reads yet.
    float fAttackSpeedBonus = 0;
    float fDecreasedBoss = 0;
    float fDecreasedNormal = 0;
    float fGetGoldRate = 0;

    /// The base character: every caller passes 0, 0, 800 and 5. The move-speed bonus and the unread
    /// options keep what they hold.
    void Init(int atk, int def, int hp, int speed);
};

}  // namespace run
