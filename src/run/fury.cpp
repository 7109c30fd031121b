/*
 * Keeps a combo that lapses when its timer runs out, and scales fury gains by the combo's capped
 * count, holding fury between 0 and kMaxFury.
 */
#include "run/fury.h"

#include <algorithm>

namespace run {

void FuryCombo::AddCombo() {
    fCurrentComboTimer = fOriginComboTimer;
    ++nCurrentCombo;
    bIsComboChk = true;
    nCurrentRatioCombo = std::min(nCurrentRatioCombo + 1, nMaxRatioCombo);
}

void FuryCombo::ResetCombo() {
    nCurrentCombo = 0;
    nCurrentRatioCombo = 0;
    fCurrentComboTimer = fOriginComboTimer;
    bIsComboChk = false;
}

// Returns true once, on the tick that ends the combo: ResetCombo clears bIsComboChk, so later
// ticks return false until AddCombo sets it again.
bool FuryCombo::Tick(float seconds) {
    if (!bIsComboChk || fCurrentComboTimer <= 0) {
        return false;
    }
    fCurrentComboTimer -= seconds;
    if (fCurrentComboTimer > 0) {
        return false;
    }
    ResetCombo();
    return true;
}

// If nRatio were 5, a ratio combo of 3 without bonus would give 5 × 2 × 0.01 + 1 = 1.1.
float FuryCombo::FuryMultiplier(float fGetFuryBonus) const {
    return nRatio * static_cast<float>(nCurrentRatioCombo - 1) * 0.01f + 1.0f + fGetFuryBonus;
}

FuryCombo::FuryChange FuryCombo::AddFury(stPlayerStat& stat, float amount) {
    AddCombo();
    return GainFury(stat, amount);
}

FuryCombo::FuryChange FuryCombo::GainFury(stPlayerStat& stat, float amount) const {
    const int whole = static_cast<int>(stat.fcurrentFury);
    stat.fcurrentFury = std::min(kMaxFury, FuryMultiplier(stat.fGetFuryBonus) * amount + stat.fcurrentFury);
    // Reports a change of the whole part only: 12.4 to 12.9 gives false, 12.9 to 13.1 true.
    return {static_cast<int>(stat.fcurrentFury) != whole};
}

void FuryCombo::ConsumeFury(stPlayerStat& stat, float amount) {
    stat.fcurrentFury = std::max(0.0f, stat.fcurrentFury - amount);
}

}  // namespace run
