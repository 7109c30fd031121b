#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

using Journal = std::vector<std::string>;

/// A list 400 x 600 in the middle of the screen, its content 2000 tall: it scrolls 1400.
class ScrollTest : public UiFixture {
protected:
    ScrollTest() {
        viewport = &Box(*canvasObject, "List", {.size = {400, 600}});
        view = &viewport->Add<ScrollView>();
        content = &Element(*viewport, "Content", {{0, 1}, {1, 1}, {0, 0}, {0, 2000}, {0.5f, 1}});
        view->SetContent(content->Get<RectTransform>());
        Frame();
    }
    /// Drags a finger from the list's centre by steps of window pixels (y up), one frame each, and lifts it in
    /// the frame of the last step.
    void Drag(std::vector<glm::vec2> steps) {
        glm::vec2 at = ScreenAt(*viewport);
        Down(1, at);
        Frame();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            at += steps[i];
            Move(1, at);
            if (i + 1 == steps.size()) {
                Up(1, at);
            }
            Frame();
        }
    }
    void Wheel(glm::vec2 screen, float notches) {
        InputEvent event = Pointer(InputEvent::Type::Wheel, 0, screen);
        event.wheel = {0, notches};
        ui->Push(event);
    }
    void Settle(double seconds = 3.0) { Frame(static_cast<int>(seconds * 60)); }

    Object* viewport = nullptr;
    ScrollView* view = nullptr;
    Object* content = nullptr;
};

TEST_F(ScrollTest, ContentPulledPastTheStartStretchesAndSpringsBackOntoIt) {
    EXPECT_FLOAT_EQ(view->Range(), 1400.0f);
    glm::vec2 at = ScreenAt(*viewport);
    Down(1, at);
    Frame();
    Move(1, at + glm::vec2(0, -20));
    Frame();
    Move(1, at + glm::vec2(0, -220));  // 200 down past the threshold's point.
    Frame();
    // Pulled 200 past the start, it shows less: (1 - 1 / (200 x 0.55 / 600 + 1)) x 600.
    EXPECT_NEAR(view->Offset(), -600.0f * (1.0f - 1.0f / (200.0f * 0.55f / 600.0f + 1.0f)), 1e-2f);
    Up(1, at + glm::vec2(0, -220));
    Frame(5);
    EXPECT_LT(view->Offset(), 0.0f);
    Settle();
    EXPECT_EQ(view->Offset(), 0.0f) << "it lands exactly on the start";
    EXPECT_EQ(view->Velocity(), 0.0f);
}

TEST_F(ScrollTest, AFlickGlidesOnSlowingDownAndLandsExactlyOnTheEnd) {
    // A short flick glides on after the finger lifts and comes to rest.
    Drag({{0, 20}, {0, 30}, {0, 30}, {0, 30}});
    const float released = view->Offset();
    EXPECT_GT(released, 90.0f) << "the glide starts in the frame the finger lifts";
    EXPECT_GT(view->Velocity(), 0.0f);
    Frame(10);
    const float gliding = view->Offset();
    EXPECT_GT(gliding, released);
    const float speed = view->Velocity();
    Frame(10);
    EXPECT_LT(view->Velocity(), speed) << "a glide slows down";
    Settle(6);
    EXPECT_EQ(view->Velocity(), 0.0f);
    EXPECT_LT(view->Offset(), view->Range());

    // A hard flick near the end overshoots it, then springs back onto it.
    view->SetOffset(1250.0f);
    Drag({{0, 20}, {0, 60}, {0, 60}, {0, 60}});
    float furthest = view->Offset();
    for (int i = 0; i < 30; ++i) {
        Frame();
        furthest = std::max(furthest, view->Offset());
    }
    EXPECT_GT(furthest, 1400.0f);
    Settle();
    EXPECT_EQ(view->Offset(), 1400.0f);
    EXPECT_EQ(view->NormalizedPosition(), 1.0f);
}

TEST_F(ScrollTest, TheWheelScrollsFromAnywhereOverTheList) {
    Object& row = Box(*content, "Row", {{0, 1}, {1, 1}, {0, 0}, {0, 160}, {0.5f, 1}});
    row.Add<Button>();
    Frame();
    Wheel(ScreenAt(*viewport), -1.0f);  // Towards the user: further down the list.
    Frame();
    EXPECT_FLOAT_EQ(view->Offset(), view->WheelStep());
    Wheel(ScreenAt(row), -2.0f);  // Over a button inside it.
    Frame();
    EXPECT_FLOAT_EQ(view->Offset(), 3 * view->WheelStep());
    Wheel(ScreenAt(*viewport), 10.0f);  // Past the start: it stops there.
    Frame();
    EXPECT_EQ(view->Offset(), 0.0f);
    Wheel(ScreenAt({0, 500}), -1.0f);  // Beside the list.
    Frame();
    EXPECT_EQ(view->Offset(), 0.0f);
}

TEST_F(ScrollTest, CodeSetsThePositionAndHearsItChange) {
    std::vector<float> heard;
    view->OnValueChanged().Add([&](float t) { heard.push_back(t); });
    view->SetNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(view->Offset(), 1400.0f);
    EXPECT_NEAR(content->Get<RectTransform>()->WorldCorners()[3].y, 300.0f + 1400.0f, 1e-3f);
    view->SetNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(view->Offset(), 700.0f);
    view->SetOffset(-50.0f);
    EXPECT_EQ(view->Offset(), 0.0f);
    EXPECT_EQ(heard, (std::vector<float>{1.0f, 0.5f, 0.0f}));
    // Content shorter than the viewport rests at the start.
    content->Get<RectTransform>()->SetSizeDelta({0, 300});
    view->SetNormalizedPosition(1.0f);
    EXPECT_EQ(view->Range(), 0.0f);
    EXPECT_EQ(view->Offset(), 0.0f);
}

/// Draws nothing of its own; writes down the quads a canvas gives it.
struct QuadRecorder : QuadSink {
    void Add(const UiQuad& quad) override { quads.push_back(quad); }
    std::vector<UiQuad> quads;
};

TEST_F(ScrollTest, TheViewportClipsWhatItShows) {
    Box(*content, "Row", {{0, 1}, {1, 1}, {0, 100}, {0, 160}, {0.5f, 1}});   // Sticks out above.
    Box(*content, "Far", {{0, 1}, {1, 1}, {0, -900}, {0, 160}, {0.5f, 1}});  // Wholly below.
    Frame();
    QuadRecorder sink;
    ui->Draw(sink);
    ASSERT_EQ(sink.quads.size(), 2u);  // The list's own image, then the row; the far row is left out.
    EXPECT_FALSE(sink.quads[0].clip.Active());
    EXPECT_EQ(sink.quads[1].clip.bounds, glm::vec4(-200, -300, 200, 300));
}

/// A pager that settles on whole pages: a flick of more than 18 pixels turns a page, a slow drag the
/// nearest page.
class Pager : public ScrollView {
public:
    void OnEndDrag(PointerEvent& event) override {
        ScrollView::OnEndDrag(event);
        int page = static_cast<int>(std::lround(Offset() / 720.0f));
        if (event.delta.x < -18.0f) {
            page = static_cast<int>(std::floor(Offset() / 720.0f)) + 1;
        } else if (event.delta.x > 18.0f) {
            page = static_cast<int>(std::floor(Offset() / 720.0f));
        }
        SetOffset(static_cast<float>(page) * 720.0f);
    }
};

TEST_F(ScrollTest, AListInsideAPagerHandsSidewaysDragsToThePager) {
    viewport->SetActive(false);
    Object& strip = Box(*canvasObject, "Pager", {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
    auto& pager = strip.Add<Pager>();
    pager.SetAxis(ScrollView::Axis::Horizontal);
    Object& pages = Element(strip, "Pages", {{0, 0}, {0, 1}, {0, 0}, {2160, 0}, {0, 0.5f}});
    pages.Add<RowLayout>();
    pager.SetContent(pages.Get<RectTransform>());
    Object& page = Element(pages, "Page0", {.size = {720, 1280}});
    Element(pages, "Page1", {.size = {720, 1280}});
    Element(pages, "Page2", {.size = {720, 1280}});
    Object& list = Box(page, "List", {.size = {600, 1000}});
    auto& listView = list.Add<ScrollView>();
    Object& rows = Element(list, "Rows", {{0, 1}, {1, 1}, {0, 0}, {0, 3000}, {0.5f, 1}});
    listView.SetContent(rows.Get<RectTransform>());
    Object& button = Box(rows, "Button", {{0.5f, 1}, {0.5f, 1}, {0, -300}, {400, 160}});
    button.Add<Button>().OnClick().Add([&] { journal.push_back("click"); });
    Frame();
    ASSERT_EQ(pager.Range(), 1440.0f);

    // Sideways from a button in the list: the pager follows, the list stays, the button does not click.
    const glm::vec2 at = ScreenAt(button);
    Down(1, at);
    Frame();
    Move(1, at + glm::vec2(-20, 3));
    Frame();
    Move(1, at + glm::vec2(-300, 10));
    Frame();
    EXPECT_FLOAT_EQ(pager.Offset(), 280.0f);
    EXPECT_EQ(listView.Offset(), 0.0f);
    Move(1, at + glm::vec2(-350, 10));
    Up(1, at + glm::vec2(-350, 10));
    Frame();
    EXPECT_FLOAT_EQ(pager.Offset(), 720.0f) << "the flick turned the page";
    EXPECT_TRUE(journal.empty());

    // Up and down on the list: it scrolls, and the pager stays.
    pager.SetOffset(0);
    Frame();
    Down(1, at);
    Frame();
    Move(1, at + glm::vec2(3, 20));
    Frame();
    Move(1, at + glm::vec2(10, 220));
    Up(1, at + glm::vec2(10, 220));
    Frame();
    EXPECT_FLOAT_EQ(listView.Offset(), 200.0f);
    EXPECT_EQ(pager.Offset(), 0.0f);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
