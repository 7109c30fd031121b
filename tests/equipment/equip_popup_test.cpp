// The item detail popups: a touch on an item view opens the bag or the worn item's popup, which switches the
// new mark off, locks and unlocks, upgrades for gold and stones (carrying the new level to the owned list,
// the saves, the equipped set and the hero's stats), places the stat and option lines, and puts the item on
// or takes it off.
#include <gtest/gtest.h>

#include <algorithm>

#include "../lobby/shipped.h"
#include "../run/hud_fixture.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "equip_fixture.h"
#include "equipment/equip_popup.h"
#include "equipment/equip_scroll_view.h"
#include "equipment/equipment_button.h"
#include "equipment/packed_item.h"
#include "playerdata/player_resource_manager.h"
#include "run/player_manager.h"

namespace {

using core::KDefine;
using equipment::CEquipManager;
using equipment::CEquipmentButton;
using equipment::CEquipPopup;
using equipment::CEquipScrollView;
using equipment::EEquipmentCategory;
using Resources = playerdata::CPlayerResourceManager;

// The last digit of a packed value is its state: 0 plain, 1 new, 2 locked. A worn item is stored
// negative, so going from 0 to 2 must subtract: -210300120 - 2 = -210300122. Adding 2 there would
// give -210300118 and spoil the digits beside the state.
TEST(EquipLockValue, TheStateDigitMovesWithTheItemsSign) {
    EXPECT_EQ(equipment::LockedValue(210300120, 0, 2), 210300122);
    EXPECT_EQ(equipment::LockedValue(210300122, 2, 0), 210300120);
    EXPECT_EQ(equipment::LockedWornValue(-210300120, 0, 2), -210300122);
    EXPECT_EQ(equipment::LockedWornValue(-210300122, 2, 0), -210300120);
}

// Stands on the HUD fixture because these tests need real popups as well as the equipment tables.
// Items are written as packed values: the sign tells worn from bag, the first digit is the grade,
// the thousands hold the level and the last digit is the state. So -210005100 is a worn grade-2
// sword at level 5, neither new nor locked.
class EquipPopups : public testing_game::EquipFixtureOn<testing_game::HudFixture> {
protected:
    // The shipped templates are used, so positions, labels and child names such as NewAlarm are
    // those of the real prefabs. They are written before a test starts the game.
    EquipPopups() {
        for (const char* path : {"Prefabs/Equipments/EquipmentItem.json", "Prefabs/Equipments/EquipScrollItem.json",
                                 "Prefabs/Popup/EquipmentPopups/EquipmentPopup.json",
                                 "Prefabs/Popup/EquipmentPopups/EquipmentNormalPopup.json",
                                 "Prefabs/Popup/EquipmentPopups/EquipmentEquipPopup.json", "Prefabs/UI/Popup.json",
                                 "Prefabs/UI/Button.json", "Prefabs/UI/ButtonBlue.json"}) {
            WriteAsset(path, testing_game::Shipped(path));
        }
    }

    /// The game with these items owned and this much gold and stones of every kind. Upgrades cost 100 gold
    /// and a stone a level, but level 4 costs 300 gold and 2 stones; level 59 is the last priced.
    CEquipManager& Owning(std::vector<int> items, int gold, int stones) {
        // These two write the small default tables first. The cost and localize tables are then
        // written again below with more rows, so the order matters: the other way round, the
        // one-row cost table would win.
        WriteGameTables();
        WriteEquipTables();
        std::string costs = "LV,GOLD,RFSTONE\n";
        // A row is named after the level an item has before the upgrade: UPGRADE4 is the price of
        // going from 4 to 5. The last row is UPGRADE59, so an item at level 60 finds no price.
        for (int level = 0; level < 60; ++level) {
            costs += "UPGRADE" + std::to_string(level) + (level == 4 ? ",300,2\n" : ",100,1\n");
        }
        WriteAsset("CSV/EquipReinforce.csv", costs);
        WriteAsset("CSV/LocalizeTable.csv",
                   "KEY,_KO,_EN,_TH\nATK,공격력,ATK,โจมตี\nHP,체력,HP,พลัง\nDEF,방어력,DEF,ป้องกัน\n"
                   "COMMON,일반,Common,ธรรมดา\nUNCOMMON,고급,Uncommon,ดี\nRARE,희귀,Rare,หายาก\n"
                   "LEGACY,유산,Legacy,มรดก\nLEGEND,전설,Legend,ตำนาน\nMYTH,신화,Myth,ปรัมปรา\n"
                   "EQUIP,장착,Equip,สวมใส่\nDISARM,해제,Unequip,ถอด\nUPGRADE,강화,Upgrade,อัปเกรด\n"
                   "REINFORCE,강화석,Stones,หิน\nMAXUPGRADE,최대 강화,Max level,สูงสุด\n");
        StartGame().SetUserId("user1");
        core::CGameManager::Instance(world).localizeString = "_EN";
        Wallet().CreateES3Resource();
        Wallet().money = gold;
        Wallet().nRFStoneList.fill(stones);
        CEquipManager& manager = CEquipManager::Instance(world);
        manager.LoadES3IdList();
        Frames(2);
        // The test's items replace the list only after the manager has loaded its own, or the load
        // could overwrite them. Saving at once makes the file agree with the list, so a later
        // difference comes from the action under test.
        manager.ownedIdList = std::move(items);
        manager.SaveIdList();
        return manager;
    }
    Resources& Wallet() { return Resources::Instance(world); }
    CEquipManager& Manager() { return CEquipManager::Instance(world); }

    /// A lone item view of a packed value, as a list shows it.
    CEquipmentButton& View(int allId) {
        engine::Object* object =
            core::CGameManager::Instance(world).GetObject(KDefine::ITEM_EQUIPMENT, KDefine::PREFAB_EQUIPMENTITEM);
        auto* view = object->Get<CEquipmentButton>();
        // Unpacking fills the view's equipment, so it has to come before the new mark is set from
        // nNewItem. The view belongs to no page or slot, which lets a test change an item from
        // outside the page.
        Manager().SplitIdAndSetting(allId, *view, KDefine::ITEM_EQUIPMENT);
        view->SetNewMark(view->equipment.nNewItem == equipment::ITEM_NEW);
        // The sign alone decides this, and Touch relies on it to know which of the two popups
        // should open.
        view->bIsEquip = allId < 0;
        return *view;
    }
    /// Touches a view and gives the popup it opened.
    CEquipPopup& Touch(CEquipmentButton& view) {
        view.OpenPopup(true);
        Frames(1);
        // The expected popup follows from the view: a worn item has its own popup with an unequip
        // button, a bag item the one with an equip button. The check makes a wrong choice visible
        // before the popup is used.
        const char* path = view.bIsEquip ? KDefine::POPUP_EQUIPMENTEQUIP : KDefine::POPUP_EQUIPMENTNORMAL;
        EXPECT_TRUE(Popups().GetPopupActive(path));
        return *Popups().GetPopup(path)->Get<CEquipPopup>();
    }
    // Each popup names its action button differently, so the type is tried here. The second cast
    // is to a reference and throws if the popup is neither kind.
    engine::Object* ActionButton(CEquipPopup& popup) {
        if (auto* bag = dynamic_cast<equipment::CEquipmentNormalPopup*>(&popup)) {
            return &bag->eqipButton->GetObject();
        }
        return &dynamic_cast<equipment::CEquipmentEquipPopup&>(popup).disArmButton->GetObject();
    }
    static glm::vec2 At(const engine::Object& object) {
        return object.Get<engine::RectTransform>()->AnchoredPosition();
    }
    // Reads the list back from the user's save file rather than from the manager, so a change that
    // was never saved shows up. A missing key gives an empty list.
    std::vector<int> Saved() {
        return core::Game::Of(world).UserFile("Equip.es3").GetOr("EquipList", std::vector<int>{});
    }
    bool Has(int id) {
        const auto& owned = Manager().ownedIdList;
        return std::find(owned.begin(), owned.end(), id) != owned.end();
    }

    /// The equipment page as the lobby lays it out, shown and built.
    CEquipScrollView& ShowPage() {
        engine::Object& page = world.CreateObject("EquipmentPage");
        // Kept inactive while it is put together, so that the view's slots, bag and labels are all
        // set before it is first shown.
        page.SetActive(false);
        page.Add<engine::RectTransform>().SetSizeDelta({720, 1280});
        world.CreateObject("Viewport", &page).Add<engine::RectTransform>();
        auto& view = page.Add<CEquipScrollView>();
        // The slots are added in category order, since SlotView finds a category's button by its
        // place in the list.
        for (int i = 0; i < 6; ++i) {
            engine::Object& point = world.CreateObject("Slot" + std::to_string(i + 1), &page);
            point.Add<engine::RectTransform>();
            view.categoryPoint.emplace_back(&point);
        }
        // The bag hangs under the viewport, which is the page's first child only because it was
        // created before the slots.
        engine::Object& bag = world.CreateObject("EquipMentsInScrollView", page.Children().front());
        bag.Add<engine::RectTransform>().SetSizeDelta({600, 0});
        bag.Add<engine::GridLayout>().SetColumns(5);
        view.equipments = &bag;
        // Loops over the addresses of the view's three label fields, so that assigning through the
        // pointer fills the field itself.
        for (auto* field : {&view.atkText, &view.hpText, &view.defText}) {
            engine::Object& text = world.CreateObject("Stat", &page);
            text.Add<engine::RectTransform>();
            *field = &text.Add<engine::Label>();
            (*field)->SetText("0");
        }
        // Activating the page starts the view, and the two frames let it build the slot and bag
        // items before a test looks for them.
        page.SetActive(true);
        Frames(2);
        return view;
    }
    CEquipmentButton* BagView(CEquipScrollView& page, int allId) {
        for (engine::Object* child : page.equipments->Children()) {
            auto* view = child->Get<CEquipmentButton>();
            // Hidden children are skipped, because an item view may stay under the bag after its
            // item has left it. Null therefore means that the bag does not show this value.
            if (child->ActiveSelf() && view != nullptr && view->equipment.nAllId == allId) {
                return view;
            }
        }
        return nullptr;
    }
    // Categories count from 1 and the buttons from 0: the weapon is at index 0, the armour at 1.
    // The checked access throws if the page has not built its buttons.
    CEquipmentButton& SlotView(CEquipScrollView& page, EEquipmentCategory category) {
        return *page.categoryButton.at(static_cast<std::size_t>(category) - 1);
    }
};

TEST_F(EquipPopups, TheLockSwitchStoresTheLockedValueAndBackForBagAndWornItems) {
    // The same item in the bag and worn.
    CEquipManager& manager = Owning({111000100, 210300120, -210300120}, 0, 0);
    // No page is shown here to fill the worn set, so the test does it by hand. Without it there
    // would be no worn copy to follow the lock.
    manager.currentEquipments.weaponEquipment = manager.MakeEquipment(-210300120);
    auto lockSprite = [](CEquipPopup& popup) {
        return popup.lockBtn->GetObject().Get<engine::UiImage>()->GetSprite()->path;
    };
    struct Case {
        int plain;
        int locked;
        std::vector<int> lockedList;
    };
    // The bag and worn values differ only in sign, so each case proves that the lock finds its
    // item by the full signed value. Locking the bag copy turns 210300120 into 210300122 and
    // leaves -210300120 alone; the second case does the reverse.
    for (const Case& c : {Case{210300120, 210300122, {111000100, 210300122, -210300120}},
                          Case{-210300120, -210300122, {111000100, 210300120, -210300122}}}) {
        SCOPED_TRACE(c.plain);
        const std::vector<int> before = manager.ownedIdList;
        CEquipmentButton& view = View(c.plain);
        CEquipPopup& popup = Touch(view);
        EXPECT_EQ(popup.currentEqip.Get(), &view);
        EXPECT_EQ(lockSprite(popup), "Sprites/UI/lock-open");
        popup.ClickLockButton();
        EXPECT_EQ(manager.ownedIdList, c.lockedList);
        EXPECT_EQ(Saved(), manager.ownedIdList);
        EXPECT_EQ(view.equipment.nAllId, c.locked);
        EXPECT_TRUE(view.lockImage->ActiveSelf());
        EXPECT_EQ(lockSprite(popup), "Sprites/UI/lock-closed");
        // Locking the bag copy must leave the worn set at -210300120, although both are the same
        // sword; locking the worn one must reach it.
        EXPECT_EQ(manager.currentEquipments.GetEquipmentAllId(EEquipmentCategory::E_WEAPON),
                  c.plain < 0 ? c.locked : -210300120)
            << "the worn copy takes the lock of the worn item only";
        // The second click undoes the first in the list, the view, the picture and the worn set,
        // so the next case starts from the same items.
        popup.ClickLockButton();
        EXPECT_EQ(manager.ownedIdList, before);
        EXPECT_EQ(view.equipment.nAllId, c.plain);
        EXPECT_FALSE(view.lockImage->ActiveSelf());
        EXPECT_EQ(lockSprite(popup), "Sprites/UI/lock-open");
        EXPECT_EQ(manager.currentEquipments.GetEquipmentAllId(EEquipmentCategory::E_WEAPON), -210300120);
        popup.DisAppear();
        EXPECT_FALSE(popup.currentEqip) << "hidden, it holds no item";
        popup.ClickLockButton();
        EXPECT_EQ(manager.ownedIdList, before) << "nothing shown, nothing locked";
    }
}

TEST_F(EquipPopups, AnAccessoryListsItsOptionsOnePlaceHigher) {
    Owning({210000100, 220000100, 260000100}, 0, 0);
    // The places are measured on a sword, before an accessory has moved any line.
    CEquipPopup* popup = &Touch(View(210000100));
    // The template's four places, top to bottom: stat, extra stat, first option, second option.
    const glm::vec2 stat = At(popup->statText->GetObject());
    const glm::vec2 extra = At(popup->etcStatText->GetObject());
    // The popup keeps the template's place of the first option line. The y axis points up, so a
    // smaller y in the checks below means a lower line.
    EXPECT_EQ(popup->option1Point, At(popup->optionInfo1->GetObject()));
    ASSERT_LT(popup->option1Point.y, extra.y);
    ASSERT_LT(popup->option2Point.y, popup->option1Point.y);
    struct Case {
        int item;
        bool extraShown;
        glm::vec2 first;
        glm::vec2 second;
    };
    // A ring hides the extra stat, so its first option moves up into that place and the second
    // into the first option's. The armour keeps its extra line even though its ETCSTAT columns are
    // empty. The sword comes last again to show that the lines return to their own places after a
    // ring.
    for (const Case c : {Case{210000100, true, popup->option1Point, popup->option2Point},
                         Case{220000100, true, popup->option1Point, popup->option2Point},
                         Case{260000100, false, extra, popup->option1Point},
                         Case{210000100, true, popup->option1Point, popup->option2Point}}) {
        SCOPED_TRACE(c.item);
        popup->DisAppear();
        popup = &Touch(View(c.item));
        EXPECT_TRUE(popup->statText->GetObject().ActiveSelf());
        EXPECT_EQ(At(popup->statText->GetObject()), stat);
        EXPECT_EQ(popup->etcStatText->GetObject().ActiveSelf(), c.extraShown);
        EXPECT_EQ(At(popup->optionInfo1->GetObject()), c.first);
        EXPECT_EQ(At(popup->optionInfo2->GetObject()), c.second);
        EXPECT_FALSE(popup->optionInfo1->Text().empty());
        EXPECT_FALSE(popup->optionInfo2->Text().empty()) << "a grade-2 item previews its second option";
    }
    // The last item shown is the grade-2 sword at level 0. The UNCOMMON row of the weapon table
    // gives a great sword 20 attack and 3 more a level, hence +20 and the arrow with 3.
    EXPECT_EQ(popup->statText->Text(), "ATK <#7dafff>+20</color><#67FF84> ( ↑ 3 )</color>");
    EXPECT_EQ(popup->nameText->Text(), "<#abf464>Sword</color>");
    EXPECT_EQ(popup->rareText->Text(), "<#abf464>Uncommon</color>");
}

TEST_F(EquipPopups, AtTheLastLevelTheUpgradeHidesAndTheActionButtonTakesItsPlace) {
    // A grade-2 sword at its last level (20), one below it, and a grade-6 one at 60, where no cost is priced.
    CEquipManager& manager = Owning({210020000, 210019000, -610060000}, 5000, 50);
    // Below the cap both buttons are shown, so this popup gives the two places that the rest of
    // the test compares with.
    CEquipPopup* popup = &Touch(View(210019000));
    const glm::vec2 origin = At(*ActionButton(*popup));
    const glm::vec2 upgradePlace = At(popup->upgradeBtn->GetObject());
    ASSERT_NE(origin, upgradePlace);
    EXPECT_TRUE(popup->upgradeBtn->GetObject().ActiveSelf());
    popup->DisAppear();

    // Level 20 still has a price in the table and the wallet could pay it, so it is the cap of
    // grade 2 that hides the upgrade, not a missing row or a lack of money.
    CEquipmentButton& capped = View(210020000);
    popup = &Touch(capped);
    EXPECT_FALSE(popup->upgradeBtn->GetObject().ActiveSelf());
    EXPECT_EQ(At(*ActionButton(*popup)), upgradePlace);
    EXPECT_EQ(ActionButton(*popup)->GetInChildren<engine::Label>()->Text(), "Equip");
    EXPECT_EQ(popup->nameText->Text(), "<#abf464>Sword +20</color>");
    // Pressed all the same, the upgrade only fails.
    popup->UpgradeItem();
    EXPECT_EQ(capped.equipment.nLevel, 20);
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{210020000, 210019000, -610060000}));
    EXPECT_EQ(Wallet().money, 5000);
    EXPECT_EQ(Wallet().nRFStoneList[1], 50);
    popup->DisAppear();

    // Back below the cap, the button is where it was.
    popup = &Touch(View(210019000));
    EXPECT_EQ(At(*ActionButton(*popup)), origin);
    popup->DisAppear();

    manager.currentEquipments.weaponEquipment = manager.MakeEquipment(-610060000);
    // Level 60 is past the last priced row, so the stone line has no cost to show and says so
    // instead. The worn popup moves its own button, Unequip, in the same way.
    popup = &Touch(View(-610060000));
    EXPECT_EQ(popup->needRFText->Text(), "Max level");
    EXPECT_FALSE(popup->upgradeBtn->GetObject().ActiveSelf());
    EXPECT_EQ(ActionButton(*popup)->GetInChildren<engine::Label>()->Text(), "Unequip");
    EXPECT_EQ(At(*ActionButton(*popup)), upgradePlace);
}

TEST_F(EquipPopups, AnUpgradeRaisesTheLevelPaysAndReachesTheSavesTheWornSetAndTheStats) {
    // A worn grade-2 sword at level 4 and the same sword in the bag.
    CEquipManager& manager = Owning({-210004100, 210004100}, 1000, 10);
    CEquipScrollView& page = ShowPage();
    CEquipmentButton& worn = SlotView(page, EEquipmentCategory::E_WEAPON);
    // Taken once the page has put the sword on, so that it holds the attack at level 4.
    const int attack = run::CPlayerManager::Instance(world).playerStat.nAtk;
    CEquipPopup& popup = Touch(worn);
    EXPECT_EQ(popup.needRFText->Text(), " <sprite=3> Stones : <#7cacfd>10</color>/2");
    EXPECT_EQ(popup.upgradeMoneyText->Text(), "<sprite=1>x300");
    ASSERT_TRUE(popup.upgradeBtn->Interactable());
    // Going from 4 to 5 costs 300 gold and 2 stones, which leaves 1000 - 300 = 700 and 10 - 2 = 8.
    // The weapon's stones are at index 1 of the list.
    popup.UpgradeItem();
    EXPECT_EQ(worn.equipment.nLevel, 5);
    EXPECT_EQ(worn.equipment.nAllId, -210005100) << "1000 further from zero";
    EXPECT_EQ(worn.lvText->Text(), "+5");
    // The bag holds the same sword with the opposite sign, and it must stay at level 4.
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{-210005100, 210004100}));
    EXPECT_EQ(Saved(), manager.ownedIdList);
    EXPECT_EQ(manager.currentEquipments.weaponEquipment->nLevel, 5) << "the worn copy takes the level";
    EXPECT_EQ(Wallet().money, 700);
    EXPECT_EQ(Wallet().nRFStoneList[1], 8);
    EXPECT_EQ(core::Game::Of(world).UserFile("Resources.es3").GetOr("Money", 0), 700);
    // The hero's stats are those of the sword at level 5.
    equipment::CCurrentEquipment fresh;
    fresh.weaponEquipment = manager.MakeEquipment(-210005100);
    const int raised = run::CPlayerManager::Instance(world).CalculateStat(fresh).nAtk;
    EXPECT_GT(raised, attack);
    EXPECT_EQ(run::CPlayerManager::Instance(world).playerStat.nAtk, raised);
    EXPECT_EQ(popup.nameText->Text(), "<#abf464>Sword +5</color>") << "filled again";
    // The popup now shows the next price, from level 5 to 6, which is the ordinary 100 gold.
    EXPECT_EQ(popup.upgradeMoneyText->Text(), "<sprite=1>x100");
    // The label is given 80 frames to reach the new attack before it is read.
    Frames(80);
    EXPECT_EQ(page.atkText->Text(), std::to_string(raised)) << "the page's label follows";
    popup.DisAppear();

    // In the bag the value moves up; the hero's stats do not change.
    CEquipmentButton* inBag = BagView(page, 210004100);
    ASSERT_NE(inBag, nullptr);
    CEquipPopup& bagPopup = Touch(*inBag);
    // This upgrade is priced at level 4 again: 700 - 300 = 400 gold and 8 - 2 = 6 stones. Only
    // worn items count towards the hero's stats, so the attack stays as it was.
    bagPopup.UpgradeItem();
    EXPECT_EQ(inBag->equipment.nAllId, 210005100);
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{-210005100, 210005100}));
    EXPECT_EQ(Wallet().money, 400);
    EXPECT_EQ(Wallet().nRFStoneList[1], 6);
    EXPECT_EQ(run::CPlayerManager::Instance(world).playerStat.nAtk, raised);
}

TEST_F(EquipPopups, AWornItemChangedFromAnotherViewShowsTheChangeInItsSlot) {
    CEquipManager& manager = Owning({-210004100}, 1000, 10);
    CEquipScrollView& page = ShowPage();
    CEquipmentButton& slot = SlotView(page, EEquipmentCategory::E_WEAPON);
    // The popup is opened from a loose view, not from the slot, so the slot can show the change
    // only if the popup passes it on to the page.
    CEquipPopup& popup = Touch(View(-210004100));
    // The two changes add up in one value: the upgrade takes -210004100 to -210005100 and the lock
    // takes that to -210005102. The lock must therefore work on the value the upgrade left, not on
    // the one the popup opened with.
    popup.UpgradeItem();
    popup.ClickLockButton();
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{-210005102}));
    EXPECT_EQ(slot.equipment.nAllId, -210005102);
    EXPECT_EQ(slot.lvText->Text(), "+5");
    EXPECT_TRUE(slot.lockImage->ActiveSelf());
    EXPECT_EQ(manager.currentEquipments.GetEquipmentAllId(EEquipmentCategory::E_WEAPON), -210005102);
}

TEST_F(EquipPopups, AnUpgradeThePlayerCannotPayLeavesTheButtonDimmed) {
    CEquipManager& manager = Owning({220004000}, 0, 0);
    struct Case {
        const char* what;
        int gold;
        int stones;
        const char* money;
        const char* stoneLine;
    };
    // Level 4 asks for 300 gold and 2 stones, and each case is exactly one short of one of them
    // while the other is enough. Only the amount that falls short turns red: the price for gold,
    // the owned count for stones.
    for (const Case c :
         {Case{"short of gold", 299, 5, "<sprite=1>x<#ff3d3d>300</color>", " <sprite=4> Stones : <#7cacfd>5</color>/2"},
          Case{"short of stones", 300, 1, "<sprite=1>x300", " <sprite=4> Stones : <#ff3d3d>1</color>/2"}}) {
        SCOPED_TRACE(c.what);
        // The wallet is set before the touch because the popup fills its lines and dims the button
        // as it opens. An armour's stones are at index 2.
        Wallet().money = c.gold;
        Wallet().nRFStoneList[2] = c.stones;
        CEquipPopup& popup = Touch(View(220004000));
        EXPECT_TRUE(popup.upgradeBtn->GetObject().ActiveSelf());
        EXPECT_FALSE(popup.upgradeBtn->Interactable());
        EXPECT_EQ(popup.upgradeMoneyText->Text(), c.money);
        EXPECT_EQ(popup.needRFText->Text(), c.stoneLine) << "an armour's stones are sprite 4";
        // Called directly, this goes round the dimmed button, so the upgrade has to check the cost
        // itself.
        popup.UpgradeItem();
        EXPECT_EQ(manager.ownedIdList, (std::vector<int>{220004000})) << "nothing paid, nothing raised";
        EXPECT_EQ(Wallet().money, c.gold);
        EXPECT_EQ(Wallet().nRFStoneList[2], c.stones);
        popup.DisAppear();
    }
}

TEST_F(EquipPopups, OpeningANewItemSwitchesItsNewMarkOffInTheListTheViewAndTheWornCopy) {
    CEquipManager& manager = Owning({110000101, -210005101}, 0, 0);
    // With no page to put the sword on, the worn set is filled by hand, so that the popup has a
    // worn copy to update.
    manager.currentEquipments.weaponEquipment = manager.MakeEquipment(-210005101);
    CEquipmentButton& bag = View(110000101);
    ASSERT_TRUE(bag.GetObject().Find("NewAlarm")->ActiveSelf());
    // Opening alone clears the mark; no button is pressed. The state digit goes from 1 to 0, so
    // the bag value drops from 110000101 to 110000100, while the worn one below rises from
    // -210005101 to -210005100.
    Touch(bag).DisAppear();
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{110000100, -210005101}));
    EXPECT_EQ(Saved(), manager.ownedIdList);
    EXPECT_FALSE(bag.GetObject().Find("NewAlarm")->ActiveSelf());
    EXPECT_EQ(bag.equipment.nNewItem, equipment::ITEM_PLAIN);
    CEquipmentButton& worn = View(-210005101);
    Touch(worn);
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{110000100, -210005100}));
    EXPECT_EQ(manager.currentEquipments.GetEquipmentAllId(EEquipmentCategory::E_WEAPON), -210005100);
}

TEST_F(EquipPopups, AWornNewItemOpenedFromAnotherViewLosesTheRedDotInItsSlot) {
    CEquipManager& manager = Owning({-210005101}, 0, 0);
    CEquipScrollView& page = ShowPage();
    CEquipmentButton& slot = SlotView(page, EEquipmentCategory::E_WEAPON);
    ASSERT_TRUE(slot.GetObject().Find("NewAlarm")->ActiveSelf());
    // The touched view is not the slot's own, so the red dot can go out there only if the change
    // also reaches the page.
    Touch(View(-210005101));
    EXPECT_EQ(manager.ownedIdList, (std::vector<int>{-210005100}));
    EXPECT_EQ(slot.equipment.nAllId, -210005100);
    EXPECT_FALSE(slot.GetObject().Find("NewAlarm")->ActiveSelf());
}

TEST_F(EquipPopups, TheBagPopupPutsTheItemOnAndTheWornPopupTakesItOff) {
    CEquipManager& manager = Owning({-210005100, 220000100}, 0, 0);
    CEquipScrollView& page = ShowPage();
    CEquipmentButton* armour = BagView(page, 220000100);
    ASSERT_NE(armour, nullptr);
    // The cast gives null if the touch opened the other popup, which the next check reports before
    // the popup is used.
    auto* bagPopup = dynamic_cast<equipment::CEquipmentNormalPopup*>(&Touch(*armour));
    ASSERT_NE(bagPopup, nullptr);
    // Putting the item on closes the popup, takes the view out of the bag, shows the slot and
    // flips the sign in the list: 220000100 becomes -220000100. The bag view found earlier is not
    // used after this; the bag is searched again.
    bagPopup->EquipmentEquip();
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_EQUIPMENTNORMAL));
    EXPECT_EQ(BagView(page, 220000100), nullptr);
    CEquipmentButton& slot = SlotView(page, EEquipmentCategory::E_ARMOR);
    EXPECT_TRUE(slot.GetObject().ActiveSelf());
    EXPECT_EQ(slot.equipment.nAllId, -220000100);
    EXPECT_TRUE(Has(-220000100));
    EXPECT_EQ(Saved(), manager.ownedIdList);

    auto* wornPopup = dynamic_cast<equipment::CEquipmentEquipPopup*>(&Touch(slot));
    ASSERT_NE(wornPopup, nullptr) << "a worn item opens the unequip popup";
    // The way back: the slot hides, the value is positive again and a bag view shows it. The
    // armour's place in the worn set must become empty too, or its stats could still count.
    wornPopup->DisArm();
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_EQUIPMENTEQUIP));
    EXPECT_FALSE(slot.GetObject().ActiveSelf());
    EXPECT_NE(BagView(page, 220000100), nullptr);
    EXPECT_TRUE(Has(220000100));
    EXPECT_FALSE(manager.currentEquipments.armorEquipment.has_value());
    EXPECT_EQ(Saved(), manager.ownedIdList);
}

}  // namespace
