#pragma once
// The two orders of the bag: by category (the catalogue id) or by grade. Both look at an item's magnitude
// only, so whether it is equipped, its option rolls and its new or locked mark never move it; ties in
// catalogue id and grade go to the higher level. `descending` (1 or -1) turns the first two keys round.

#include <vector>

namespace equipment {

/// Catalogue id, then grade, then level. With descending 1: catalogue id ascending, the higher grade first,
/// the higher level first.
class CSortedEquipmentComparer {
public:
    explicit CSortedEquipmentComparer(int descendingOrder = 1) : descending(descendingOrder) {}
    void SortSetting(int descend) { descending = descend; }
    /// Negative puts `a` first, positive `b`, 0 when they are alike in all three keys.
    int Compare(int a, int b) const;

    int descending = 1;
};

/// Grade, then catalogue id, then level. With descending -1: the higher grade first, catalogue id ascending,
/// the higher level first.
class CSortedEquipmentComparerByRare {
public:
    explicit CSortedEquipmentComparerByRare(int descendingOrder = 1) : descending(descendingOrder) {}
    void SortSetting(int descend) { descending = descend; }
    int Compare(int a, int b) const;

    int descending = 1;
};

/// Sorts packed items in place by a comparer; items alike in every key end in any order among themselves.
template <class Comparer>
void SortItems(std::vector<int>& items, const Comparer& comparer);

}  // namespace equipment
