#pragma once
// One hit of the player character on an enemy, worked out as a value: the element match, the critical roll,
// the attack bonuses and the scale, truncated to whole hit points. The player manager applies the result
// (damage number, heals, the hit sound); nothing here touches a scene.

#include <optional>
#include <string>

#include "run/player_stat.h"

namespace run {

class Chance;

/// The elements of attacks and enemies. Fire beats nature, nature beats water, water beats fire.
enum Element { E_NORMAL = 0, E_FIRE = 1, E_WATER = 2, E_NATURE = 3, E_LIGHT = 4, E_DARK = 5 };

struct Colour {
    int r = 255;
    int g = 255;
    int b = 255;
    bool operator==(const Colour&) const = default;
};

/// What one hit is made of besides the stat record.
struct PlayerHit {
    float fScale = 1;       // the swing's or skill's damage scale
    bool bIsSkill = false;  // skill effects pass true, weapon swings false
    int element = E_NORMAL;
    int targetElement = E_NORMAL;
    int targetHp = 0;        // the target's current hit points; below 1 there is no live target
    int playerHp = 0;        // the player character's current hit points, for the full- and low-HP bonuses
    float fBloodthirst = 0;  // percent of the damage healed while the blood-thirst skill runs
};

/// The element factor, the mark in front of the number and the number's colour.
struct ElementMatch {
    float factor = 1;
    std::string mark;
    Colour colour;
};

struct PlayerHitResult {
    /// False when there was no live target: nothing is shown, healed or counted, and nothing was drawn.
    bool bLanded = false;
    int nDamage = 0;
    bool bIsCritical = false;
    ElementMatch match;
    /// The damage number: the mark, the damage, and "!!" for a critical hit.
    std::string text;
    /// The hit sound of a weapon swing; skills play their own, so it is empty for them.
    std::string sound;
    /// Healed before the damage is applied while blood thirst runs; it may be 0, which still refreshes the bar.
    std::optional<int> bloodthirstHeal;
    /// The hit takes the target's last hit points.
    bool bKills = false;
    /// Healed after a kill by drain, when it comes to at least 1.
    std::optional<int> drainHeal;
};

ElementMatch MatchElements(int element, int targetElement);

/// The damage of one hit. Draws one number, 0 to 999, for the critical roll when the target is alive.
PlayerHitResult PlayerAttack(const stPlayerStat& stat, const PlayerHit& hit, Chance& chance);

}  // namespace run
