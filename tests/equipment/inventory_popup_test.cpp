// The stone bag: one entry per stone kind the player holds, with its count, the kinds held none of left out;
// with no stone at all a line says so instead of an empty frame. The close button puts it away.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../lobby/shipped.h"
#include "../run/hud_fixture.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "equipment/inventory_popup.h"
#include "playerdata/player_resource_manager.h"

namespace {

using core::KDefine;
using Resources = playerdata::CPlayerResourceManager;

class StoneBag : public testing_game::HudFixture {
protected:
    void SetUp() override {
        for (const char* path : {"Prefabs/Popup/EquipmentPopups/InventoryPopup.json", "Prefabs/UI/Popup.json",
                                 "Prefabs/Equipments/InventoryStone.json"}) {
            WriteAsset(path, testing_game::Shipped(path));
        }
        testing_game::CopyShippedTables(assets.Path());
        StartGame({.device = &device}).SetUserId("u1");
        core::CGameManager::Instance(world).localizeString = "_EN";
        Frames(1);
    }
    /// Opens the bag with these stones of kinds 1 to 6, and gives the entries shown, as kind: amount.
    std::vector<std::string> Open(std::array<int, 6> stones) {
        for (std::size_t kind = 0; kind < stones.size(); ++kind) {
            Resources::Instance(world).nRFStoneList[kind + 1] = stones[kind];
        }
        bag = Popups().OpenPopup(KDefine::POPUP_INVENTORY);
        Frames(2);
        std::vector<std::string> shown;
        for (int kind = 1; kind <= 6; ++kind) {
            const engine::Object* entry = bag->Find("Panel/Body/Items/Stone" + std::to_string(kind));
            if (entry != nullptr && entry->ActiveInHierarchy()) {
                shown.push_back(std::to_string(kind) + ": " + entry->Find("Amount")->Get<engine::Label>()->Text());
            }
        }
        return shown;
    }
    bool EmptyLineShown() { return bag->Find("Panel/Body/Empty")->ActiveInHierarchy(); }
    engine::Object* bag = nullptr;
};

TEST_F(StoneBag, ShowsOnlyTheKindsHeldWithTheirCountsAndClosesByItsButton) {
    EXPECT_EQ(Open({0, 5, 0, 0, 1, 0}), (std::vector<std::string>{"2: x5", "5: x1"}));
    EXPECT_FALSE(EmptyLineShown());
    EXPECT_EQ(bag->Find("Panel/Body/Items/Stone2/Name")->Get<engine::Label>()->Text(), "Armor Stone");
    bag->Get<equipment::CInventoryPopup>()->ClickExitButton();
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_INVENTORY));
    // Shown again, it counts afresh: a kind spent down to nothing, or below, leaves.
    EXPECT_EQ(Open({12, 0, 0, -3, 1, 340}), (std::vector<std::string>{"1: x12", "5: x1", "6: x340"}));
}

TEST_F(StoneBag, WithNoStoneAtAllSaysSoInsteadOfAnEmptyFrame) {
    EXPECT_TRUE(Open({0, 0, 0, 0, 0, 0}).empty());
    ASSERT_TRUE(EmptyLineShown());
    const std::string line = bag->Find("Panel/Body/Empty/Message")->Get<engine::Label>()->Text();
    EXPECT_NE(line.find("No reinforce stones"), std::string::npos) << line;
    // One stone later the grid is back and the line gone.
    bag->Get<equipment::CInventoryPopup>()->ClickExitButton();
    EXPECT_EQ(Open({0, 0, 1, 0, 0, 0}), (std::vector<std::string>{"3: x1"}));
    EXPECT_FALSE(EmptyLineShown());
}

}  // namespace
