/*
 * Pins down the packed item number, whose decimal digits hold grade, catalogue id, level, two
 * rolls and a state, with a minus sign for a worn item. Decoded fields are compared with
 * hand-worked values and packed again, so DecodeItem and MakeItem must stay inverses. Edits are
 * compared as whole numbers, which also catches a change that leaks into a neighbouring digit. The
 * random picks get fixed inputs, so no result depends on chance.
 */
#include "equipment/packed_item.h"

#include <gtest/gtest.h>

#include "equipment/equip_manager.h"

using namespace equipment;

namespace {

TEST(PackedItem, DecodesEveryField) {
    struct Case {
        int id;
        bool equipped;
        int grade, catalogueId, categoryId, category, variant, level, roll1, roll2, state, maxLevel;
    };
    // 620512342 splits into 6, 205, 12, 3, 4 and 2. Category id 20 and category 2 are the leading
    // digits of 205, variant 5 is its last, and grade 6 gives a cap of 60.
    const Case cases[] = {
        {-110000100, true, 1, 100, 10, 1, 0, 0, 1, 0, ITEM_PLAIN, 10},
        {111000100, false, 1, 110, 11, 1, 0, 0, 1, 0, ITEM_PLAIN, 10},
        {620512342, false, 6, 205, 20, 2, 5, 12, 3, 4, ITEM_LOCKED, 60},
    };
    for (const Case& c : cases) {
        const DecodedItem item = DecodeItem(c.id);
        EXPECT_EQ(item.equipped, c.equipped) << c.id;
        EXPECT_EQ(item.grade, c.grade) << c.id;
        EXPECT_EQ(item.catalogueId, c.catalogueId) << c.id;
        EXPECT_EQ(item.categoryId, c.categoryId) << c.id;
        EXPECT_EQ(item.category, c.category) << c.id;
        EXPECT_EQ(item.variant, c.variant) << c.id;
        EXPECT_EQ(item.level, c.level) << c.id;
        EXPECT_EQ(item.roll1, c.roll1) << c.id;
        EXPECT_EQ(item.roll2, c.roll2) << c.id;
        EXPECT_EQ(item.state, c.state) << c.id;
        EXPECT_EQ(item.maxLevel, c.maxLevel) << c.id;
        EXPECT_EQ(MakeItem(item.grade, item.catalogueId, item.level, item.roll1, item.roll2, item.state, item.equipped),
                  c.id);
    }
    EXPECT_EQ(GetIdToRare(-110000100), 1);
    EXPECT_EQ(GetIdToNewItem(-210000101), ITEM_NEW);
    // No integer crashes the decoder, the one without a magnitude included.
    EXPECT_FALSE(IsKnownGrade(DecodeItem(std::numeric_limits<int>::min()).grade));
}

TEST(PackedItem, ChangesOneFieldAndKeepsTheSign) {
    struct Case {
        int before, after, expected;
    };
    // One level is worth 1000 and one grade 100000000, added to the magnitude. Evolving 110005110
    // with rolls 3 and 3 keeps level 05 and gives 210005331, whose last digit marks it new.
    const Case cases[] = {
        {-110000100, AddItemLevel(-110000100, 1), -110001100},
        {110000100, AddItemLevel(110000100, 2), 110002100},
        {-110000100, AddItemGrade(-110000100, 1), -210000100},
        {-210000101, ClearNewState(-210000101), -210000100},
        {110000101, ClearNewState(110000101), 110000100},
        {110000102, ClearNewState(110000102), 110000102},  // locked stays locked
        {110000100, ChangeItemState(110000100, ITEM_LOCKED), 110000102},
        {-210000101, EvolveItem(-210000101, 4, 2), -310000421},
        {110005110, EvolveItem(110005110, 3, 3), 210005331},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.after, c.expected) << c.before;
    }
    EXPECT_EQ(MakeNewItem(3, 410, 2, 5), 341000251);
}

TEST(PackedItem, OptionRollBounds) {
    // The inputs sit on both sides of each step: 1 gives 5, 2 to 15 give 4, 16 to 51 give 3, 52 to
    // 81 give 2, and the rest up to 100 give 1.
    const std::pair<int, int> cases[] = {{1, 5},  {2, 4},  {15, 4}, {16, 3}, {51, 3},
                                         {52, 2}, {81, 2}, {82, 1}, {100, 1}};
    for (auto [r, roll] : cases) {
        EXPECT_EQ(OptionRollFor(r), roll) << r;
    }
}

TEST(PackedItem, TheCataloguePickIsUniform) {
    // Every random value below the count picks its own row: count rows, count outcomes, none favoured.
    std::vector<int> hits(3);
    for (int r = 0; r < 3; ++r) {
        ++hits[PickCatalogueIndex(r, 3)];
    }
    EXPECT_EQ(hits, (std::vector<int>{1, 1, 1}));
    // An empty catalogue has no row to pick, so the answer is -1 and must be tested before it is
    // used as an index.
    EXPECT_EQ(PickCatalogueIndex(0, 0), -1);
}

}  // namespace
