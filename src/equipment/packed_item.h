#pragma once
// The packed equipment item: every owned item is one signed integer. Its magnitude is
// (grade × 1000 + catalogue id) × 100000 + level × 1000 + roll1 × 100 + roll2 × 10 + state, and a
// negative value is an equipped item. The catalogue id's digits are category, stat column and variant.
// These are the plain rules on it; the manager and the item use them.

#include <cstdint>

namespace equipment {

enum class EEquipmentCategory { E_WEAPON = 1, E_ARMOR = 2, E_SHOES = 3, E_HELMET = 4, E_NECKLESS = 5, E_RING = 6 };

/// The state digit.
enum EItemState { ITEM_PLAIN = 0, ITEM_NEW = 1, ITEM_LOCKED = 2 };

constexpr int kDivisonNumber = 100000;
constexpr int kGradeCount = 6;

/// Every field of a packed item.
struct DecodedItem {
    int allId = 0;  // the packed item itself, sign included
    bool equipped = false;
    int grade = 0;
    int upper = 0;        // grade × 1000 + catalogue id
    int catalogueId = 0;  // three digits: category, stat column, variant
    int categoryId = 0;   // category and stat column
    int category = 0;
    int variant = 0;
    int level = 0;
    int roll1 = 0;
    int roll2 = 0;
    int state = 0;
    int maxLevel = 0;  // grade × 10
};

DecodedItem DecodeItem(int allId);
/// The packed item of the fields; equipped ones are negative.
int MakeItem(int grade, int catalogueId, int level, int roll1, int roll2, int state, bool equipped);
/// A new item from a gacha or a drop: level 0, state new, in the bag.
int MakeNewItem(int grade, int catalogueId, int roll1, int roll2);

int GetIdToRare(int allId);
int GetIdToNewItem(int allId);

/// One field changed, the sign kept, so that equipped items stay negative.
int AddItemLevel(int allId, int levels);
int AddItemGrade(int allId, int grades);
int ChangeItemState(int allId, int by);
/// The item with its new state cleared; any other item unchanged.
int ClearNewState(int allId);
/// The same item with new option rolls, one grade higher and new: what evolution makes.
int EvolveItem(int allId, int roll1, int roll2);

/// The option roll from a whole random number 1 to 100: 5 (1 %), 4 (14 %), 3 (36 %), 2 (30 %), 1 (19 %).
int OptionRollFor(int r);

/// A grade the game knows (1 to 6); the packed value gives the grade of any integer.
bool IsKnownGrade(int grade);

}  // namespace equipment
