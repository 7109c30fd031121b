/*
 * Pushes finger presses, moves and releases into the UI system's queue and checks which elements
 * hear of them, and in what order. Each test builds boxes whose handlers write to one journal,
 * runs a frame, then plays touches and compares the journal. Moves queued between two frames reach
 * a handler as one step, so a test that wants separate drags runs a frame after each move. Window
 * pixels equal canvas units here, because the window is as wide as the canvas's 720 reference.
 */
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

using PointerTest = UiFixture;
using Journal = std::vector<std::string>;

TEST_F(PointerTest, LaterSiblingsTakeTouchesFirstAndAlphaZeroStillBlocks) {
    Object& bottom = Box(*canvasObject, "Bottom", {.size = {300, 300}});
    bottom.Add<Tapper>(&journal, "bottom");
    Object& middle = Box(*canvasObject, "Middle", {.size = {300, 300}});
    middle.Add<Tapper>(&journal, "middle");
    middle.Get<UiImage>()->SetAlpha(0.0f);
    Object& top = Box(*canvasObject, "Top", {.size = {300, 300}});
    top.Add<Tapper>(&journal, "top");
    top.Get<UiImage>()->SetTakesTouches(false);
    Frame();

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    // The steps build on each other, so their order matters. The third enables the middle image
    // again before hiding its object, so that only the hiding can explain the result. The last
    // shows the middle box again and moves the bottom one to index 2, the last of the three
    // siblings, so it wins by order alone.
    const Step steps[] = {
        {"an invisible image above takes the touch; one that takes none lets it through", [] {}, "middle.click"},
        {"a disabled image is not touched", [&] { middle.Get<UiImage>()->SetEnabled(false); }, "bottom.click"},
        {"nor is a hidden one", [&] { middle.Get<UiImage>()->SetEnabled(true), middle.SetActive(false); },
         "bottom.click"},
        {"moving to the front wins the touch", [&] { middle.SetActive(true), bottom.SetSiblingIndex(2); },
         "bottom.click"},
    };
    for (const Step& step : steps) {
        step.change();
        journal.clear();
        Tap(ScreenAt({0, 0}));
        ASSERT_FALSE(journal.empty()) << step.what;
        EXPECT_EQ(journal.back(), step.expected) << step.what;
    }
    journal.clear();
    // The boxes reach 150 from the centre, so a touch at 200 misses all three.
    Tap(ScreenAt({200, 0}));  // Beside them all.
    EXPECT_TRUE(journal.empty());
}

TEST_F(PointerTest, HigherCanvasesTakeTouchesFirstWhateverTheirAge) {
    Object& front = world.CreateObject("Front");
    front.Add<Canvas>().SetSortingOrder(10);
    Box(front, "Popup", {.size = {200, 200}}).Add<Tapper>(&journal, "popup");
    Box(*canvasObject, "Screen", {.size = {600, 600}}).Add<Tapper>(&journal, "screen");
    Frame();
    // The popup reaches 100 from the centre and the screen box 300. The first tap lies over both
    // and must go to the canvas with order 10; the second, at 250, lies over the screen box alone.
    Tap(ScreenAt({0, 0}));
    Tap(ScreenAt({250, 0}));
    EXPECT_EQ(journal, (Journal{"popup.down", "popup.up", "popup.click", "screen.down", "screen.up", "screen.click"}));
}

TEST_F(PointerTest, TwoFingersEachStayWithWhatTheyPressed) {
    Object& stick = Box(*canvasObject, "Stick", {.position = {-200, -400}, .size = {300, 300}});
    auto& pad = stick.Add<Recorder>(&journal, "stick");
    Object& button = Box(*canvasObject, "Button", {.position = {200, -400}, .size = {160, 160}});
    button.Add<Tapper>(&journal, "button");
    Frame();
    const glm::vec2 stickAt = ScreenAt(stick);
    const glm::vec2 buttonAt = ScreenAt(button);

    Down(1, stickAt);
    Frame();
    Move(1, stickAt + glm::vec2(60, 0));
    Down(2, buttonAt);
    Frame();
    Move(1, stickAt + glm::vec2(90, 30));
    Up(2, buttonAt);
    Frame();
    // The stick's finger wanders over the button: it still drags the stick.
    Move(1, buttonAt);
    Frame();
    // The finger lifts over the button, which still gets neither up nor click. The stick gets its
    // up and end but no click, since the press became a drag.
    Up(1, buttonAt);
    Frame();
    // Presses and releases go in the order they came; each frame's moves follow as one step a pointer.
    EXPECT_EQ(journal, (Journal{"stick.down", "button.down", "stick.begin", "stick.drag", "button.up", "button.click",
                                "stick.drag", "stick.drag", "stick.up", "stick.end"}));
    for (const PointerEvent& e : pad.events) {
        EXPECT_EQ(e.pointer, 1);
    }
    // The stick's own events are down, begin, three drags, up and end, so index 2 is the first
    // drag. A delta is one frame's step and not the way from the press: (90, 30) - (60, 0) gives
    // the (30, 30) of the next one.
    EXPECT_EQ(pad.events[2].delta, glm::vec2(60, 0)) << "window pixels, y up";
    EXPECT_EQ(pad.events[3].delta, glm::vec2(30, 30));
    EXPECT_FALSE(ui->IsPointerDown(1));
}

TEST_F(PointerTest, APressThatTravelsDragsTheNearestDragHandlerAndNeverClicks) {
    Object& list = Box(*canvasObject, "List", {.size = {600, 800}});
    auto& listEvents = list.Add<Recorder>(&journal, "list");
    // The row has no handlers and no image, so the search for a drag handler has to climb from the
    // button past it to the list.
    Object& row = Element(list, "Row", {.size = {600, 200}});
    Object& button = Box(row, "Button", {.size = {200, 100}});
    button.Add<Tapper>(&journal, "button");
    Frame();
    const glm::vec2 at = ScreenAt(button);

    // A wobble under the threshold is still a tap.
    Down(1, at);
    Frame();
    Move(1, at + glm::vec2(0, 5));
    Frame();
    Up(1, at + glm::vec2(0, 5));
    Frame();
    EXPECT_EQ(journal, (Journal{"button.down", "button.up", "button.click"}));

    journal.clear();
    Down(1, at);
    Frame();
    Move(1, at + glm::vec2(0, 40));
    Frame();
    Move(1, at + glm::vec2(0, 70));
    Frame();
    Up(1, at + glm::vec2(0, 70));
    Frame();
    // The button lets go as soon as the drag starts, so its pressed look ends.
    EXPECT_EQ(journal, (Journal{"button.down", "list.begin", "button.up", "list.drag", "list.drag", "list.end"}));
    // The step is 70 - 40 = 30, made in the frame before the release; lifting at the same spot
    // does not reset it. The list has no up in the journal because the press belonged to the
    // button.
    EXPECT_EQ(listEvents.events.back().delta, glm::vec2(0, 30)) << "the end carries the last frame's movement";

    // A finger that rests a frame before lifting ends with the movement of that frame: none.
    journal.clear();
    Down(1, at);
    Frame();
    Move(1, at + glm::vec2(0, 40));
    Frame();
    // Two frames without a move follow the 40-pixel step, so its movement is forgotten by the time
    // the finger lifts.
    Frame();
    Frame();
    Up(1, at + glm::vec2(0, 40));
    Frame();
    EXPECT_EQ(listEvents.events.back().delta, glm::vec2(0, 0));
}

TEST_F(PointerTest, APointerTheWindowLostEndsItsPressAndDragButClicksNothing) {
    Object& list = Box(*canvasObject, "List", {.size = {600, 800}});
    list.Add<Recorder>(&journal, "list");
    Object& button = Box(list, "Button", {.size = {200, 100}});
    button.Add<Tapper>(&journal, "button");
    Frame();
    InputEvent lost = Pointer(InputEvent::Type::PointerUp, 1, ScreenAt(button));
    lost.cancelled = true;
    Down(1, ScreenAt(button));
    // Press and release share a frame and a position, which would be a click if the release were
    // not marked cancelled.
    ui->Push(lost);
    Frame();
    // At 300 below the centre the finger is inside the list, which reaches 400, and outside the
    // button, which reaches 50. The list therefore takes both the press and the drag.
    const glm::vec2 below = ScreenAt(list) + glm::vec2(0, -300);  // On the list, clear of the button.
    Down(1, below);
    Frame();
    Move(1, below + glm::vec2(0, 60));
    Frame();
    lost.position = below + glm::vec2(0, 60);
    ui->Push(lost);
    Frame();
    EXPECT_EQ(journal,
              (Journal{"button.down", "button.up", "list.down", "list.begin", "list.drag", "list.up", "list.end"}));
}

TEST_F(PointerTest, ADragHandlerCanHandTheDragOnToItsParent) {
    Object& pager = Box(*canvasObject, "Pager", {.size = {720, 1280}});
    pager.Add<Recorder>(&journal, "pager");
    Object& list = Box(pager, "List", {.size = {600, 800}});
    // With this flag the Recorder notes its own begin and then calls HandOn(), so "list.begin"
    // comes before "pager.begin". From then on the pager gets the drags and the end, and the list
    // hears no end.
    list.Add<Recorder>(&journal, "list").handOn = true;
    Frame();
    const glm::vec2 at = ScreenAt(list);
    Down(1, at);
    Frame();
    Move(1, at + glm::vec2(50, 0));
    Frame();
    Up(1, at + glm::vec2(50, 0));
    Frame();
    EXPECT_EQ(journal, (Journal{"list.down", "list.begin", "pager.begin", "list.up", "pager.drag", "pager.end"}))
        << "the list hands its drag on, and lets go of its press";
}

TEST_F(PointerTest, ClipRectanglesHideTouchesOutsideTheViewport) {
    Object& back = Box(*canvasObject, "Back", {.size = {720, 1280}});
    back.Add<Tapper>(&journal, "back");
    Object& viewport = Element(*canvasObject, "Viewport", {.size = {400, 400}});
    viewport.Add<RectClip>();
    Object& row = Box(viewport, "Row", {.position = {0, 200}, .size = {400, 200}});  // Half sticks out above.
    row.Add<Tapper>(&journal, "row");
    Frame();
    // The viewport spans y from -200 to 200 and the row from 100 to 300. A tap at 150 is inside
    // both and reaches the row; one at 250 is on the row but outside the clip, so it falls through
    // to the box behind.
    Tap(ScreenAt({0, 150}));
    Tap(ScreenAt({0, 250}));
    EXPECT_EQ(journal, (Journal{"row.down", "row.up", "row.click", "back.down", "back.up", "back.click"}));
}

TEST_F(PointerTest, HandlersMayDestroyWhatTheyTouch) {
    Object& button = Box(*canvasObject, "Button", {.size = {200, 200}});
    button.Add<Tapper>(&journal, "button");
    Frame();
    struct Destroyer : Component, PointerDownHandler {
        void OnPointerDown(PointerEvent&) override { GetObject().Destroy(); }
    };
    // Both components sit on one object and both handle the press, so the Tapper's down is written
    // although the Destroyer destroys the object during the same event. Tap() has already queued
    // the release, which then finds its target destroyed and must write nothing.
    button.Add<Destroyer>();
    Tap(ScreenAt(button));
    EXPECT_EQ(journal, (Journal{"button.down"})) << "nothing reaches a destroyed element";
    // One more tick runs after the destruction, to show that the system carries on once its
    // pressed element is destroyed.
    Frame();
}

}  // namespace
