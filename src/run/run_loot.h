#pragma once
// The run's loot: what the drops collected so far are worth, kept by the game manager across the rooms of a
// run, stored with the run at every room entry and credited on the result screen. These are the plain
// rules; the game manager holds one and the components call it.

#include <array>
#include <utility>
#include <vector>

#include "run/drop_kind.h"

namespace engine {
class SaveBatch;
class SaveFile;
}  // namespace engine

namespace run {

/// The totals of a run: gold, skill chips and reinforce stones by kind (1 to 6; entry 0 is never filled).
struct stDropAmount {
    int money = 0;
    int skillPowder = 0;
    std::array<int, 7> rfStones{};

    bool operator==(const stDropAmount&) const = default;
};

/// The first and last reinforce-stone kinds: one a category of equipment.
constexpr int kFirstStoneKind = 1;
constexpr int kLastStoneKind = 6;

struct RunLoot {
    /// The equipment collected, packed ids in the order collected.
    std::vector<std::pair<int, EDropItem>> dropItemList;
    stDropAmount dropAmount;
    /// The same equipment ids, as the stored run keeps them.
    std::vector<int> tempStorage;

    /// Adds what a collected drop is worth: equipment by its packed id, gold, chips or stones of kind `cate`
    /// by their amount. Other kinds, and stones of a kind outside 1 to 6, add nothing. Sums stop at the int
    /// range.
    void AddDropList(int key, EDropItem kind, int cate);
    /// The total of gold, chips or stones of kind `cate`; 0 for any other kind.
    int GetDropAmount(EDropItem kind, int cate) const;
    /// Empties the equipment list and the totals; the stored ids stay until the stored run is deleted.
    void ClearDropList();
    bool Empty() const;
};

/// The keys of the stored run's file that hold the loot.
struct LootKeys {
    static constexpr const char* EQUIP = "EquipStorage";
    static constexpr const char* MONEY = "DropMoney";
    static constexpr const char* CHIPS = "SkillPower";
    static constexpr const char* STONES = "RFStoneList";
    static constexpr const char* DAMAGE = "DamageCount";
};

/// Adds the loot's five keys to a write of the stored run's file.
void SaveLoot(const RunLoot& loot, int damageCount, engine::SaveBatch& batch);
/// Deletes the loot's five keys in a write of the stored run's file.
void DeleteLoot(engine::SaveBatch& batch);
/// The loot read back from the stored run's file. A missing key reads as no loot; a key of the wrong kind
/// reads as no loot too, with a warning naming the file and the key. A stone list of another length keeps
/// the kinds it has.
RunLoot LoadLoot(const engine::SaveFile& file, int& damageCount);

}  // namespace run
