/*
 * Reads and rewrites the decimal digit fields of a packed item. Decoding works on the magnitude,
 * while the changing functions step away from zero on the item's own side, so a worn item stays
 * worn.
 */
#include "equipment/packed_item.h"

#include <cstdlib>
#include <limits>

namespace equipment {

namespace {
int SignOf(int allId) {
    return allId < 0 ? -1 : 1;
}
// INT_MIN has no magnitude; such a value is no item of the game, and reads as the largest one.
int Magnitude(int allId) {
    return allId == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(allId);
}
}  // namespace

// Example: -312305421 is equipped, grade 3, catalogue id 123 (category 1, stat column 2, variant
// 3), level 5, rolls 4 and 2, state 1, level cap 30.
DecodedItem DecodeItem(int allId) {
    DecodedItem item;
    const int m = Magnitude(allId);
    const int upper = m / kDivisonNumber;
    const int lower = m % kDivisonNumber;
    item.allId = allId;
    item.equipped = allId < 0;
    item.grade = m / 100000000;
    item.upper = upper;
    item.catalogueId = upper % 1000;
    item.categoryId = (upper / 10) % 100;
    item.category = item.categoryId / 10;
    item.variant = upper % 10;
    item.level = lower / 1000;
    item.roll1 = (lower / 100) % 10;
    item.roll2 = (lower % 100) / 10;
    item.state = lower % 10;
    item.maxLevel = item.grade * 10;
    return item;
}

// Fields are added unchecked, so each must fit its digits: a level of 100 would carry into the
// catalogue id.
int MakeItem(int grade, int catalogueId, int level, int roll1, int roll2, int state, bool equipped) {
    const int m = (grade * 1000 + catalogueId) * kDivisonNumber + level * 1000 + roll1 * 100 + roll2 * 10 + state;
    return equipped ? -m : m;
}

int MakeNewItem(int grade, int catalogueId, int roll1, int roll2) {
    return MakeItem(grade, catalogueId, 0, roll1, roll2, ITEM_NEW, false);
}

int GetIdToRare(int allId) {
    return Magnitude(allId) / kDivisonNumber / 1000;
}

int GetIdToNewItem(int allId) {
    return (Magnitude(allId) % kDivisonNumber) % 10;
}

int AddItemLevel(int allId, int levels) {
    return allId + SignOf(allId) * 1000 * levels;
}

int AddItemGrade(int allId, int grades) {
    return allId + SignOf(allId) * 100000000 * grades;
}

int ChangeItemState(int allId, int by) {
    return allId + SignOf(allId) * by;
}

int ClearNewState(int allId) {
    // Subtracting only when the digit is 1 keeps a plain item from borrowing from roll2 and a
    // locked one from turning new.
    return GetIdToNewItem(allId) == ITEM_NEW ? ChangeItemState(allId, -1) : allId;
}

int EvolveItem(int allId, int roll1, int roll2) {
    const DecodedItem item = DecodeItem(allId);
    // Level and worn sign carry over; a locked state is replaced by new.
    return MakeItem(item.grade + 1, item.catalogueId, item.level, roll1, roll2, ITEM_NEW, item.equipped);
}

int OptionRollFor(int r) {
    // Each bound is one past its band: 1 gives 5, 2 to 15 give 4, 16 to 51 give 3.
    if (r < 2) {
        return 5;
    }
    if (r < 16) {
        return 4;
    }
    if (r < 52) {
        return 3;
    }
    if (r < 82) {
        return 2;
    }
    return 1;
}

bool IsKnownGrade(int grade) {
    return grade >= 1 && grade <= kGradeCount;
}

}  // namespace equipment
