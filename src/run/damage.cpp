#include "run/damage.h"

#include <string>

#include "run/chance.h"

namespace run {

namespace {

constexpr const char* kHitSound = "Sound/SE_Hit02(2)";
constexpr const char* kCriticalHitSound = "Sound/SE_Hit02(3)";

float AsFloat(int value) {
    return static_cast<float>(value);
}

}  // namespace

ElementMatch MatchElements(int element, int targetElement) {
    ElementMatch match;
    // Only fire, water and nature attacks have a match. The target only needs an element of its own, so
    // water also wins against light (4 mod 3 + 1 = 2) and nature against dark (5 mod 3 + 1 = 3).
    if (element < E_FIRE || element > E_NATURE || targetElement < E_FIRE) {
        return match;
    }
    if (element == targetElement % 3 + 1) {
        match = {1.2f, "▲", {255, 118, 0}};
    } else if (targetElement == element % 3 + 1) {
        match = {0.8f, "▼", {122, 237, 252}};
    }
    return match;
}

PlayerHitResult PlayerAttack(const stPlayerStat& stat, const PlayerHit& hit, Chance& chance) {
    PlayerHitResult result;
    if (hit.targetHp < 1) {
        return result;
    }
    result.bLanded = true;
    result.match = MatchElements(hit.element, hit.targetElement);

    const int roll = chance.Roll(0, 999);
    result.bIsCritical = stat.fCriticalRate * 10.0f > AsFloat(roll);
    const float critical = result.bIsCritical ? stat.fCriticalScale : 1.0f;

    int base = stat.nAtk;
    if (hit.bIsSkill) {
        base += static_cast<int>(stat.fSkillDamageBonus * AsFloat(base));
    } else {
        result.sound = result.bIsCritical ? kCriticalHitSound : kHitSound;
    }
    if (hit.playerHp == stat.nMaxHealth) {
        base += static_cast<int>(stat.fMaxHPMoreAttackBonus * AsFloat(base));
    }
    // A record without hit points (never built by the stat calculation) misses nothing rather than dividing by 0.
    const float missing = stat.nMaxHealth > 0 ? 1.0f - AsFloat(hit.playerHp) / AsFloat(stat.nMaxHealth) : 0.0f;
    const int extra = static_cast<int>(stat.fLessHPMoreAttackBonus * AsFloat(base) * missing);

    // Single-precision products in this order, truncated toward zero once at the end.
    const float damage = stat.fDamageScale * (((result.match.factor * AsFloat(base + extra)) * critical) * hit.fScale);
    result.nDamage = static_cast<int>(damage);
    result.text = result.match.mark + std::to_string(result.nDamage) + (result.bIsCritical ? "!!" : "");

    if (hit.fBloodthirst > 0) {
        result.bloodthirstHeal = static_cast<int>(hit.fBloodthirst * AsFloat(result.nDamage) * 0.01f);
    }
    result.bKills = hit.targetHp - result.nDamage < 1;
    if (result.bKills) {
        const int drain = static_cast<int>(stat.fDrain * AsFloat(stat.nMaxHealth) * 0.01f);
        if (drain >= 1) {
            result.drainHeal = drain;
        }
    }
    return result;
}

}  // namespace run
