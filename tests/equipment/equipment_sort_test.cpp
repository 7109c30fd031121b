// The bag's two orders: by category and by grade, each with its tie-breaks; only an item's catalogue id,
// grade and level place it.
#include <gtest/gtest.h>

#include <vector>

#include "equip_fixture.h"
#include "equipment/equipment_sort.h"

namespace {

using equipment::CSortedEquipmentComparer;
using equipment::CSortedEquipmentComparerByRare;

// A grade-2 armour 205 at level 5 with rolls and a mark; a common great sword; a grade-2 great sword at level 3;
// and the equipped grade-2 great sword at level 5.
const std::vector<int> kBag{220500300, 110000100, 210003100, -210005200};

TEST(EquipmentSort, CategoryOrderGoesByCatalogueThenTheHigherGradeThenTheHigherLevel) {
    std::vector<int> items = kBag;
    equipment::SortItems(items, CSortedEquipmentComparer(1));
    EXPECT_EQ(items, (std::vector<int>{-210005200, 210003100, 110000100, 220500300}));
}

TEST(EquipmentSort, GradeOrderGoesByTheHigherGradeThenCatalogueThenTheHigherLevel) {
    std::vector<int> items = kBag;
    equipment::SortItems(items, CSortedEquipmentComparerByRare(-1));
    EXPECT_EQ(items, (std::vector<int>{-210005200, 210003100, 220500300, 110000100}));
}

TEST(EquipmentSort, TheSignRollsAndMarksNeverPlaceAnItem) {
    const CSortedEquipmentComparer byCategory(1);
    const CSortedEquipmentComparerByRare byGrade(-1);
    // The same item equipped or in the bag, with other rolls or locked: alike to both orders.
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{{210003100, -210003100}, {210003100, 210003552}}) {
        EXPECT_EQ(byCategory.Compare(a, b), 0) << a << " " << b;
        EXPECT_EQ(byGrade.Compare(a, b), 0) << a << " " << b;
    }
    // The level breaks a tie the same way whichever direction the other keys go.
    EXPECT_LT(CSortedEquipmentComparer(-1).Compare(210005100, 210003100), 0);
    EXPECT_LT(CSortedEquipmentComparerByRare(1).Compare(210005100, 210003100), 0);
}

class EquipmentSortList : public testing_game::EquipFixture {};

TEST_F(EquipmentSortList, TheOwnedListSortsInPlaceByEitherKeyAndAnEmptyOneStaysEmpty) {
    equipment::CEquipManager& manager = StartEquipment();
    manager.ownedIdList = kBag;
    manager.IdListSort(equipment::CEquipManager::E_CATEGORYID, 1);
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{-210005200, 210003100, 110000100, 220500300}));
    EXPECT_EQ(manager.comparer.descending, 1);
    manager.IdListSort(equipment::CEquipManager::E_RARE, -1);
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{-210005200, 210003100, 220500300, 110000100}));
    EXPECT_EQ(manager.rareComparer.descending, -1);
    manager.ownedIdList.clear();
    manager.IdListSort(equipment::CEquipManager::E_RARE, -1);
    EXPECT_TRUE(manager.ownedIdList.empty());
}

}  // namespace
