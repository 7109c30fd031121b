#pragma once
// The buffs a shrine offers: the table "CSV/EncounterBuff", one row per kind in the kinds' order, and what a
// taken buff does to the player character. A shrine draws three kinds by weight, skipping kinds taken as
// often as their row allows; the chosen one changes the stats for the rest of the run.

#include <array>
#include <string>
#include <vector>

#include "run/player_manager.h"

namespace engine {
class Resources;
}

namespace run {

class Chance;

/// The buff kinds; a kind is its row's position in the table.
enum class BUFF {
    powerUp = 0,
    maxHPUp = 1,
    restoreHP = 2,
    moveSpeedUp = 3,
    criticalUp = 4,
    drain = 5,
    heartDropRateUp = 6,
    heartAmountUp = 7,
    extraLife = 8,
    furyBonus = 9,
    evasion = 10,
    atkSpeed = 11,
};
constexpr int kBuffKindCount = 12;

/// The kinds' names as the table's INDEX column writes them ("powerUp").
extern const std::array<const char*, kBuffKindCount> kBuffNames;

/// One row of the table.
struct EncounterBuffRow {
    BUFF buff = BUFF::powerUp;
    std::string sprite;       // the icon's resource path
    std::string name;         // localisation key of the name
    std::string description;  // localisation key of the description
    int weight = 0;           // share in the shrine's draw
    int count = 0;            // times the kind may be taken in one run
    /// A fraction for attack, maximum hit points and the heal (rows 0 to 2), a percent for the rest.
    float amount = 0;
    /// The texts by language suffix ("_KO", "_EN", "_TH").
    std::array<std::string, 3> nameText;
    std::array<std::string, 3> descriptionText;

    /// The name and description in a language ("_KO", "_EN", "_TH"); English for any other.
    const std::string& Name(const std::string& language) const;
    const std::string& Description(const std::string& language) const;
};

/// Reads and checks "CSV/EncounterBuff": a row for every kind, in order, with a usable weight, count and
/// amount and texts in every language. A fault throws core::DataError naming the file, line and column.
std::vector<EncounterBuffRow> ReadEncounterBuffs(engine::Resources& resources);

/// A kind may still be taken while the run's buff list holds it fewer times than its row's count.
bool IsBuffEligible(const EncounterBuffRow& row, const std::vector<int>& taken);

/// One weighted draw over the eligible rows: the kind, or −1 when no eligible row has any weight.
int SelectBuff(const std::vector<EncounterBuffRow>& rows, const std::vector<int>& taken, Chance& chance);

/// The three different kinds a shrine offers, in the order drawn; empty when the draws fail or three
/// different kinds do not turn up within 1001 draws (the shrine then offers nothing for that touch).
std::vector<int> DrawBuffOffer(const std::vector<EncounterBuffRow>& rows, const std::vector<int>& taken,
                               Chance& chance);

/// What taking a buff does: the new live record, and what the shrine does besides.
struct BuffApplied {
    stPlayerStat stat;
    /// The kind goes on the run's buff list; a heal is never recorded.
    bool bRecorded = true;
    /// Hit points to heal now.
    int nHeal = 0;
    /// Added to the movement's current speed.
    float fMoveSpeedAdd = 0;
    bool bExtraLife = false;
    /// The attack speed changed: the movement re-reads it.
    bool bSyncAtkSpeed = false;
};

/// Applies a kind with its row's amount to the live record. `base` is the record the stat calculation
/// gives (level and equipment, no buffs); `fBaseSpeed` is the movement's base speed.
BuffApplied ApplyEncounterBuff(BUFF kind, float amount, const stPlayerStat& live, const stPlayerStat& base,
                               float fBaseSpeed);

}  // namespace run
