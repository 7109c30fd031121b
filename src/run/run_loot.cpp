/*
 * Adds up what a run's drops are worth and moves the totals to and from the run's save file.
 * AddDropList feeds two parallel equipment lists and a set of sums; SaveLoot writes the id list
 * and the sums, and LoadLoot rebuilds both equipment lists from the stored ids. SaveLoot,
 * DeleteLoot and LoadLoot work on the same keys, so a new stored value has to be added to all
 * three.
 */
#include "run/run_loot.h"

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/storage/save_folder.h"

namespace run {

namespace {

// Sums in long long, where two ints cannot overflow, then clamps: INT_MAX plus 5 gives INT_MAX.
int Add(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// Checked before a kind becomes an index into rfStones, whose entries run from 0 to 6: a kind of
// -1 cast to size_t would land far outside the array.
bool IsStoneKind(int cate) {
    return cate >= kFirstStoneKind && cate <= kLastStoneKind;
}

/// A key's value, or the fallback when the key is missing or holds something else (which is told).
template <class T>
T Read(const engine::SaveFile& file, const char* key, T fallback) {
    if (!file.Has(key)) {
        return fallback;
    }
    auto value = file.Get<T>(key);
    if (!value) {
        engine::log::Warning("{}", fmt::format("{}: the run's loot \"{}\" cannot be read ({}); it counts as none",
                                               file.Path(), key, value.Message()));
        return fallback;
    }
    return *value;
}

}  // namespace

void RunLoot::AddDropList(int key, EDropItem kind, int cate) {
    switch (kind) {
        case EDropItem::E_EQUIPMENT:
            // Both lists get the id, because ClearDropList empties only this one while SaveLoot
            // writes the other.
            dropItemList.emplace_back(key, EDropItem::E_EQUIPMENT);
            tempStorage.push_back(key);
            break;
        case EDropItem::E_MONEY:
            dropAmount.money = Add(dropAmount.money, key);
            break;
        case EDropItem::E_SKILLCHIP:
            dropAmount.skillPowder = Add(dropAmount.skillPowder, key);
            break;
        case EDropItem::E_UPGRADESTONE:
            if (IsStoneKind(cate)) {
                dropAmount.rfStones[static_cast<std::size_t>(cate)] =
                    Add(dropAmount.rfStones[static_cast<std::size_t>(cate)], key);
            }
            break;
        default:
            break;
    }
}

int RunLoot::GetDropAmount(EDropItem kind, int cate) const {
    switch (kind) {
        case EDropItem::E_MONEY:
            return dropAmount.money;
        case EDropItem::E_SKILLCHIP:
            return dropAmount.skillPowder;
        case EDropItem::E_UPGRADESTONE:
            return IsStoneKind(cate) ? dropAmount.rfStones[static_cast<std::size_t>(cate)] : 0;
        default:
            return 0;
    }
}

// If equipment was collected, Empty still returns false after this, since tempStorage keeps its
// ids.
void RunLoot::ClearDropList() {
    dropItemList.clear();
    dropAmount = stDropAmount{};
}

bool RunLoot::Empty() const {
    return dropItemList.empty() && tempStorage.empty() && dropAmount == stDropAmount{};
}

void SaveLoot(const RunLoot& loot, int damageCount, engine::SaveBatch& batch) {
    // Copied whole, entry 0 included, so that a position in the stored list is the stone kind when
    // LoadLoot reads it back.
    const std::vector<int> stones(loot.dropAmount.rfStones.begin(), loot.dropAmount.rfStones.end());
    batch.Set(LootKeys::EQUIP, loot.tempStorage)
        .Set(LootKeys::MONEY, loot.dropAmount.money)
        .Set(LootKeys::CHIPS, loot.dropAmount.skillPowder)
        .Set(LootKeys::STONES, stones)
        .Set(LootKeys::DAMAGE, damageCount);
}

void DeleteLoot(engine::SaveBatch& batch) {
    batch.Delete(LootKeys::EQUIP)
        .Delete(LootKeys::MONEY)
        .Delete(LootKeys::CHIPS)
        .Delete(LootKeys::STONES)
        .Delete(LootKeys::DAMAGE);
}

RunLoot LoadLoot(const engine::SaveFile& file, int& damageCount) {
    RunLoot loot;
    loot.tempStorage = Read<std::vector<int>>(file, LootKeys::EQUIP, {});
    for (int id : loot.tempStorage) {
        loot.dropItemList.emplace_back(id, EDropItem::E_EQUIPMENT);
    }
    loot.dropAmount.money = Read<int>(file, LootKeys::MONEY, 0);
    loot.dropAmount.skillPowder = Read<int>(file, LootKeys::CHIPS, 0);
    const std::vector<int> stones = Read<std::vector<int>>(file, LootKeys::STONES, {});
    // Stops at the shorter list: 3 stored entries fill kinds 1 and 2 and leave 3 to 6 at zero.
    for (std::size_t i = static_cast<std::size_t>(kFirstStoneKind);
         i < stones.size() && i < loot.dropAmount.rfStones.size(); ++i) {
        loot.dropAmount.rfStones[i] = stones[i];
    }
    // Overwrites the caller's count even when nothing is stored, with 0.
    damageCount = Read<int>(file, LootKeys::DAMAGE, 0);
    return loot;
}

}  // namespace run
