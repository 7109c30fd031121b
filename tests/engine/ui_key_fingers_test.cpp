/*
 * Plays keyboard keys through the UI input queue and checks the pointer events they turn into on a
 * stick and five buttons. KeyFingers is given its targets by object name, and one journal, shared
 * by the stick's Recorder, the Tappers and the back-key listener, keeps their events in a single
 * order. Keys wait in the queue until the next Frame(), so where the frames fall decides which
 * changes are handled together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/key_fingers.h"
#include "engine/ui/text_field.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

using Journal = std::vector<std::string>;

class KeyFingersTest : public UiFixture {
protected:
    KeyFingersTest() {
        stick = &Box(*canvasObject, "Stick", {.position = {-200, -400}, .size = {300, 300}})
                     .Add<Recorder>(&journal, "stick");
        // Centres fall at x = -300, -150, 0, 150 and 300 on y = 0, so the 100-wide boxes stand 50
        // apart and clear of the stick, whose top edge is at -250.
        for (const char* name : {"Dash", "Attack", "Skill1", "Skill2", "Skill3"}) {
            Object& object = Box(*canvasObject, name, {.position = {0, 0}, .size = {100, 100}});
            object.Add<Tapper>(&journal, name);
            // Side by side above the stick.
            object.Get<RectTransform>()->SetAnchoredPosition({-300.0f + 150.0f * static_cast<float>(count++), 0});
        }
        auto& fingers = world.CreateObject("Keys").Add<KeyFingers>();
        fingers.SetStick("Stick");
        fingers.SetDash("Dash");
        fingers.SetAttack("Attack");
        fingers.SetButtons({"Skill1", "Skill2", "Skill3"});
        ui->BackKey().Add([this] { journal.push_back("back"); });
        Frame();
    }
    Recorder* stick = nullptr;
    int count = 0;
};

TEST_F(KeyFingersTest, DirectionKeysHoldAFingerOnTheStickAndDragIt) {
    Key(engine::Key::D, true);
    Frame();
    Key(engine::Key::W, true);
    Frame();
    Key(engine::Key::D, false);
    Key(engine::Key::W, false);
    Frame();
    // Letting go of D first leaves W: the last step points up.
    EXPECT_EQ(journal, (Journal{"stick.down", "stick.begin", "stick.drag", "stick.drag", "stick.drag", "stick.up",
                                "stick.end"}));
    ASSERT_EQ(stick->events.size(), 7u);
    const glm::vec3 center = stick->GetObject().Get<RectTransform>()->WorldCenter();
    EXPECT_EQ(stick->events[0].world, center) << "the finger goes down on the stick's centre";
    EXPECT_EQ(stick->events[0].pointer, KeyFingers::kStickFinger);
    EXPECT_EQ(stick->events[2].delta, glm::vec2(120, 0)) << "then drags the way of the key";
    // The reach stays 120 on a diagonal, about 84.85 along each axis, rather than 120 along both.
    const float diagonal = 120.0f / std::sqrt(2.0f);
    EXPECT_NEAR(stick->events[3].world.x - center.x, diagonal, 1e-3f);
    EXPECT_NEAR(stick->events[3].world.y - center.y, diagonal, 1e-3f);
    EXPECT_NEAR(stick->events[4].world.x - center.x, 0.0f, 1e-3f);
    EXPECT_NEAR(stick->events[4].world.y - center.y, 120.0f, 1e-3f);
}

TEST_F(KeyFingersTest, KeysPressTheirButtonsForAsLongAsTheyAreHeld) {
    Key(engine::Key::Space, true);
    Key(engine::Key::J, true);
    Frame();
    EXPECT_EQ(journal, (Journal{"Dash.down", "Attack.down"}));
    Key(engine::Key::Space, false);
    Key(engine::Key::J, false);
    // A key pressed and released between two frames still gives a full down, up and click.
    Key(engine::Key::Digit2, true);
    Key(engine::Key::Digit2, false);
    Key(engine::Key::Escape, true);
    Frame();
    EXPECT_EQ(journal, (Journal{"Dash.down", "Attack.down", "Dash.up", "Dash.click", "Attack.up", "Attack.click",
                                "Skill2.down", "Skill2.up", "Skill2.click", "back"}));
}

TEST_F(KeyFingersTest, AKeyAndTheMouseAreTwoFingers) {
    Key(engine::Key::A, true);
    Frame();
    // A is still held during this tap, and the stick's finger stays where it is, so no further
    // drag is written.
    Tap(ScreenAt(*world.FindActive("Skill3")), 0);  // The mouse.
    Key(engine::Key::A, false);
    Frame();
    EXPECT_EQ(journal, (Journal{"stick.down", "stick.begin", "stick.drag", "Skill3.down", "Skill3.up", "Skill3.click",
                                "stick.up", "stick.end"}));
}

TEST_F(KeyFingersTest, KeysTypeIntoATextFieldInsteadOfMovingFingers) {
    Object& object = Box(*canvasObject, "Name", {.position = {0, 400}, .size = {400, 100}});
    auto& field = object.Add<TextField>();
    Frame();
    Tap(ScreenAt(object));
    // The empty journal also shows that the tap opened the field: otherwise D would press the
    // stick and Escape would write "back". D goes up after Escape in the queue, so its release
    // must stay silent even though the editing has ended.
    Key(engine::Key::D, true);
    Key(engine::Key::Escape, true);  // Ends the editing rather than going back.
    Key(engine::Key::D, false);
    Frame();
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(journal, Journal{});
}

}  // namespace
