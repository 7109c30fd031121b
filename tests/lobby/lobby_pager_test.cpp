// The lobby's pager: which page a release asks for, the jump that keeps a slide to one page, page 4 showing
// page 3, the pages hidden once a player is signed in, and the tab bar following the page.

#include <gtest/gtest.h>

#include <vector>

#include "../playerdata/online_fakes.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "lobby/lobby_screen.h"

using lobby::CBottomButton;
using lobby::CLobbyScreenController;
using lobby::CScrollViewController;

namespace {

TEST(LobbyPagerRelease, FlicksTurnOnePageAndSlowDragsTurnOnlyPastTheDistance) {
    struct Case {
        const char* what;
        float dx, offset;
        int current, page;
    };
    const Case cases[] = {
        {"a flick to the right", 19, 0, 2, 1},
        {"a flick to the left", -19, 0, 2, 3},
        {"a flick right on the first page snaps back by the offset", 40, 10, 0, 0},
        {"a flick right on the first page with a pull left turns right", 40, -200, 0, 1},
        {"a flick left on the last page asks for page 4", -40, 0, 3, 4},
        {"a slow drag past the distance to the left", 2, -151, 2, 3},
        {"a slow drag past the distance to the right", -2, 151, 2, 1},
        {"a slow drag short of the distance snaps back", 0, 149, 2, 2},
        {"a slow pull right on the first page snaps back", 0, 400, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CScrollViewController::PageAfterRelease(c.dx, c.offset, 150, c.current), c.page) << c.what;
    }
}

class LobbyPager : public testing_online::OnlineGame {
protected:
    void SetUp() override {
        db.nodes["/Users/u1/FirstUser"] = "true";
        account.platformSignedIn = true;
        Start();
        engine::Object& root = world.CreateInactive("Screens");
        root.Add<engine::RectTransform>();
        engine::Object& bar = world.CreateObject("TabBar");
        bar.Add<engine::RectTransform>();
        world.CreateObject("Backing", &bar).Add<engine::RectTransform>();
        for (int page = 0; page < 4; ++page) {
            engine::Object& object = world.CreateObject("Page", &root);
            object.Add<engine::RectTransform>();
            pages.push_back(&object);
            engine::Object& tabObject = world.CreateObject("Tab", &bar);
            tabObject.Add<engine::RectTransform>().SetAnchoredPosition({0.0f, CBottomButton::kLoweredY});
            tabObject.Add<engine::Button>();
            tabs.push_back(&tabObject.Add<CBottomButton>());
        }
        tabBar = &bar.Add<lobby::CScreenBottomButton>();
        pager = &root.Add<CLobbyScreenController>();
        pager->bottomButton = tabBar;
        for (engine::Object* page : pages) {
            pager->screens.emplace_back(page);
        }
        root.SetActive(true);
    }
    float StripX() { return pager->myTransform->AnchoredPosition().x; }
    std::vector<bool> Shown() {
        std::vector<bool> shown;
        for (engine::Object* page : pages) {
            shown.push_back(page->ActiveSelf());
        }
        return shown;
    }
    CLobbyScreenController* pager = nullptr;
    lobby::CScreenBottomButton* tabBar = nullptr;
    std::vector<engine::Object*> pages;
    std::vector<CBottomButton*> tabs;
};

TEST_F(LobbyPager, EveryPageStaysUntilSignInThenOnlyTheMainPageShows) {
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true}));
    Run(30);
    ASSERT_EQ(core::Game::Of(world).UserId(), "u1");
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(pager->GetCurrentScreenNum(), 2);
    EXPECT_EQ(tabs[2]->currentIndex, CBottomButton::E_CLICK) << "the main page's tab starts selected";
    EXPECT_FLOAT_EQ(pager->fSpeed, 3000.0f) << "a speed left 0 is the default";
}

TEST_F(LobbyPager, AFarPageIsJumpedToItsNeighbourAndTheSlideCrossesOnePage) {
    Run(30);
    // The slide takes its first step at once (50 units at 60 frames a second).
    pager->SetScreen(0);
    EXPECT_NEAR(StripX(), 1080.0f + 50.0f, 0.01f) << "from page 2 the strip jumps a page at once";
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    Run(30);
    EXPECT_FLOAT_EQ(StripX(), 2160.0f);

    pager->SetScreen(3);
    EXPECT_NEAR(StripX(), -50.0f, 0.01f) << "from page 0 to 3 it jumps two pages";
    Run(21);
    EXPECT_FLOAT_EQ(StripX(), -1080.0f) << "1080 units at 3000 a second take 0.36 s";

    pager->SetScreen(0);
    EXPECT_NEAR(StripX(), 1080.0f + 50.0f, 0.01f) << "from page 3 to 0 it jumps by 2160";
}

TEST_F(LobbyPager, PageFourShowsPageThreeAndTheTabsFollowThePage) {
    Run(30);
    pager->SetScreen(4);
    EXPECT_EQ(pager->GetCurrentScreenNum(), 3);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, true})) << "the page left slides out";
    Run(30);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true})) << "and goes when the slide ends";
    EXPECT_EQ(tabs[3]->currentIndex, CBottomButton::E_CLICK);
    EXPECT_EQ(tabs[2]->currentIndex, CBottomButton::E_NONECLICK);
    EXPECT_FLOAT_EQ(tabs[3]->rect->AnchoredPosition().y, CBottomButton::kRaisedY) << "the selected tab rises";
    EXPECT_FLOAT_EQ(tabs[2]->rect->AnchoredPosition().y, CBottomButton::kLoweredY) << "the old one sinks";
}

TEST_F(LobbyPager, ATappedTabRaisesItselfAndLowersTheOthersAndALockedTabOnlyOpensTheNotice) {
    Run(30);
    EXPECT_EQ(tabs[1]->myBottomButtonIndex, 1) << "the bar's first child is its backing";
    tabs[1]->myButton->Press();
    Run(30);
    EXPECT_EQ(tabs[1]->currentIndex, CBottomButton::E_CLICK);
    EXPECT_EQ(tabs[2]->currentIndex, CBottomButton::E_NONECLICK);
    EXPECT_EQ(tabBar->currentIndex, 1);

    WriteAsset("Prefabs/Popup/PrepareFunctionPopup.json", R"({ "components": [ { "type": "CPreparePopup" } ] })");
    tabs[0]->bLocked = true;
    tabs[0]->myButton->Press();
    Run(2);
    EXPECT_NE(world.FindActive("PrepareFunctionPopup"), nullptr);
    EXPECT_EQ(tabs[0]->currentIndex, CBottomButton::E_NONECLICK) << "a locked tab keeps its look";
    EXPECT_EQ(tabs[1]->currentIndex, CBottomButton::E_CLICK);
}

}  // namespace
