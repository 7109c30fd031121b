#pragma once
// The lobby's pages and the pager that slides between them: a strip of full-width pages (0 shop,
// 1 equipment, 2 the main window, 3 skills) 1080 canvas units apart, so that a neighbour never shows at
// rest even in a wide window, with the tab bar along the bottom. A flick or a drag past `minDistance`
// turns the page; a shorter drag slides back. One page is shown at a time; the strip slides at `fSpeed`
// canvas units a second and never crosses more than one page: a far jump is made at once up to the
// neighbour of the page asked for.
//
// The drag moves the strip with the finger; at the release the drag's offset is handed to the strip, which
// slides on from where the finger left it, the page left sliding out beside the new one.

#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/ui/pointer.h"
#include "engine/ui/scroll_view.h"

namespace engine {
class Button;
class RectTransform;
class Sprite;
class UiImage;
}  // namespace engine

namespace equipment {
class CEquipScrollView;
}  // namespace equipment

namespace lobby {

class CScreenBottomButton;

constexpr int kMainPage = 2;
constexpr float kPageSpacing = 1080.0f;

class CLobbyScreenController : public engine::Component {
public:
    static constexpr int SCREEN_COUNT = 5;

    static void Describe(engine::Schema<CLobbyScreenController>& schema);

    /// Shows page num (4 shows 3) and slides the strip there.
    void SetScreen(int num);
    /// Stops the slide where the strip is: a finger has caught it.
    void StartDrag();
    int GetCurrentScreenNum() const { return currentScreenNum; }
    /// Closes an equipment page and gives its views back; nothing for none.
    void EquipScrollviewDisabled(equipment::CEquipScrollView* view, bool erase);
    /// The strip's anchored x at which page p is in view.
    static float PageX(int page) { return kPageSpacing * static_cast<float>(kMainPage - page); }

    engine::Handle<CScreenBottomButton> bottomButton;
    int currentScreenNum = kMainPage;
    float fSpeed = 0.0f;
    std::vector<engine::Handle<engine::Object>> screens;
    bool isActive = false;
    engine::Handle<engine::RectTransform> myTransform;

private:
    void OnCreate() override;
    void OnStart() override;
    engine::Routine HidePagesAfterSignIn();
    engine::Routine MoveScreen();
    /// Hides every page but these; an equipment page among them is closed first (with `erase`, its items lose
    /// their new marks).
    void HidePagesBut(int page, int alsoShown, bool erase = true);
    engine::RoutineId moving;
};

/// The pager's drag handler, on the lobby's horizontal drag area: it decides the page at the release.
class CScrollViewController : public engine::Component, public engine::DragHandler {
public:
    static void Describe(engine::Schema<CScrollViewController>& schema);

    /// The page a release asks for, from the last frame's movement `dx` (right positive), the drag offset
    /// and the page shown; -1 when no page is to change (never: a release always snaps to a page).
    static int PageAfterRelease(float dx, float offset, float minDistance, int current);

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

    engine::Handle<CLobbyScreenController> lobbyScreen;
    /// The drag's offset: its anchored x follows the finger, 0 at rest.
    engine::Handle<engine::RectTransform> content;
    float minDistance = 150.0f;

private:
    void OnCreate() override;
    bool dragging = false;
};

/// A vertical list inside a page: a drag that starts sideways goes to the pager instead.
class CSubScrollViewController : public engine::ScrollView {
public:
    static void Describe(engine::Schema<CSubScrollViewController>& schema);

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

    /// The drag under way belongs to the pager.
    bool isHorizontal = false;

protected:
    void OnCreate() override;
};

/// One tab of the bottom bar: its look (normal or selected), its rise when selected and its sink when not.
class CBottomButton : public engine::Component {
public:
    enum EBtmBtnClk { E_NONECLICK = 0, E_CLICK = 1 };

    static void Describe(engine::Schema<CBottomButton>& schema);

    void Init();
    void OnClickButton();
    void SetImage(EBtmBtnClk clickState);

    engine::Handle<engine::Button> myButton;
    engine::Handle<engine::UiImage> currentImage;
    std::vector<std::shared_ptr<const engine::Sprite>> imageList;
    int currentIndex = E_NONECLICK;
    int myBottomButtonIndex = 0;
    /// The tab leads to a feature that is not open yet: it shows the preparation notice.
    bool bLocked = false;
    engine::Handle<engine::RectTransform> rect;
    bool bIsUpper = false;

    static constexpr float kRaisedY = 12.0f;
    static constexpr float kLoweredY = -18.0f;
    static constexpr float kMoveSpeed = 250.0f;

private:
    void OnDisable() override;
    engine::Routine Rise();
    engine::Routine Sink();
    engine::RoutineId moving;
    bool initialised = false;
};

/// The tab bar. Its first child is the bar's backing; the tabs follow it, in page order.
class CScreenBottomButton : public engine::Component {
public:
    static void Describe(engine::Schema<CScreenBottomButton>& schema);

    /// Selects tab index and deselects the others.
    void SetImage(int index);
    /// A tapped tab: the other selected tabs go down.
    void ChkButtons(int index);

    int currentIndex = kMainPage;
    engine::Handle<engine::UiImage> newEquipIcon;
    std::vector<engine::Handle<CBottomButton>> bottomBtns;

private:
    void OnCreate() override;
};

}  // namespace lobby
