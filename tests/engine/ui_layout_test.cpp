#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/safe_area.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

using LayoutTest = UiFixture;
using Journal = std::vector<std::string>;

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        const char* what;
        Placement placement;
        glm::vec2 localPosition;
        glm::vec2 size;
    };
    // The parent is 400 x 200 with its pivot at its centre.
    const Case cases[] = {
        {"centred point", {{0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {0.5f, 0.5f}}, {10, 20}, {100, 50}},
        {"bottom-left corner", {{0, 0}, {0, 0}, {5, 5}, {50, 50}, {0, 0}}, {-195, -95}, {50, 50}},
        {"top-right, y up", {{1, 1}, {1, 1}, {-10, -10}, {50, 50}, {1, 1}}, {190, 90}, {50, 50}},
        {"stretched, inset", {{0, 0}, {1, 1}, {0, 0}, {-20, -40}, {0.5f, 0.5f}}, {0, 0}, {380, 160}},
        {"top bar", {{0, 1}, {1, 1}, {0, -10}, {0, 30}, {0.5f, 1}}, {0, 90}, {400, 30}},
        {"stretched, pivot at a corner", {{0, 0}, {1, 1}, {3, 4}, {-100, 0}, {0, 0}}, {-197, -96}, {300, 200}},
    };
    Object& parent = Element(*canvasObject, "Parent", {.size = {400, 200}});
    Frame();
    for (const Case& c : cases) {
        Object& child = Element(parent, c.what, c.placement);
        // Setters place the element at once, without waiting for the frame's layout.
        EXPECT_EQ(glm::vec2(child.LocalPosition()), c.localPosition) << c.what;
        EXPECT_EQ(child.Get<RectTransform>()->Size(), c.size) << c.what;
        Frame();
        EXPECT_EQ(glm::vec2(child.LocalPosition()), c.localPosition) << c.what << " after layout";
    }
    // World corners follow the object's own placement on top of the rectangle.
    parent.SetLocalScale({2, 2, 1});
    Object& corner = Element(parent, "Corner", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}});
    const auto corners = corner.Get<RectTransform>()->WorldCorners();
    EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(-400, -200));
    EXPECT_EQ(glm::vec2(corners[2]), glm::vec2(-380, -180));
}

TEST_F(LayoutTest, MovingTheObjectItselfMovesItsAnchoredPosition) {
    // A stick's plate is put under the finger by its world position; layout must not pull it back.
    Object& pad = Element(*canvasObject, "Pad", {{0, 0}, {0, 0}, {200, 300}, {100, 100}});
    Object& knob = Element(pad, "Knob", {.position = {0, 0}, .size = {40, 40}});
    Frame();
    pad.SetPosition({-100, -250, 0});
    Frame();
    EXPECT_EQ(glm::vec2(pad.Position()), glm::vec2(-100, -250));
    EXPECT_EQ(pad.Get<RectTransform>()->AnchoredPosition(), glm::vec2(260, 390)) << "from the bottom-left corner";
    EXPECT_EQ(glm::vec2(knob.Position()), glm::vec2(-100, -250)) << "children come along";
    // Moving the canvas (a camera that follows) changes no anchored position.
    canvasObject->SetPosition({5, 5, 0});
    Frame();
    EXPECT_EQ(pad.Get<RectTransform>()->AnchoredPosition(), glm::vec2(260, 390));
}

TEST_F(LayoutTest, ScreenCanvasKeepsTheReferenceWidth) {
    struct Case {
        glm::vec2 window;
        float scale;
        glm::vec2 size;
    };
    const Case cases[] = {
        {{1080, 1920}, 1.5f, {720, 1280}},             // 9:16
        {{1080, 2520}, 1.5f, {720, 1680}},             // 9:21: taller, never narrower
        {{1920, 1080}, 1920.0f / 720.0f, {720, 405}},  // a wide window unbound: the game widens the reference
    };
    for (const Case& c : cases) {
        ui->SetWindowSize(c.window);
        Frame();
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
        EXPECT_FLOAT_EQ(canvas->Size().x, c.size.x);
        EXPECT_FLOAT_EQ(canvas->Size().y, c.size.y);
    }
    // On the wide window the game asks for 720 x aspect / 0.5625 reference units: 1280 tall again.
    canvas->SetReferenceWidth(720.0f * (1920.0f / 1080.0f) / 0.5625f);
    Frame();
    EXPECT_NEAR(canvas->Size().y, 1280.0f, 1e-3f);
}

TEST_F(LayoutTest, CanvasBoundToACameraCoversItsViewInTheWorld) {
    // A wide window whose camera draws a centred 9:16 column, 13 world units high.
    InstallRenderer({1920, 1080});
    Object& main = world.CreateObject("Main Camera");
    main.SetPosition({3, 4, 0});
    auto& camera = main.Add<Camera>();
    camera.SetFitAspect(kReferenceAspect);
    Object& other = world.CreateObject("Other");
    other.SetPosition({-50, 0, 0});
    other.Add<Camera>().SetDepth(1);
    canvas->SetCamera("Main Camera");
    Object& button = Box(*canvasObject, "Button", {.position = {0, 0}, .size = {200, 200}});
    button.Add<Tapper>(&journal, "button");
    Frame();
    const ScreenRect column = camera.PixelRectangle();
    ASSERT_LT(column.width, 1920);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), static_cast<float>(column.width) / 720.0f);
    EXPECT_NEAR(canvas->Size().y, 1280.0f, 2.0f);
    EXPECT_NEAR(button.Position().x, 3.0f, 1e-4f) << "UI objects stand in the camera's world";
    EXPECT_NEAR(button.Position().y, 4.0f, 1e-4f);
    // The canvas's top edge is the top of the camera's view: 6.5 units above its centre.
    EXPECT_NEAR(canvas->Rect().WorldCorners()[3].y, 4.0f + 6.5f, 1e-4f);

    Tap({960, 540});
    EXPECT_EQ(journal, (Journal{"button.down", "button.up", "button.click"}));
    journal.clear();
    Tap({100, 540});  // On the black bar beside the column.
    EXPECT_TRUE(journal.empty());

    // A popup canvas that outlives its scene is bound to the next scene's camera.
    canvas->SetCamera("Other");
    Frame();
    EXPECT_NEAR(button.Position().x, -50.0f, 1e-4f);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1920.0f / 720.0f);
}

TEST_F(LayoutTest, SafeAreaKeepsClearOfNotchesAndBars) {
    ui->SetWindowSize({1080, 2340});
    ui->SetSafeInsets({0, 90, 0, 60});  // left, top, right, bottom
    Object& safe = Element(*canvasObject, "Safe");
    safe.Add<SafeArea>();
    Object& topBar = Element(safe, "TopBar", {{0, 1}, {1, 1}, {0, 0}, {0, 100}, {0.5f, 1}});
    Frame();
    const float scale = canvas->ScaleFactor();
    const auto corners = topBar.Get<RectTransform>()->WorldCorners();
    EXPECT_NEAR(corners[3].y, canvas->Size().y / 2 - 90 / scale, 1e-3f) << "the bar starts below the notch";
    EXPECT_NEAR(safe.Get<RectTransform>()->Size().y, (2340 - 150) / scale, 1e-3f);
    EXPECT_NEAR(safe.Get<RectTransform>()->Size().x, 720.0f, 1e-3f);
}

// Layout groups.

TEST_F(LayoutTest, ColumnOfRowsWithNegativeSpacingSkipsInactiveRowsAndIgnoresScale) {
    Object& list = Element(*canvasObject, "List", {{0.5f, 1}, {0.5f, 1}, {0, 0}, {600, 0}, {0.5f, 1}});
    auto& column = list.Add<ColumnLayout>();
    column.SetSpacing(-8);
    column.SetFitContent(true);
    column.SetStretchAcross(true);
    std::vector<Object*> rows;
    for (int i = 0; i < 5; ++i) {
        rows.push_back(&Element(list, "Row" + std::to_string(i), {.size = {100, 160}}));
    }
    rows[1]->SetActive(false);
    rows[3]->SetLocalScale({2, 2, 1});  // A row popping in keeps its place and moves no other.
    Frame();
    // Four rows shown: 4 x 160 - 3 x 8.
    EXPECT_FLOAT_EQ(list.Get<RectTransform>()->Size().y, 4 * 160 - 3 * 8);
    const float tops[] = {0, 0, -152, -304, -456};
    for (int i : {0, 2, 3, 4}) {
        const auto* rect = rows[static_cast<std::size_t>(i)]->Get<RectTransform>();
        // Top edge in the list's space (the list's pivot is its top centre).
        const float top = rows[static_cast<std::size_t>(i)]->LocalPosition().y + rect->Rect().max.y;
        EXPECT_FLOAT_EQ(top, tops[i]) << "row " << i;
        EXPECT_FLOAT_EQ(rect->Size().x, 600.0f) << "rows stretch across the list";
    }
    EXPECT_EQ(column.Spacing(), -8);
    rows[1]->SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(list.Get<RectTransform>()->Size().y, 5 * 160 - 4 * 8);
}

TEST_F(LayoutTest, OverFullRowSqueezesItsChildrenUntilThereIsRoom) {
    Object& bar = Element(*canvasObject, "Bar", {.size = {300, 100}});
    auto& row = bar.Add<RowLayout>();
    row.SetSpacing(10);
    row.SetAlignment(Alignment::MiddleLeft);
    std::vector<Object*> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(&Element(bar, "Item" + std::to_string(i), {.size = {100, 80}}));
    }
    Frame();
    // 400 wide with 30 of gaps in 300: each gives up the same share, 270 / 400.
    for (int i = 0; i < 4; ++i) {
        const auto* rect = items[static_cast<std::size_t>(i)]->Get<RectTransform>();
        EXPECT_FLOAT_EQ(rect->Size().x, 67.5f);
        EXPECT_FLOAT_EQ(rect->SizeDelta().x, 100.0f) << "its own size is kept";
        const float left = items[static_cast<std::size_t>(i)]->LocalPosition().x + rect->Rect().min.x;
        EXPECT_FLOAT_EQ(left, -150.0f + static_cast<float>(i) * 77.5f);
        EXPECT_FLOAT_EQ(items[static_cast<std::size_t>(i)]->LocalPosition().y, 0.0f) << "centred across";
    }
    bar.Get<RectTransform>()->SetSizeDelta({600, 100});
    Frame();
    EXPECT_FLOAT_EQ(items[0]->Get<RectTransform>()->Size().x, 100.0f) << "with room again, the own size is back";
    // Leaving the group gives the element its own size back.
    items[3]->SetParent(canvasObject, false);
    Frame();
    EXPECT_FLOAT_EQ(items[3]->Get<RectTransform>()->Size().x, 100.0f);
}

TEST_F(LayoutTest, GridFillsRowsOfCellsWithinItsPadding) {
    Object& panel = Element(*canvasObject, "Panel", {.size = {335, 400}, .pivot = {0, 1}});
    auto& grid = panel.Add<GridLayout>();
    grid.SetCellSize({100, 120});
    grid.SetSpacing({10, -5});
    grid.SetPadding({5, 5, 7, 0});
    grid.SetFitContent(true);
    std::vector<Object*> cells;
    for (int i = 0; i < 7; ++i) {
        cells.push_back(&Element(panel, "Cell" + std::to_string(i), {.size = {30, 30}}));
    }
    Frame();
    EXPECT_EQ(grid.ColumnCount(), 3) << "(325 + 10) / 110 columns fit";
    EXPECT_EQ(grid.CellSize(), glm::vec2(100, 120));
    EXPECT_FLOAT_EQ(panel.Get<RectTransform>()->Size().y, 7 + 3 * 120 - 2 * 5);
    for (int i = 0; i < 7; ++i) {
        const auto* rect = cells[static_cast<std::size_t>(i)]->Get<RectTransform>();
        const glm::vec2 topLeft = glm::vec2(cells[static_cast<std::size_t>(i)]->LocalPosition()) +
                                  glm::vec2(rect->Rect().min.x, rect->Rect().max.y);
        EXPECT_EQ(topLeft, glm::vec2(5 + (i % 3) * 110, -7 - (i / 3) * 115)) << "cell " << i;
        EXPECT_EQ(rect->Size(), glm::vec2(100, 120));
    }
}

// Fills a list from its frame hook, as a screen does when it opens.
class ListFiller : public Component {
public:
    std::function<void()> fill;

private:
    void OnFrame() override {
        if (fill) {
            fill();
            fill = nullptr;
        }
    }
};

TEST_F(LayoutTest, ChildrenMadeInAFrameStandInPlaceWhenThatFrameIsShown) {
    Object& list = Element(*canvasObject, "List", {{0.5f, 1}, {0.5f, 1}, {0, -100}, {400, 0}, {0.5f, 1}});
    auto& column = list.Add<ColumnLayout>();
    column.SetFitContent(true);
    Frame();
    std::vector<Object*> rows;
    auto& filler = list.Add<ListFiller>();
    filler.fill = [&] {
        for (int i = 0; i < 3; ++i) {
            rows.push_back(&Element(list, "Row" + std::to_string(i), {.size = {400, 50}}));
        }
    };
    Frame();
    // The frame that made them laid them out before it would draw.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FLOAT_EQ(rows[2]->Position().y, 640.0f - 100.0f - 2 * 50 - 25);

    // Code that needs the positions at once forces the layout.
    Object& late = Element(list, "Late", {.size = {400, 50}});
    late.Get<RectTransform>()->ForceLayout();
    EXPECT_FLOAT_EQ(late.Position().y, 640.0f - 100.0f - 3 * 50 - 25);
    EXPECT_FLOAT_EQ(list.Get<RectTransform>()->Size().y, 200.0f);
}

}  // namespace
