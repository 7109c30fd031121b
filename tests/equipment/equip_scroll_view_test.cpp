// The equipment page: it shows what is worn in six slots and the rest in the bag, follows every equip and
// unequip, counts its stat labels to the hero's new stats, and gives its views back when it closes.
#include <gtest/gtest.h>

#include "../lobby/shipped.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register.h"
#include "equip_page_fixture.h"
#include "equipment/equip_scroll_view.h"
#include "equipment/equip_sort_button.h"
#include "equipment/equipment_button.h"
#include "equipment/packed_item.h"
#include "run/player_manager.h"
#include "run/register.h"

namespace {

using equipment::CEquipManager;
using equipment::CEquipScrollView;
using equipment::EEquipmentCategory;
using testing_game::EquipPage;

TEST(EquipPageCount, EachFrameMovesAFortiethOfTheLargerValueAndAtLeastOne) {
    EXPECT_EQ(equipment::CountUpStep(100, 20), 2);
    EXPECT_EQ(equipment::CountUpStep(20, 100), 2);
    EXPECT_EQ(equipment::CountUpStep(10, 39), 1);
    EXPECT_EQ(equipment::CountUpStep(0, 4000), 100);
}

TEST_F(EquipPage, ShowsTheWornInTheirSlotsTheRestInTheBagAndCountsTheLabelsUp) {
    // A worn grade-2 sword and armour; in the bag a lance, a ring and a common sword.
    CEquipManager& manager = Owning({-210005100, 110000100, 111000100, -220000100, 160000100});
    CEquipScrollView& view = ShowPage();
    EXPECT_TRUE(view.bIsOpend);
    EXPECT_EQ(manager.scrollView.Get(), &view);
    EXPECT_EQ(Slot(view, EEquipmentCategory::E_WEAPON), -210005100);
    EXPECT_EQ(Slot(view, EEquipmentCategory::E_ARMOR), -220000100);
    EXPECT_EQ(Slot(view, EEquipmentCategory::E_RING), 0);
    EXPECT_EQ(view.categoryButton[0]->GetObject().Parent(), view.categoryPoint[0].Get());
    // In the bag, in grade order from the highest (a new account's choice), then by catalogue id.
    EXPECT_EQ(Bag(view), (std::vector<int>{110000100, 111000100, 160000100}));
    EXPECT_EQ(view.weaponImage->Color().a, 1.0f) << "the hero holds the worn sword";
    // The labels count to the stats in at most 79 frames, a fortieth of the value a frame.
    const int attack = Stats().nAtk;
    ASSERT_GT(attack, 0);
    EXPECT_LT(std::stoi(Label(view.atkText)), attack);
    Frames(80);
    EXPECT_EQ(Label(view.atkText), std::to_string(attack));
    EXPECT_EQ(Label(view.hpText), std::to_string(Stats().nMaxHealth));
    EXPECT_EQ(Label(view.defText), std::to_string(Stats().nDef));
    EXPECT_EQ(view.nBreakCount, 0) << "all three counts ended";
}

TEST_F(EquipPage, EquippingAndTakingOffMoveItemsBetweenSlotAndBagAndTheLabelsFollow) {
    CEquipManager& manager = Owning({-210005100, 110000100, -220000100});
    CEquipScrollView& view = ShowPage();
    Frames(80);
    // The lance takes the sword's place; the sword goes back to the bag, the list is saved with the signs.
    manager.Equip(110000100, true);
    EXPECT_EQ(Slot(view, EEquipmentCategory::E_WEAPON), -110000100);
    EXPECT_EQ(Bag(view), (std::vector<int>{210005100}));
    EXPECT_NE(std::find(manager.ownedIdList.begin(), manager.ownedIdList.end(), -110000100), manager.ownedIdList.end());
    const int attack = Stats().nAtk;
    Frames(1);
    // Twice in quick succession: the running count stops and all three start again toward the newest.
    manager.DisArm(EEquipmentCategory::E_ARMOR, true);
    EXPECT_EQ(Slot(view, EEquipmentCategory::E_ARMOR), 0);
    EXPECT_EQ(Bag(view), (std::vector<int>{210005100, 220000100}));
    Frames(200);
    EXPECT_EQ(Label(view.atkText), std::to_string(attack));
    EXPECT_EQ(Label(view.hpText), std::to_string(Stats().nMaxHealth));
    manager.DisArm(EEquipmentCategory::E_WEAPON, true);
    EXPECT_EQ(view.weaponImage->Color().a, 0.0f) << "empty-handed";
}

TEST_F(EquipPage, ClosingGivesTheViewsBackAndAHiddenPageSetsItsLabelsAtOnce) {
    CEquipManager& manager = Owning({-210005101, 110000101, 160000102});
    CEquipScrollView& view = ShowPage();
    // Items not seen yet carry the red dot, a locked one its lock, from their first showing.
    auto mark = [](const equipment::CEquipmentButton& button, const char* name) {
        const engine::Object* object = button.GetObject().Find(name);
        return object != nullptr && object->ActiveSelf();
    };
    EXPECT_TRUE(mark(*view.categoryButton[0], "NewAlarm"));
    const auto* sword = view.equipments->Children().at(0)->Get<equipment::CEquipmentButton>();
    const auto* ring = view.equipments->Children().at(1)->Get<equipment::CEquipmentButton>();
    EXPECT_TRUE(mark(*sword, "NewAlarm"));
    EXPECT_FALSE(mark(*sword, "LockImage"));
    EXPECT_FALSE(mark(*ring, "NewAlarm"));
    EXPECT_TRUE(mark(*ring, "LockImage"));
    view.DisableInit(true);
    EXPECT_FALSE(view.bIsOpend);
    EXPECT_TRUE(view.categoryButton.empty());
    EXPECT_TRUE(Bag(view).empty());
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{-210005100, 110000100, 160000102}))
        << "leaving erases the new marks, and only those";
    view.GetObject().SetActive(false);
    view.TextUpdate();
    EXPECT_EQ(Label(view.atkText), std::to_string(Stats().nAtk));
    // Shown again, it builds afresh.
    view.GetObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(Slot(view, EEquipmentCategory::E_WEAPON), -210005100);
    EXPECT_EQ(Bag(view), (std::vector<int>{110000100, 160000102}));
    EXPECT_FALSE(mark(*view.categoryButton[0], "NewAlarm")) << "seen";
}

TEST_F(EquipPage, TheSortSwitchTurnsTheOrderShowsItSortsTheBagAndRemembersIt) {
    CEquipManager& manager = Owning({-210005100, 160000100, 111000100, 220000100, 110000100},
                                    "KEY,_KO,_EN,_TH\nSORT_CATEGORY,a,By type,c\nSORT_GRADE,d,By grade,f\n");
    CEquipScrollView& view = ShowPage();
    EXPECT_EQ(sortSwitch->sortText->Text(), "By grade") << "a new account sorts by grade";
    EXPECT_EQ(Bag(view), (std::vector<int>{220000100, 110000100, 111000100, 160000100}));
    sortSwitch->SortEquipment();
    EXPECT_EQ(manager.currentState, equipment::EBTNSTATE_CATEGORY);
    EXPECT_EQ(sortSwitch->sortText->Text(), "By type");
    EXPECT_EQ(Bag(view), (std::vector<int>{110000100, 111000100, 220000100, 160000100}))
        << "catalogue id ascending: sword, lance, armour, ring";
    engine::SaveFile setting = core::Game::Of(world).UserFile("Setting.es3");
    EXPECT_EQ(setting.GetOr("SortSetting", -1), 0);
    // Putting an item on re-sorts in the order in use, without switching it.
    manager.Equip(160000100, true);
    EXPECT_EQ(Bag(view), (std::vector<int>{110000100, 111000100, 220000100}));
    EXPECT_EQ(manager.currentState, equipment::EBTNSTATE_CATEGORY);
    sortSwitch->SortEquipment();
    EXPECT_EQ(setting.GetOr("SortSetting", -1), 1);
    EXPECT_EQ(Bag(view), (std::vector<int>{220000100, 110000100, 111000100}));
}

}  // namespace
