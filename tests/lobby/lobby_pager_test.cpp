// The lobby's pager: which page a release asks for, the jump that keeps a slide to one page, page 4 showing
// page 3, the pages hidden once a player is signed in, and the tab bar following the page.

#include <gtest/gtest.h>

#include <vector>

#include "../playerdata/online_fakes.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "lobby/lobby_screen.h"

using lobby::CBottomButton;
using lobby::CLobbyScreenController;
using lobby::CScrollViewController;

namespace {

// Tests the pager in three layers. The release rule runs first as a plain function of movement,
// offset and page. LobbyPager then builds the strip, its four pages and the tab bar, and calls
// SetScreen or presses tabs, reading back the strip's x, the pages' active flags and the tabs'
// state. LobbyPagerTouches puts that same pager on a canvas and sends it finger events, so that a
// drag passes through hit testing, the list and the release rule before a page changes. Sign-in
// completes during the first frames, so the tests run 30 of them before they rely on a settled
// pager.
TEST(LobbyPagerRelease, FlicksTurnOnePageAndSlowDragsTurnOnlyPastTheDistance) {
    struct Case {
        const char* what;
        float dx, offset;
        int current, page;
    };
    // A dx of 19 turns the page even with an offset of 0, while a dx of 2 leaves the choice to the
    // offset, held against the 150 passed below. So dx 2 with offset -151 goes from page 2 to 3,
    // although the last movement pointed the other way. On page 0 there is nothing to the left, so
    // a flick right falls back on the offset: 10 stays, -200 turns to page 1.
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
        // The result may be 4, one past the last page; the function does not clamp it, and
        // SetScreen is what turns 4 into page 3.
        EXPECT_EQ(CScrollViewController::PageAfterRelease(c.dx, c.offset, 150, c.current), c.page) << c.what;
    }
}

class LobbyPager : public testing_online::OnlineGame {
protected:
    void SetUp() override {
        // The user record and the platform sign-in are in place before Start, because the sign-in
        // runs in the frames after it and ends with user "u1".
        db.nodes["/Users/u1/FirstUser"] = "true";
        account.platformSignedIn = true;
        Start();
        // The root stays inactive until its pages and tab bar are wired up, so the controller
        // never runs active with an empty page list.
        engine::Object& root = world.CreateInactive("Screens");
        root.Add<engine::RectTransform>();
        engine::Object& bar = world.CreateObject("TabBar");
        bar.Add<engine::RectTransform>();
        // The backing takes child position 0 of the bar, so a tab's page number is its child
        // position less one: the tab at position 2 belongs to page 1.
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
    // Page 2 rests at x 0 and neighbouring pages lie 1080 apart, lower pages at higher x: page 0
    // rests at 2160 and page 3 at -1080.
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
    // Read before a single frame has run, while the sign-in is still pending; hiding pages has to
    // wait for it.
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
    // Page 2 rests at 0 and page 0 at 2160. The jump puts the strip at 1080, where page 1 would
    // rest, and the first step of 3000 / 60 = 50 makes it 1130.
    EXPECT_NEAR(StripX(), 1080.0f + 50.0f, 0.01f) << "from page 2 the strip jumps a page at once";
    // After a jump the page left behind is off the screen already, so it is hidden at once instead
    // of at the slide's end.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    Run(30);
    EXPECT_FLOAT_EQ(StripX(), 2160.0f);

    pager->SetScreen(3);
    // The strip goes from 2160 to 0, the resting place of page 2, and then takes its first step of
    // 50 towards -1080.
    EXPECT_NEAR(StripX(), -50.0f, 0.01f) << "from page 0 to 3 it jumps two pages";
    // 1080 / 50 is 21.6, so the slide needs 22 steps. SetScreen took the first and these 21 frames
    // take the rest, the last one stopping exactly on the page.
    Run(21);
    EXPECT_FLOAT_EQ(StripX(), -1080.0f) << "1080 units at 3000 a second take 0.36 s";

    pager->SetScreen(0);
    EXPECT_NEAR(StripX(), 1080.0f + 50.0f, 0.01f) << "from page 3 to 0 it jumps by 2160";
}

TEST_F(LobbyPager, PageFourShowsPageThreeAndTheTabsFollowThePage) {
    Run(30);
    pager->SetScreen(4);
    EXPECT_EQ(pager->GetCurrentScreenNum(), 3);
    // Pages 2 and 3 are neighbours, so nothing is jumped and both must stay active while the strip
    // moves between them.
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

    // The popup's asset has to exist before the press, since the press is what opens it.
    WriteAsset("Prefabs/Popup/PrepareFunctionPopup.json", R"({ "components": [ { "type": "CPreparePopup" } ] })");
    tabs[0]->bLocked = true;
    tabs[0]->myButton->Press();
    Run(2);
    EXPECT_NE(world.FindActive("PrepareFunctionPopup"), nullptr);
    EXPECT_EQ(tabs[0]->currentIndex, CBottomButton::E_NONECLICK) << "a locked tab keeps its look";
    EXPECT_EQ(tabs[1]->currentIndex, CBottomButton::E_CLICK);
}

/// The pager on a canvas as the lobby has it: the drag area, its offset and the strip, with a vertical list
/// on the main page; touches come in as a window gives them.
class LobbyPagerTouches : public LobbyPager {
protected:
    // The UI system and its window size go in before the base SetUp starts the game and builds the
    // pager.
    void SetUp() override {
        ui = &world.Install<engine::UiSystem>(world, &registry);
        ui->SetWindowSize({720.0f, 1280.0f});
        LobbyPager::SetUp();
        engine::Object& canvasObject = world.CreateObject("Canvas");
        canvasObject.Add<engine::RectTransform>();
        canvasObject.Add<engine::Canvas>();
        engine::Object& area = world.CreateObject("Pager", &canvasObject);
        Fill(area.Add<engine::RectTransform>());
        area.Add<engine::UiImage>().SetColor({0, 0, 0, 0});
        engine::Object& offset = world.CreateObject("Content", &area);
        Fill(offset.Add<engine::RectTransform>());
        // The strip hangs below the drag's offset object, so a finger moves the offset while a
        // page change moves the strip. StripX therefore reads the slide without the pull of an
        // unfinished drag.
        engine::Object& strip = pager->GetObject();
        strip.SetParent(&offset, false);
        Fill(*strip.Get<engine::RectTransform>());
        for (int page = 0; page < 4; ++page) {
            auto& rect = *pages[page]->Get<engine::RectTransform>();
            Fill(rect);
            // Each page sits at the negative of its strip position, so the two cancel when it is
            // chosen: page 3 is at 1080 and the strip at -1080 brings it to 0.
            rect.SetAnchoredPosition({-CLobbyScreenController::PageX(page), 0.0f});
        }
        auto& drag = area.Add<CScrollViewController>();
        drag.content = offset.Get<engine::RectTransform>();
        drag.lobbyScreen = pager;
        // A list taller than its view on the main page.
        engine::Object& listObject = world.CreateObject("List", pages[2]);
        listObject.Add<engine::RectTransform>().SetSizeDelta({600.0f, 600.0f});
        listObject.Add<engine::UiImage>();
        engine::Object& items = world.CreateObject("Items", &listObject);
        auto& itemsRect = items.Add<engine::RectTransform>();
        itemsRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        itemsRect.SetPivot({0.5f, 1.0f});
        // Items 2000 high in a view of 600 leave 1400 units to scroll, well beyond the 300 that
        // the test drags.
        itemsRect.SetSizeDelta({0.0f, 2000.0f});
        list = &listObject.Add<lobby::CSubScrollViewController>();
        list->SetContent(&itemsRect);
        list->SetAxis(engine::ScrollView::Axis::Vertical);
        // Lets the sign-in finish, so that the main page with its list is in the middle before the
        // first touch.
        Run(30);
    }
    static void Fill(engine::RectTransform& rect) {
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
    }
    /// A finger pressed at the window's middle, moved by `by` in `steps` frames, and lifted.
    void Swipe(glm::vec2 by, int steps) {
        // This point lies on the 600 by 600 list in the middle of page 2, so a swipe there starts
        // on the list, not on bare pager.
        const glm::vec2 from{360.0f, 640.0f};
        Push(engine::InputEvent::Type::PointerDown, from);
        Run(1);
        // Counting from 1 to steps makes the last move land exactly on the point where the finger
        // lifts. The cast keeps the fraction from being cut to 0 by integer division.
        for (int i = 1; i <= steps; ++i) {
            Push(engine::InputEvent::Type::PointerMove, from + by * (static_cast<float>(i) / steps));
            Run(1);
        }
        Push(engine::InputEvent::Type::PointerUp, from + by);
        Run(1);
    }
    void Push(engine::InputEvent::Type type, glm::vec2 at) {
        engine::InputEvent event;
        event.type = type;
        // One finger number for down, move and up ties them into a single gesture.
        event.finger = 1;
        event.position = at;
        ui->Push(event);
    }
    lobby::CSubScrollViewController* list = nullptr;
    engine::UiSystem* ui = nullptr;
};

TEST_F(LobbyPagerTouches, ASidewaysDragOnAListTurnsThePageAndAnUpwardOneScrollsTheList) {
    Swipe({-300.0f, 0.0f}, 20);
    EXPECT_EQ(pager->GetCurrentScreenNum(), 3) << "a slow drag of 300 units passes the distance";
    Run(30);
    EXPECT_FLOAT_EQ(StripX(), -1080.0f);

    pager->SetScreen(2);
    Run(30);
    Swipe({0.0f, 300.0f}, 20);
    Run(30);
    EXPECT_EQ(pager->GetCurrentScreenNum(), 2) << "an upward drag is the list's";
    EXPECT_GT(list->Offset(), 100.0f);

    // 100 units over 20 frames is 5 a frame, too slow for a flick and below the distance, so the
    // page stays although the list handed the drag on.
    Swipe({100.0f, 0.0f}, 20);
    Run(30);
    EXPECT_EQ(pager->GetCurrentScreenNum(), 2) << "a slow drag short of the distance slides back";
    EXPECT_FLOAT_EQ(StripX(), 0.0f);
}

}  // namespace
