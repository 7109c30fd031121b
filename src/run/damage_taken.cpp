/*
 * Works out one hit on the player character in a fixed order: ignored, evaded, or reduced by
 * defence and taken off the hit points. The result is returned as a value and nothing else is
 * changed, apart from the draw taken from the chance.
 */
#include "run/damage_taken.h"

#include <algorithm>

#include "run/chance.h"

namespace run {

namespace {

constexpr const char* kHurtSound = "Sound/Hit Sound";
constexpr Colour kHurtColour = {193, 36, 40};

}  // namespace

float DefenceFactor(int nDef) {
    // A defence of 250 lets 0.75 of the damage through; a negative defence gives a factor above 1.
    return std::max(0.0f, 1.0f - static_cast<float>(nDef) / 1000.0f);
}

PlayerHurt PlayerTakesHit(const stPlayerStat& stat, int currentHp, bool bIsImmortal, float damage, Chance& chance) {
    PlayerHurt hurt;
    hurt.nHpAfter = currentHp;
    // Returning before the roll leaves the random sequence untouched by ignored hits.
    if (currentHp <= 0 || bIsImmortal) {
        return hurt;
    }
    hurt.bReached = true;
    hurt.sound = kHurtSound;
    const int roll = chance.Roll(0, 999);
    // An evasion of 5 percent gives 50, so rolls 0 to 49 evade.
    if (stat.fEvasionRate * 10.0f > static_cast<float>(roll)) {
        hurt.bEvaded = true;
        hurt.text = "Miss";
        return hurt;
    }
    hurt.bDamageTaken = true;
    // A negative hit (no enemy deals one) takes nothing rather than healing.
    hurt.fDamage = DefenceFactor(stat.nDef) * std::max(0.0f, damage);
    // Only whole points are taken: 13.5 damage costs 13, while fDamage keeps the fraction.
    hurt.nHpAfter = currentHp - static_cast<int>(hurt.fDamage);
    if (hurt.nHpAfter < 1) {
        hurt.nHpAfter = 0;
        hurt.bDies = true;
    }
    hurt.text = std::to_string(static_cast<int>(hurt.fDamage));
    hurt.colour = kHurtColour;
    hurt.bScaleUp = true;
    return hurt;
}

}  // namespace run
