#pragma once
// The combo and the fury it feeds. Every landed hit advances the combo; the longer the combo, the more fury a
// hit brings, up to its 26th hit. The combo breaks 2 s of game time after the last hit, or at once when the
// player character is hurt. Fury itself lives in the stat record (`fcurrentFury`, 0 to 10) and pays for
// skills. The player manager holds one of these and drives the HUD from what the operations return.

#include "run/player_stat.h"

namespace run {

struct FuryCombo {
    static constexpr float kMaxFury = 10;

    /// Hits in the current combo, as the combo counter shows them; no upper bound.
    int nCurrentCombo = 0;
    /// The combo count the fury multiplier uses, capped at `nMaxRatioCombo`.
    int nCurrentRatioCombo = 0;
    int nMaxRatioCombo = 26;
    /// Fury multiplier step in percent per combo hit after the first.
    float nRatio = 2;
    bool bIsComboChk = false;
    float fOriginComboTimer = 2;
    float fCurrentComboTimer = 2;

    /// One more hit in the combo; restarts the combo window.
    void AddCombo();
    void ResetCombo();
    /// Game time passes; true when the combo broke in it.
    bool Tick(float seconds);

    /// What one unit of fury gain brings at the current combo.
    float FuryMultiplier(float fGetFuryBonus) const;

    struct FuryChange {
        /// The whole part of the fury changed: the gauge flashes.
        bool bWholeChanged = false;
    };
    /// A landed hit: advances the combo, then adds `amount` times the multiplier to the record's fury,
    /// at most 10.
    FuryChange AddFury(stPlayerStat& stat, float amount);
    /// The fury half of a landed hit, at the combo as it stands.
    FuryChange GainFury(stPlayerStat& stat, float amount) const;
    /// Spends fury for a skill, never below 0.
    static void ConsumeFury(stPlayerStat& stat, float amount);
};

}  // namespace run
