// The reward-result popup: the rewards pop in one after another, a tap completes them, the next closes the
// popup and runs the caller's action once; the icon of each key.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../run/hud_fixture.h"
#include "core/kdefine.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "lobby/attendance_result_popup.h"
#include "lobby/shipped.h"

using core::KDefine;
using lobby::CAttendanceResultPopup;

namespace {

// Checks how a reward's key maps to an icon or stone kind, then plays the popup that lists the
// rewards. The popup comes from the shipped prefabs. Init fills its row and starts a staggered
// pop-in, and DisAppear serves as the tap, with a meaning that depends on whether the pop-in has
// been completed. The tests step frames to catch the popup before, during and after that point.
TEST(RewardIcons, TheKeyPicksTheIcon) {
    EXPECT_EQ(lobby::RewardSpritePath("MONEY"), lobby::RewardSpritePath("GOLD"));
    EXPECT_EQ(lobby::RewardSpritePath("GOLD"), "Sprites/UI/Lobby/Coin_UI");
    EXPECT_EQ(lobby::RewardSpritePath("PG2"), "Sprites/UI/BoxKeyGold");
    EXPECT_EQ(lobby::RewardSpritePath("GACHAKEY"), "Sprites/UI/BoxKeyGold");
    EXPECT_EQ(lobby::RewardSpritePath("PG0"), "Sprites/UI/BoxKeySilver");
    EXPECT_EQ(lobby::RewardSpritePath("ENERGY"), "Sprites/Energy");
    EXPECT_EQ(lobby::RewardSpritePath("UPGRADESTONE5"), "");
    EXPECT_EQ(lobby::RewardSpritePath("gold"), "") << "keys are exact";
    // Both spellings of the key give the number at their end, here 6. A stone key without a number
    // and a key of another sort both give 0.
    EXPECT_EQ(lobby::RewardStoneKind("UPGRADESTONE6"), lobby::RewardStoneKind("RFStone6"));
    EXPECT_EQ(lobby::RewardStoneKind("RFStone6"), 6);
    EXPECT_EQ(lobby::RewardStoneKind("RFStone"), 0);
    EXPECT_EQ(lobby::RewardStoneKind("CRYSTAL"), 0);
}

class RewardPopup : public testing_game::HudFixture {
protected:
    void SetUp() override {
        WriteAsset("Prefabs/Popup/AttendanceRewardResultPopup.json",
                   testing_game::Shipped("Prefabs/Popup/AttendanceRewardResultPopup.json"));
        // The popup builds its row from this second prefab, so both must be written before one is
        // opened.
        WriteAsset("Prefabs/UI/AttendanceAmountItem.json",
                   testing_game::Shipped("Prefabs/UI/AttendanceAmountItem.json"));
        StartGame();
    }
    CAttendanceResultPopup& Open() {
        return *Popups().OpenPopup(KDefine::POPUP_ATTENDANCERESULT)->Get<CAttendanceResultPopup>();
    }
    std::vector<engine::Object*> Items(CAttendanceResultPopup& popup) { return popup.content->Children(); }
    float RowWidth(CAttendanceResultPopup& popup) { return popup.content->Get<engine::RectTransform>()->SizeDelta().x; }
};

TEST_F(RewardPopup, RewardsPopInOneAfterAnotherAndTheSecondTapCloses) {
    CAttendanceResultPopup& popup = Open();
    int closed = 0;
    popup.Init({{"CRYSTAL", "30"}, {"GOLD", "500"}, {"RFStone2", "3"}}, [&closed] { ++closed; });
    // 140 units for each reward: three make 420.
    EXPECT_EQ(RowWidth(popup), 420.0f);
    // The pointers are kept from here on, because closing the popup empties the row.
    const auto items = Items(popup);
    ASSERT_EQ(items.size(), 3u);
    // No frame has run and the second reward is not in yet, so its text must come from Init, not
    // from its pop-in.
    EXPECT_EQ(items[1]->GetInChildren<engine::Label>(true)->Text(), "x500");
    EXPECT_EQ(items[0]->Child(0)->Get<engine::UiImage>()->GetSprite()->path, "Sprites/UI/Lobby/Crystal");
    // Rewards start 0.2 s apart, so at 0.1 s the second has not begun.
    Frames(6);  // 0.1 s: the first is in, the others wait their turn
    EXPECT_TRUE(items[0]->ActiveSelf());
    EXPECT_FALSE(items[1]->ActiveSelf());
    EXPECT_FALSE(items[2]->ActiveSelf());
    EXPECT_TRUE(popup.PoppingIn());
    popup.DisAppear();  // the first tap completes the pop-in
    for (engine::Object* item : items) {
        EXPECT_TRUE(item->ActiveSelf());
        // Completing must also finish the growth of an item caught midway, not just switch on the
        // waiting ones.
        EXPECT_EQ(item->LocalScale().x, 1.0f);
    }
    EXPECT_TRUE(popup.GetObject().ActiveSelf());
    EXPECT_EQ(closed, 0);
    popup.DisAppear();
    EXPECT_FALSE(popup.GetObject().ActiveSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(popup.content->Children().empty()) << "the items went back to their pool";
    // An empty row keeps the width of one item instead of shrinking to 0.
    EXPECT_EQ(RowWidth(popup), 140.0f);
}

TEST_F(RewardPopup, ManyRewardsStopAtTheScreensWidthAndEverythingInLetsTheNextTapClose) {
    CAttendanceResultPopup& popup = Open();
    std::vector<lobby::RewardPair> rewards(6, {"GOLD", "1"});
    // The null action means that the closing tap below has nothing to run and must still close the
    // popup.
    popup.Init(rewards, nullptr);
    // Six rewards would need 6 * 140 = 840, so the width is held at 720.
    EXPECT_EQ(RowWidth(popup), 720.0f);
    Frames(80);  // 1.33 s: the sixth starts at 1 s and takes 0.2 s
    EXPECT_FALSE(popup.PoppingIn());
    EXPECT_TRUE(popup.tapTitle->ActiveSelf());
    popup.DisAppear();
    EXPECT_FALSE(popup.GetObject().ActiveSelf());
}

TEST_F(RewardPopup, AnEmptyListTakesTwoTaps) {
    CAttendanceResultPopup& popup = Open();
    popup.Init(std::vector<lobby::RewardPair>{}, nullptr);
    // With no rewards there is nothing to complete, yet the first tap is still spent on the pop-in
    // and leaves the popup open.
    popup.DisAppear();
    EXPECT_TRUE(popup.GetObject().ActiveSelf());
    popup.DisAppear();
    EXPECT_FALSE(popup.GetObject().ActiveSelf());
}

}  // namespace
