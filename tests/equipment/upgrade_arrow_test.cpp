// The upgrade arrow of the equipment page's slots: it rises and fades over a worn item whose next level the
// player can pay, and stays hidden over an item in the bag, an item at its level cap, and whenever the gold
// or the stones of the item's category fall short.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "equip_page_fixture.h"
#include "equipment/equipment_button.h"
#include "playerdata/player_resource_manager.h"

namespace {

using equipment::CEquipmentButton;
using Resources = playerdata::CPlayerResourceManager;

class UpgradeArrow : public testing_game::EquipPage {
protected:
    UpgradeArrow() {
        // Every level up to 20 costs 100 gold and 2 stones.
        reinforceTable = "LV,GOLD,RFSTONE\n";
        for (int level = 0; level < 20; ++level) {
            reinforceTable += "UPGRADE" + std::to_string(level) + ",100,2\n";
        }
    }
    Resources& Wallet() { return Resources::Instance(world); }
    CEquipmentButton& SlotView(EEquipmentCategory category) {
        return *view->categoryButton.at(static_cast<std::size_t>(category) - 1);
    }
    static bool Shown(const CEquipmentButton& button) {
        const engine::UiImage* arrow = button.upgradableObject.Get();
        return arrow != nullptr && arrow->GetObject().ActiveInHierarchy();
    }
    static glm::vec2 Place(const CEquipmentButton& button) {
        return button.upgradableObject->GetObject().Get<engine::RectTransform>()->AnchoredPosition();
    }
    CEquipScrollView* view = nullptr;
};

TEST_F(UpgradeArrow, RisesAndFadesOverAWornAffordableItemOnlyAndStopsWhenItCannotBePaid) {
    // Worn: a grade-2 sword at level 5 and a grade-2 armour at level 3. In the bag: a common lance.
    Owning({-210005100, -220003100, 111000100});
    Wallet().money = 100;
    Wallet().nRFStoneList = {0, 2, 2, 0, 0, 0, 0};
    view = &ShowPage();
    CEquipmentButton& sword = SlotView(EEquipmentCategory::E_WEAPON);
    ASSERT_TRUE(Shown(sword));
    EXPECT_TRUE(Shown(SlotView(EEquipmentCategory::E_ARMOR)));
    // Refreshed, it starts again from its resting place, white.
    sword.SetUpgradableObject();
    EXPECT_EQ(Place(sword), glm::vec2(45, 45));
    EXPECT_EQ(sword.upgradableObject->Color(), glm::vec4(1, 1, 1, 1));
    // Half a second in: half way up to 65 and half faded; a second in, it starts again from the bottom.
    Frames(30);
    EXPECT_NEAR(Place(sword).y, 55.0f, 0.5f);
    EXPECT_NEAR(sword.upgradableObject->Alpha(), 0.5f, 0.03f);
    Frames(33);
    EXPECT_LT(Place(sword).y, 48.0f);
    EXPECT_GT(sword.upgradableObject->Alpha(), 0.9f);

    // The lance in the bag, paid for or not, never shows it.
    auto* lance = view->equipments->Children().at(0)->Get<CEquipmentButton>();
    Wallet().nRFStoneList[1] = 50;
    lance->SetUpgradableObject();
    EXPECT_FALSE(Shown(*lance));
    Wallet().nRFStoneList[1] = 2;

    // Refreshed when the money falls short, the arrows stop where they rest and hide; one gold more lights
    // them again from the bottom.
    Wallet().money = 99;
    for (auto category : {EEquipmentCategory::E_WEAPON, EEquipmentCategory::E_ARMOR}) {
        SlotView(category).SetUpgradableObject();
        EXPECT_FALSE(Shown(SlotView(category)));
    }
    Frames(10);
    Wallet().money = 100;
    sword.SetUpgradableObject();
    EXPECT_TRUE(Shown(sword));
    EXPECT_EQ(Place(sword), glm::vec2(45, 45));
    EXPECT_EQ(sword.upgradableObject->Alpha(), 1.0f);

    // The stones must be the item's own category's: armour stones light the armour, not the sword.
    Wallet().nRFStoneList = {0, 1, 2, 0, 0, 0, 0};
    sword.SetUpgradableObject();
    SlotView(EEquipmentCategory::E_ARMOR).SetUpgradableObject();
    EXPECT_FALSE(Shown(sword));
    EXPECT_TRUE(Shown(SlotView(EEquipmentCategory::E_ARMOR)));

    // Going back to the pool stops it.
    view->DisableInit(false);
    EXPECT_FALSE(sword.upgradableObject->GetObject().ActiveSelf());
}

TEST_F(UpgradeArrow, StaysHiddenOverAWornItemAtItsLevelCapThoughTheTableHasANextRow) {
    // A common sword at level 10 (its cap) and a grade-2 armour at level 10 (cap 20); both affordable.
    Owning({-110010100, -220010100});
    Wallet().money = 100000;
    Wallet().nRFStoneList = {0, 99, 99, 99, 99, 99, 99};
    view = &ShowPage();
    EXPECT_FALSE(Shown(SlotView(EEquipmentCategory::E_WEAPON)));
    EXPECT_TRUE(Shown(SlotView(EEquipmentCategory::E_ARMOR)));
}

TEST(UpgradeArrowRule, NeedsAWornItemBelowItsCapAndBothPrices) {
    equipment::CEquipment item;
    item.nAllId = -210005100;
    item.nRare = 2;
    item.nLevel = 5;
    EXPECT_TRUE(equipment::IsArrowShown(item, 100, 2, 100, 2));
    EXPECT_FALSE(equipment::IsArrowShown(item, 99, 2, 100, 2));
    EXPECT_FALSE(equipment::IsArrowShown(item, 100, 1, 100, 2));
    // A level the cost table lacks reads -1 for both prices: nothing to upgrade to.
    EXPECT_FALSE(equipment::IsArrowShown(item, 0, 0, -1, -1));
    item.nLevel = 20;
    EXPECT_FALSE(equipment::IsArrowShown(item, 100, 2, 100, 2));
    item.nLevel = 5;
    item.nAllId = 210005100;
    EXPECT_FALSE(equipment::IsArrowShown(item, 100, 2, 100, 2));
}

}  // namespace
