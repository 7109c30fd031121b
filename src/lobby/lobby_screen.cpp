/*
 * Turns the lobby's pages and keeps the strip, the visible pages and the tab bar in step. A drag
 * stops the running slide and shifts the drag content; its release moves that offset to the strip,
 * picks a page and calls SetScreen, which shows the page, hides those not needed, selects the tab
 * and starts MoveScreen. The pager's currentScreenNum ties these together: SetScreen writes it,
 * and MoveScreen takes its goal from it. A tapped tab raises itself and has the bar lower the
 * others.
 */
#include "lobby/lobby_screen.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/sound_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "equipment/equip_manager.h"
#include "equipment/equip_scroll_view.h"

namespace lobby {
namespace {

constexpr float kDefaultSpeed = 3000.0f;
/// A release moving faster than this in its last frame is a flick, whatever the drag's length.
constexpr float kFlickUnits = 18.0f;
constexpr int kLastPage = 3;
constexpr int kEquipmentPage = 1;

// Keeps the y as it is, so the strip and the drag content move sideways only.
void SetAnchoredX(engine::RectTransform& rect, float x) {
    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
}

/// Canvas units of the window pixels a pointer moved, on the canvas it pressed.
float CanvasUnits(const engine::PointerEvent& event, float pixels) {
    // With a scale factor of 2, 300 window pixels are 150 canvas units. Without a canvas, or with
    // a scale of 0 or less, the pixels are taken as units, which also avoids a division by zero.
    const float scale = event.canvas != nullptr ? event.canvas->ScaleFactor() : 1.0f;
    return scale > 0.0f ? pixels / scale : pixels;
}

}  // namespace

// ---- The pager ----

void CLobbyScreenController::Describe(engine::Schema<CLobbyScreenController>& schema) {
    schema.Field("bottomButton", &CLobbyScreenController::bottomButton);
    schema.Field("fSpeed", &CLobbyScreenController::fSpeed);
    schema.Field("screens", &CLobbyScreenController::screens);
    schema.Operation("SetScreen", &CLobbyScreenController::SetScreen);
}

void CLobbyScreenController::OnCreate() {
    isActive = false;
    currentScreenNum = kMainPage;
    myTransform = GetObject().Get<engine::RectTransform>();
    // A speed of 0 would make every step in MoveScreen 0, and the slide would never reach its
    // goal. The default covers one page of 1080 units in 0.36 seconds.
    if (fSpeed == 0.0f) {
        fSpeed = kDefaultSpeed;
    }
}

void CLobbyScreenController::OnStart() {
    StartRoutine(HidePagesAfterSignIn());
}

engine::Routine CLobbyScreenController::HidePagesAfterSignIn() {
    auto& manager = core::CGameManager::Instance(GetWorld());
    // Every page is active until then, so that each has set itself up once.
    co_await engine::Until([&manager] { return manager.SignedIn(); });
    // The loop below prepares the equipment view of each page other than the main one; pages
    // without such a view are skipped.
    auto& equipment = equipment::CEquipManager::Instance(GetWorld());
    for (int page = 0; page < static_cast<int>(screens.size()); ++page) {
        auto* view = page != kMainPage && screens[page]
                         ? screens[page]->GetInChildren<equipment::CEquipScrollView>(true)
                         : nullptr;
        if (view == nullptr) {
            continue;
        }
        // The first view found is registered, and one that is already registered is kept.
        if (!equipment.scrollView) {
            equipment.scrollView = view;
        }
        // The bar, its icon and the new-item flag are looked up when the action runs, not now, so
        // it sees their state at that moment.
        view->SetAction([this] {
            CScreenBottomButton* tabs = bottomButton.Get();
            if (tabs != nullptr && tabs->newEquipIcon && equipment::CEquipManager::Instance(GetWorld()).bIsNewItem) {
                tabs->newEquipIcon->GetObject().SetActive(true);
            }
        });
        // Closed without erasing: the player has not looked at the equipment yet, so the new marks
        // must survive this first hiding.
        EquipScrollviewDisabled(view, false);
    }
    // No page has the index -1, so only the current page stays shown. The marks are kept here too.
    HidePagesBut(currentScreenNum, -1, false);
}

void CLobbyScreenController::EquipScrollviewDisabled(equipment::CEquipScrollView* view, bool erase) {
    if (view == nullptr) {
        return;
    }
    view->DisableInit(erase);
}

void CLobbyScreenController::SetScreen(int num) {
    // The flag is up from here until the strip has been placed. A call that comes back in while
    // pages are being switched on and off is dropped, so it cannot change currentScreenNum halfway
    // through.
    if (isActive) {
        return;
    }
    // The old slide has its own goal, fixed when it started. Left running, it would pull the strip
    // against the new one.
    StopRoutine(moving);
    isActive = true;
    // A swipe past page 3 arrives as 4 and becomes 3 again, so the strip slides back to the last
    // page.
    const int page = std::clamp(num == 4 ? kLastPage : num, 0, kLastPage);
    if (page < static_cast<int>(screens.size()) && screens[page]) {
        screens[page]->SetActive(true);
    }
    // currentScreenNum is still the page being left here, so a short drag that snaps back to the
    // equipment page does not count as a new visit.
    if (num == kEquipmentPage && currentScreenNum != kEquipmentPage) {
        // Looking at the equipment is seeing what is new.
        auto& equipment = equipment::CEquipManager::Instance(GetWorld());
        if (!equipment.scrollView && page < static_cast<int>(screens.size()) && screens[page]) {
            equipment.scrollView = screens[page]->GetInChildren<equipment::CEquipScrollView>(true);
        }
        if (equipment.bIsNewItem) {
            equipment.bIsNewItem = false;
            if (CScreenBottomButton* tabs = bottomButton.Get(); tabs != nullptr && tabs->newEquipIcon) {
                tabs->newEquipIcon->GetObject().SetActive(false);
            }
        }
    }
    // The page left slides out beside the one coming in and goes when the slide ends; pages further off go
    // at once (a far page is jumped to, so the page left is out of sight).
    const int leaving = std::abs(page - currentScreenNum) == 1 ? currentScreenNum : -1;
    // When the page asked for is the current one, as after a short drag, there is no page leaving
    // and everything else is hidden at once.
    HidePagesBut(page, leaving);
    // The slide never crosses more than one page: a far page is jumped to its neighbour first.
    if (engine::RectTransform* strip = myTransform.Get()) {
        const float x = strip->AnchoredPosition().x;
        if (page > currentScreenNum + 1) {
            // From page 0 (x 2160) to page 3 the shift is 2 * -1080, which puts the strip at 0,
            // the place of page 2; the slide then covers only the last 1080 units. The shift is
            // added to x, so an offset left by a drag is kept.
            SetAnchoredX(*strip, x + static_cast<float>(page - currentScreenNum - 1) * -kPageSpacing);
        } else if (page < currentScreenNum - 1) {
            // The mirror case: from page 3 (x -1080) to page 0 the factor is -2, so the strip
            // lands at 1080, the place of page 1.
            SetAnchoredX(*strip, x + static_cast<float>(page - currentScreenNum + 1) * -kPageSpacing);
        }
    }
    // Must be set before MoveScreen starts, because the routine computes its goal from it.
    currentScreenNum = page;
    isActive = false;
    if (CScreenBottomButton* tabs = bottomButton.Get()) {
        tabs->SetImage(page);
    }
    moving = StartRoutine(MoveScreen());
}

// The stopped routine does not reach its final HidePagesBut, so a page that was sliding out stays
// active until SetScreen runs at the release.
void CLobbyScreenController::StartDrag() {
    StopRoutine(moving);
}

engine::Routine CLobbyScreenController::MoveScreen() {
    engine::RectTransform* strip = myTransform.Get();
    if (strip == nullptr) {
        co_return;
    }
    const glm::vec2 goal{PageX(currentScreenNum), strip->AnchoredPosition().y};
    engine::World& world = GetWorld();
    // The exact comparison ends the loop because the last step assigns the goal itself instead of
    // adding up to it. It also keeps the length above 0 for the division below.
    while (strip->AnchoredPosition() != goal) {
        const glm::vec2 from = strip->AnchoredPosition();
        const glm::vec2 way = goal - from;
        const float length = glm::length(way);
        // At 60 frames a second and a speed of 3000 a step is 50 units: a full page takes 21 steps
        // to 1050, and the 22nd lands on 1080.
        const float step = fSpeed * world.GetTime().Delta();
        strip->SetAnchoredPosition(length <= step ? goal : from + way * (step / length));
        co_await engine::NextFrame();
    }
    // Now that the slide is over, the page left beside the new one is hidden too, and its
    // equipment view is closed if it has one.
    HidePagesBut(currentScreenNum, -1);
}

// Pass -1 as alsoShown to keep a single page. Empty entries in screens are skipped.
void CLobbyScreenController::HidePagesBut(int page, int alsoShown, bool erase) {
    for (int other = 0; other < static_cast<int>(screens.size()); ++other) {
        if (other != page && other != alsoShown && screens[other]) {
            // The equipment page is closed as it goes out of sight (leaving it is having seen what is new),
            // not as the slide away starts, so that it does not empty while it slides out.
            if (screens[other]->ActiveSelf()) {
                // A page without an equipment view yields null, which EquipScrollviewDisabled
                // ignores. The active test above keeps a page that is already hidden from being
                // closed a second time.
                EquipScrollviewDisabled(screens[other]->GetInChildren<equipment::CEquipScrollView>(true), erase);
            }
            screens[other]->SetActive(false);
        }
    }
}

// ---- The pager's drag ----

void CScrollViewController::Describe(engine::Schema<CScrollViewController>& schema) {
    schema.Field("lobbyScreen", &CScrollViewController::lobbyScreen);
    schema.Field("content", &CScrollViewController::content);
    schema.Field("minDistance", &CScrollViewController::minDistance);
}

void CScrollViewController::OnCreate() {
    // A pager assigned beforehand wins; the search among the children is the fallback.
    if (!lobbyScreen) {
        lobbyScreen = GetObject().GetInChildren<CLobbyScreenController>(true);
    }
}

// Speed is tested before distance, so a flick back beats a long drag the other way: on page 1 with
// offset -400 and dx 20 the answer is 0. A slower release needs more than the distance: with 150,
// an offset of -150 stays and -151 turns. On page 0 a move to the right stays at 0; on page 3 a
// move to the left gives 4, which SetScreen takes back to 3.
int CScrollViewController::PageAfterRelease(float dx, float offset, float distance, int current) {
    if (dx > kFlickUnits && current > 0) {
        return current - 1;
    }
    if (dx < -kFlickUnits && current <= kLastPage) {
        return current + 1;
    }
    if (offset < -distance && current <= kLastPage) {
        return current + 1;
    }
    if (offset > distance && current > 0) {
        return current - 1;
    }
    return current;
}

void CScrollViewController::OnBeginDrag(engine::PointerEvent& event) {
    dragging = true;
    if (CLobbyScreenController* pager = lobbyScreen.Get()) {
        pager->StartDrag();
    }
    // Applies the distance already moved since the press at once, without waiting for the next
    // drag event.
    OnDrag(event);
}

void CScrollViewController::OnDrag(engine::PointerEvent& event) {
    if (dragging && content) {
        // The offset is measured from the press point, not added up from event to event, so
        // rounding does not build up.
        SetAnchoredX(*content, CanvasUnits(event, event.screen.x - event.pressScreen.x));
    }
}

void CScrollViewController::OnEndDrag(engine::PointerEvent& event) {
    // An end without a begin on this component must not turn a page.
    if (!dragging) {
        return;
    }
    dragging = false;
    CLobbyScreenController* pager = lobbyScreen.Get();
    // Read before the content goes back to 0 below, since the offset is needed for both the strip
    // and the choice of page.
    const float offset = content ? content->AnchoredPosition().x : 0.0f;
    if (content) {
        SetAnchoredX(*content, 0.0f);
    }
    if (pager == nullptr) {
        return;
    }
    // The strip takes over the finger's offset, so the slide starts where the page was let go.
    if (engine::RectTransform* strip = pager->myTransform.Get()) {
        SetAnchoredX(*strip, strip->AnchoredPosition().x + offset);
    }
    // Converted to canvas units, so the flick threshold does not depend on the window's
    // resolution.
    const float dx = CanvasUnits(event, event.delta.x);
    // Called even when the page stays the same: this call is what slides the strip back to rest
    // after a short drag.
    pager->SetScreen(PageAfterRelease(dx, offset, minDistance, pager->GetCurrentScreenNum()));
}

// ---- A list inside a page ----

void CSubScrollViewController::Describe(engine::Schema<CSubScrollViewController>& schema) {
    schema.Base<engine::ScrollView>();
}

void CSubScrollViewController::OnCreate() {
    ScrollView::OnCreate();
    // A drag that starts more sideways than along the list is the pager's.
    SetHandsOnCrossDrags(true);
}

void CSubScrollViewController::OnBeginDrag(engine::PointerEvent& event) {
    const glm::vec2 moved = event.screen - event.pressScreen;
    // Decided once, from the whole way since the press, and kept until the drag ends. Equal
    // movement on both axes counts as vertical.
    isHorizontal = std::abs(moved.x) > std::abs(moved.y);
    ScrollView::OnBeginDrag(event);
}

void CSubScrollViewController::OnEndDrag(engine::PointerEvent& event) {
    // The base class ends the drag first, while isHorizontal still tells whose drag it was.
    ScrollView::OnEndDrag(event);
    isHorizontal = false;
}

// ---- One tab ----

void CBottomButton::Describe(engine::Schema<CBottomButton>& schema) {
    schema.Field("myButton", &CBottomButton::myButton);
    schema.Field("currentImage", &CBottomButton::currentImage);
    schema.Field("imageList", &CBottomButton::imageList);
    schema.Field("bLocked", &CBottomButton::bLocked);
    schema.Operation("OnClickButton", &CBottomButton::OnClickButton);
}

// The bar calls this from its OnCreate, before it selects the first tab. References that are
// already assigned are kept; missing ones are taken from the tab's own object.
void CBottomButton::Init() {
    engine::Object& object = GetObject();
    if (!myButton) {
        myButton = object.Get<engine::Button>();
    }
    if (!currentImage) {
        currentImage = object.Get<engine::UiImage>();
    }
    currentIndex = E_NONECLICK;
    if (currentImage && !imageList.empty()) {
        currentImage->SetSprite(imageList[0]);
    }
    // A second Init must not add a second handler, or one tap would run OnClickButton twice.
    if (myButton && !initialised) {
        myButton->OnClick().Add([this] { OnClickButton(); }, this);
    }
    initialised = true;
    rect = object.Get<engine::RectTransform>();
    // The bar's backing is the first sibling, so the tab at sibling index 3 gets index 2, the main
    // page.
    myBottomButtonIndex = object.SiblingIndex() - 1;
}

void CBottomButton::OnClickButton() {
    engine::World& world = GetWorld();
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_UI_TOUCH, 1.0f);
    // A locked tab leaves before any state changes, so the tab selected so far stays selected.
    if (bLocked) {
        core::CPopupManager::Instance(world).OpenPopup(core::KDefine::POPUP_PREPARE);
        return;
    }
    // Tapping the selected tab again plays the sound but starts no movement and leaves the other
    // tabs alone.
    if (currentIndex == E_NONECLICK) {
        currentIndex = E_CLICK;
        // Set before Rise starts, because its loop runs only while this flag is true.
        bIsUpper = true;
        StopRoutine(moving);
        moving = StartRoutine(Rise());
        if (engine::Object* parent = GetObject().Parent()) {
            if (auto* bar = parent->Get<CScreenBottomButton>()) {
                bar->ChkButtons(myBottomButtonIndex);
            }
        }
    }
    // With fewer than two sprites the tab keeps its normal look when selected.
    if (currentImage && currentIndex < static_cast<int>(imageList.size())) {
        currentImage->SetSprite(imageList[currentIndex]);
    }
}

void CBottomButton::SetImage(EBtmBtnClk clickState) {
    if (currentImage && clickState < static_cast<int>(imageList.size())) {
        currentImage->SetSprite(imageList[clickState]);
    }
    currentIndex = clickState;
    bIsUpper = clickState == E_CLICK;
    StopRoutine(moving);
    // A tab that is not active in the hierarchy takes the new state and sprite without starting a
    // movement.
    if (GetObject().ActiveInHierarchy()) {
        moving = StartRoutine(bIsUpper ? Rise() : Sink());
    }
}

void CBottomButton::OnDisable() {
    StopRoutine(moving);
}

// Going from -18 to 12 at 250 units a second takes 0.12 seconds, and the min stops the last step
// at exactly 12. For a tab already raised the loop ends at once, so selecting it again does
// nothing visible.
engine::Routine CBottomButton::Rise() {
    engine::World& world = GetWorld();
    while (rect && bIsUpper && rect->AnchoredPosition().y < kRaisedY) {
        const glm::vec2 at = rect->AnchoredPosition();
        rect->SetAnchoredPosition({at.x, std::min(kRaisedY, at.y + kMoveSpeed * world.GetTime().Delta())});
        co_await engine::NextFrame();
    }
}

// The counterpart of Rise: it ends at -18, or as soon as bIsUpper turns true.
engine::Routine CBottomButton::Sink() {
    engine::World& world = GetWorld();
    while (rect && !bIsUpper && rect->AnchoredPosition().y > kLoweredY) {
        const glm::vec2 at = rect->AnchoredPosition();
        rect->SetAnchoredPosition({at.x, std::max(kLoweredY, at.y - kMoveSpeed * world.GetTime().Delta())});
        co_await engine::NextFrame();
    }
}

// ---- The tab bar ----

void CScreenBottomButton::Describe(engine::Schema<CScreenBottomButton>& schema) {
    schema.Field("newEquipIcon", &CScreenBottomButton::newEquipIcon);
    schema.Field("bottomBtns", &CScreenBottomButton::bottomBtns);
    schema.Operation("ChkButtons", &CScreenBottomButton::ChkButtons);
}

void CScreenBottomButton::OnCreate() {
    if (bottomBtns.empty()) {
        for (engine::Object* child : GetObject().Children()) {
            // Children that are not tabs, such as the backing, are left out, so a position in the
            // list matches the page number.
            if (auto* tab = child->Get<CBottomButton>()) {
                bottomBtns.emplace_back(tab);
            }
        }
    }
    // Init comes before the selection below: it resets each tab to unselected and finds the rect
    // that Rise moves.
    for (auto& tab : bottomBtns) {
        if (tab) {
            tab->Init();
        }
    }
    if (bottomBtns.size() > kMainPage && bottomBtns[kMainPage]) {
        bottomBtns[kMainPage]->SetImage(CBottomButton::E_CLICK);
    }
    currentIndex = kMainPage;
    if (newEquipIcon) {
        newEquipIcon->GetObject().SetActive(equipment::CEquipManager::Instance(GetWorld()).bIsNewItem);
    }
}

// The pager calls this on every page change, so a swipe moves the tabs just as a tap does. Missing
// tabs are skipped without shifting the others' indices.
void CScreenBottomButton::SetImage(int index) {
    for (int i = 0; i < static_cast<int>(bottomBtns.size()); ++i) {
        if (bottomBtns[i]) {
            bottomBtns[i]->SetImage(i == index ? CBottomButton::E_CLICK : CBottomButton::E_NONECLICK);
        }
    }
}

void CScreenBottomButton::ChkButtons(int index) {
    currentIndex = index;
    for (int i = 0; i < static_cast<int>(bottomBtns.size()); ++i) {
        // Only tabs that are still selected are lowered, so those already down do not restart
        // their movement. The tapped tab is left out because it has raised itself.
        if (i != index && bottomBtns[i] && bottomBtns[i]->currentIndex == CBottomButton::E_CLICK) {
            bottomBtns[i]->SetImage(CBottomButton::E_NONECLICK);
        }
    }
}

}  // namespace lobby
