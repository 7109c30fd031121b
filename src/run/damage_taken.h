#pragma once
// A hit taken by the player character, worked out as a value: evasion, then defence, then the hit points
// it leaves. The player's health component applies the result (sound, number, bar, combo break, counter).

#include <string>

#include "run/damage.h"

namespace run {

struct PlayerHurt {
    /// False when the hit was ignored (no hit points left, or immortal): no sound, number, count or draw.
    bool bReached = false;
    bool bEvaded = false;
    /// The hit took hit points or could have: it was not evaded. Defence may still bring it to 0.
    bool bDamageTaken = false;
    /// The damage after defence, before it is truncated for the hit points.
    float fDamage = 0;
    int nHpAfter = 0;
    bool bDies = false;
    /// The number shown: "Miss", or the whole damage.
    std::string text;
    Colour colour;
    bool bScaleUp = false;
    std::string sound;
};

/// The defence factor 1 − nDef / 1000, never below 0: defence above 1000 blocks every hit and heals nothing.
float DefenceFactor(int nDef);

/// A hit of `damage` on the player character at `currentHp`. Draws one number, 0 to 999, for the evasion
/// roll when the hit reaches it. Every reached hit counts toward the run's hits taken, an evaded one too.
PlayerHurt PlayerTakesHit(const stPlayerStat& stat, int currentHp, bool bIsImmortal, float damage, Chance& chance);

}  // namespace run
