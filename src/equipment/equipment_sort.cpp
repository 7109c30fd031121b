/*
 * Orders packed items by decoding both values at each comparison and checking three keys in turn.
 * SortItems turns a comparer's signed result into the "comes before" test that std::sort needs.
 */
#include "equipment/equipment_sort.h"

#include <algorithm>

#include "equipment/packed_item.h"

namespace equipment {

namespace {

/// The higher level first, whatever the direction of the other keys.
int ByLevel(const DecodedItem& a, const DecodedItem& b) {
    if (a.level > b.level) {
        return -1;
    }
    return a.level < b.level ? 1 : 0;
}

}  // namespace

int CSortedEquipmentComparer::Compare(int a, int b) const {
    const DecodedItem x = DecodeItem(a);
    const DecodedItem y = DecodeItem(b);
    // With descending 1, id 112 against 111 returns 1 and goes later; with -1 it goes first.
    if (x.catalogueId != y.catalogueId) {
        return x.catalogueId > y.catalogueId ? descending : -descending;
    }
    if (x.grade != y.grade) {
        return x.grade < y.grade ? descending : -descending;
    }
    return ByLevel(x, y);
}

int CSortedEquipmentComparerByRare::Compare(int a, int b) const {
    const DecodedItem x = DecodeItem(a);
    const DecodedItem y = DecodeItem(b);
    if (x.grade != y.grade) {
        return x.grade > y.grade ? descending : -descending;
    }
    if (x.catalogueId != y.catalogueId) {
        return x.catalogueId < y.catalogueId ? descending : -descending;
    }
    return ByLevel(x, y);
}

template <class Comparer>
void SortItems(std::vector<int>& items, const Comparer& comparer) {
    // The strict `< 0` matters: std::sort requires that an item never comes before its equal.
    std::sort(items.begin(), items.end(), [&](int a, int b) { return comparer.Compare(a, b) < 0; });
}

// The template's body is in this source file, so a further comparer type needs its own line here
// to link.
template void SortItems(std::vector<int>&, const CSortedEquipmentComparer&);
template void SortItems(std::vector<int>&, const CSortedEquipmentComparerByRare&);

}  // namespace equipment
