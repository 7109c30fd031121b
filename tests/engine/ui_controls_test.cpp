/*
 * Drives buttons, toggles and sliders by touch and by code, and compares what they report with
 * what was expected. Reports arrive by two routes: bindings call operations on CCounter, which
 * writes them to its own log, while listeners write to the fixture's journal or a local vector.
 * Most steps follow one pattern: build the controls, run Frame() so that they are laid out, act,
 * then compare the whole record, so an extra or missing event fails as surely as a wrong one.
 * Records are cleared between steps to keep earlier events out of the next comparison.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

using Journal = std::vector<std::string>;

/// What content binds controls to.
class CCounter : public Component {
public:
    static void Describe(Schema<CCounter>& schema) {
        schema.Operation("Hit", &CCounter::Hit);
        schema.Operation("Add", &CCounter::Add);
        schema.Operation("SetFlag", &CCounter::SetFlag);
        schema.Operation("SetLevel", &CCounter::SetLevel);
    }
    void Hit() { log.push_back("hit"); }
    void Add(int amount) { log.push_back("add " + std::to_string(amount)); }
    void SetFlag(bool flag) { log.push_back(flag ? "flag on" : "flag off"); }
    // Written in hundredths as a whole number to keep the text short and exact: 2.5 becomes "level
    // 250".
    void SetLevel(float level) { log.push_back("level " + std::to_string(static_cast<int>(level * 100))); }
    std::vector<std::string> log;
};

class ControlsTest : public UiFixture {
protected:
    // The type is registered under the same name that Bind() puts into its bindings. The counter
    // sits on an object of its own, apart from the controls, so bindings have to reach across
    // objects.
    ControlsTest() {
        registry.Register<CCounter>("CCounter");
        counter = &world.CreateObject("Counter").Add<CCounter>();
    }
    // Leaving out the argument makes a binding that names none, so the control hands over its own
    // value where it has one; Bind("Add", 3) fixes the argument at 3 instead.
    OperationBinding Bind(const char* operation, OperationArgument argument = {}) {
        return {&counter->GetObject(), "CCounter", operation, std::move(argument)};
    }
    CCounter* counter = nullptr;
};

TEST_F(ControlsTest, ButtonsCallBindingsThenListenersAndTellInteractableFromEnabled) {
    Object& panel = Box(*canvasObject, "Panel", {.size = {600, 600}});
    // Lies behind the button and writes down the touches that reach it, which shows whether the
    // button took a tap or let it through.
    panel.Add<Tapper>(&journal, "panel");
    Object& object = Box(panel, "Button", {.size = {200, 100}});
    auto& button = object.Add<Button>();
    button.Bindings().push_back(Bind("Hit"));
    button.Bindings().push_back(Bind("Add", 3));
    button.OnClick().Add([&] { journal.push_back("listener"); });
    {
        Object& screen = world.CreateObject("Screen");
        // The second argument ties the listener to the screen. Once the screen is destroyed the
        // listener must stay silent, so "dead screen" appears in none of the expected journals.
        button.OnClick().Add([&] { journal.push_back("dead screen"); }, &screen);
        screen.Destroy();
    }
    Frame();
    const glm::vec2 at = ScreenAt(object);

    struct Case {
        const char* what;
        bool interactable;
        bool enabled;
        Journal heard;
        std::vector<std::string> calls;
        bool dimmed;
    };
    // Not interactable and disabled differ in two ways: the first still swallows the touch and is
    // tinted, while the second lets the touch through to the panel and keeps the plain tint.
    const Case cases[] = {
        {"a live button clicks", true, true, {"listener"}, {"hit", "add 3"}, false},
        {"one not interactable blocks the touch and looks dimmed", false, true, {}, {}, true},
        {"a disabled one is no button: the touch goes to the panel",
         true,
         false,
         {"panel.down", "panel.up", "panel.click"},
         {},
         false},
    };
    for (const Case& c : cases) {
        journal.clear();
        counter->log.clear();
        // Both flags are set in every round, so no case depends on what the previous one left
        // behind.
        button.SetInteractable(c.interactable);
        button.SetEnabled(c.enabled);
        Tap(at);
        EXPECT_EQ(journal, c.heard) << c.what;
        EXPECT_EQ(counter->log, c.calls) << c.what;
        EXPECT_EQ(button.LookTint() != glm::vec4(1.0f), c.dimmed) << c.what;
    }
    // Enabled again first, so that only the interactable flag can be what stops Press().
    button.SetEnabled(true);
    button.SetInteractable(false);
    counter->log.clear();
    button.Press();
    EXPECT_TRUE(counter->log.empty()) << "code cannot click a button that is not interactable either";
}

TEST_F(ControlsTest, APressedButtonSinksItsFaceOntoItsLip) {
    Object& object = Box(*canvasObject, "Button", {.size = {200, 100}});
    auto& button = object.Add<Button>();
    Object& face = Box(object, "Face", {.position = {0, 8}, .size = {200, 92}});
    button.SetFace(face.Get<RectTransform>());
    Frame();
    // Read after Frame(), once layout has placed the face; the pressed and released positions are
    // both measured against it.
    const float rest = face.LocalPosition().y;
    Down(1, ScreenAt(object));
    Frame();
    EXPECT_TRUE(button.IsPressed());
    // Sinking shifts only the local position. The anchored position stays at (0, 8), so the
    // release has an unchanged place to return the face to.
    EXPECT_FLOAT_EQ(face.LocalPosition().y, rest - button.SinkDepth());
    EXPECT_EQ(face.Get<RectTransform>()->AnchoredPosition(), glm::vec2(0, 8)) << "code's position is untouched";
    EXPECT_NE(button.LookTint(), glm::vec4(1.0f));
    Up(1, ScreenAt(object));
    Frame();
    EXPECT_FLOAT_EQ(face.LocalPosition().y, rest);
    EXPECT_EQ(button.LookTint(), glm::vec4(1.0f));
}

TEST_F(ControlsTest, TogglesFireWhenSetByCodeOrByTapAndGroupsKeepOneOn) {
    auto& group = world.CreateObject("Tabs").Add<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<UiImage*> marks;
    for (int i = 0; i < 3; ++i) {
        Object& object = Box(*canvasObject, "Tab" + std::to_string(i), {.position = {-200.0f + 200.0f * i, 0}});
        auto& toggle = object.Add<Toggle>();
        Object& mark = Box(object, "Mark");
        toggle.SetCheckmark(mark.Get<UiImage>());
        toggle.SetGroup(&group);
        // The journal is a fixture member, so it is captured by a reference of its own rather than
        // through this. The index is captured by value because the loop variable is gone by the
        // time the listener runs.
        toggle.OnValueChanged().Add(
            [&journal = journal, i](bool on) { journal.push_back("tab" + std::to_string(i) + (on ? " on" : " off")); });
        tabs.push_back(&toggle);
        marks.push_back(mark.Get<UiImage>());
    }
    Frame();

    tabs[0]->SetIsOn(true);
    EXPECT_EQ(journal, (Journal{"tab0 on"}));
    EXPECT_TRUE(marks[0]->Enabled());
    journal.clear();
    Tap(ScreenAt(tabs[2]->GetObject()));
    // The order matters: the tab that loses its place reports off before the new one reports on.
    EXPECT_EQ(journal, (Journal{"tab0 off", "tab2 on"}));
    EXPECT_EQ(group.ActiveToggle(), tabs[2]);
    EXPECT_FALSE(marks[0]->Enabled());
    journal.clear();
    // Neither a tap nor code can switch off the only tab that is on while the group forbids it,
    // and the refused attempts raise no event. The same tap works once SetAllowSwitchOff(true) is
    // called.
    Tap(ScreenAt(tabs[2]->GetObject()));
    tabs[2]->SetIsOn(false);
    EXPECT_TRUE(journal.empty()) << "the last one on stays on";
    EXPECT_TRUE(tabs[2]->IsOn());
    group.SetAllowSwitchOff(true);
    Tap(ScreenAt(tabs[2]->GetObject()));
    EXPECT_EQ(journal, (Journal{"tab2 off"}));
    journal.clear();
    tabs[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(journal.empty());

    // A bound operation that names no argument gets the state; one that names one gets that.
    Object& check = Box(*canvasObject, "Check", {.position = {0, 300}});
    // Belongs to no group, so it can be switched off without permission.
    auto& toggle = check.Add<Toggle>();
    Frame();
    toggle.Bindings().push_back(Bind("SetFlag"));
    toggle.Bindings().push_back(Bind("Add", 7));
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    // Both bindings run on each change, in the order they were added: the first follows the state,
    // the second gets 7 whether the toggle goes on or off.
    EXPECT_EQ(counter->log, (std::vector<std::string>{"flag on", "add 7", "flag off", "add 7"}));
}

TEST_F(ControlsTest, SlidersFireWhenSetByCodeOrDraggedAndShowTheValue) {
    Object& object = Box(*canvasObject, "Volume", {.size = {400, 40}});
    auto& slider = object.Add<Slider>();
    // Anchored from corner to corner with no extra size, so its extent comes from the anchors
    // alone, which the slider moves to show its value.
    Object& fill = Box(object, "Fill", {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
    slider.SetFill(fill.Get<RectTransform>());
    slider.SetRange(0, 10);
    std::vector<float> heard;
    slider.OnValueChanged().Add([&](float value) { heard.push_back(value); });
    slider.Bindings().push_back(Bind("SetLevel"));
    Frame();

    slider.SetValue(2.5f);
    slider.SetValue(2.5f);  // No change: no event.
    // Beyond the range of 0 to 10, so it is held at 10, and listeners hear 10 rather than 42.
    slider.SetValue(42.0f);
    slider.SetValueWithoutNotify(1.0f);
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 10.0f}));
    EXPECT_EQ(counter->log, (std::vector<std::string>{"level 250", "level 1000"}));
    // The silent change to 1 still moves the fill: 1 of 10 puts the anchor at 0.1, and 0.1 of the
    // 400 units is 40.
    EXPECT_FLOAT_EQ(fill.Get<RectTransform>()->AnchorMax().x, 0.1f);
    EXPECT_FLOAT_EQ(fill.Get<RectTransform>()->Size().x, 40.0f);

    // Pressing at three quarters sets three quarters; dragging follows at once, with no threshold.
    heard.clear();
    const glm::vec2 at = ScreenAt(object);
    // Offsets are from the middle of a slider 400 wide: +100 is 300 of 400, or 7.5, and -100 is
    // 100 of 400, or 2.5. The 3 units of vertical drift below change nothing.
    Down(1, at + glm::vec2(100, 0));
    Frame();
    Move(1, at + glm::vec2(-100, 3));
    Frame();
    Move(1, at + glm::vec2(-400, 3));  // Past the end.
    // Released with no Frame() after the last move, and that move must still count: the final
    // value heard is 0.
    Up(1, at + glm::vec2(-400, 3));
    Frame();
    EXPECT_EQ(heard, (std::vector<float>{7.5f, 2.5f, 0.0f}));

    slider.SetWholeNumbers(true);
    slider.SetValue(3.4f);
    EXPECT_EQ(slider.Value(), 3.0f);
    slider.SetDirection(Slider::Direction::RightToLeft);
    // Filling from the right moves the left anchor instead: a value of 3 in 10 leaves it at 1 -
    // 0.3 = 0.7.
    EXPECT_FLOAT_EQ(fill.Get<RectTransform>()->AnchorMin().x, 0.7f);
}

}  // namespace
