/*
 * Drives the quit, prepare and help popups through the input queue and their click handlers, then
 * checks what is open, the time scale and the colours. The quit tests start a game on a chosen
 * platform with a scene manager in the world, which is where a back key press ends up as a popup.
 * The help test wires its objects by hand instead of loading a prefab. Results that depend on an
 * update are read after running frames.
 */
#include <gtest/gtest.h>

#include "../core/core_fixture.h"
#include "core/function.h"
#include "core/kdefine.h"
#include "core/scene_manager.h"
#include "engine/platform/input.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "lobby/small_popups.h"

using core::KDefine;

namespace {

class SmallPopups : public testing_game::CoreFixture {
protected:
    // Must come first in a test. The platform is set before the game starts, and the device is the
    // sole service supplied.
    void Start(services::Platform platform) {
        device.platform = platform;
        services::Services services;
        services.device = &device;
        StartGame(services);
        world.CreateObject("SceneManager").Add<core::CSceneManager>();
    }
    // Sends a full press, down and then up, so that a second call counts as a new press and not as
    // a held key. The frame at the end lets the game react before the caller checks.
    void PressBack() {
        engine::InputEvent event;
        event.type = engine::InputEvent::Type::KeyDown;
        event.key = engine::Key::Escape;
        ui->Push(event);
        event.type = engine::InputEvent::Type::KeyUp;
        ui->Push(event);
        Frames(1);
    }
};

TEST_F(SmallPopups, TheBackKeyOpensAndClosesTheQuitPopupOnAndroid) {
    Start(services::Platform::Android);
    PressBack();
    EXPECT_TRUE(Popups().GetPopupActive(KDefine::POPUP_GAMEQUIT));
    // The time scale is checked one frame after the popup opens, not straight after the key press.
    Frames(1);
    EXPECT_EQ(Scale(), 0.0f) << "play stops while the quit popup is up";
    PressBack();
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_GAMEQUIT));
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(SmallPopups, TheBackKeyDoesNothingElsewhere) {
    Start(services::Platform::Desktop);
    PressBack();
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_GAMEQUIT));
}

TEST_F(SmallPopups, TheQuitPopupsButtonsCancelOrQuit) {
    Start(services::Platform::Android);
    auto* quit = Popups().OpenPopup(KDefine::POPUP_GAMEQUIT)->Get<lobby::CGameQuitPopup>();
    Frames(1);
    quit->OnClickCancelButton();
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_GAMEQUIT));
    EXPECT_EQ(Scale(), 1.0f);
    // The pointer taken before the cancel is used again, so this relies on the popup being hidden
    // and shown again rather than destroyed and rebuilt.
    Popups().OpenPopup(KDefine::POPUP_GAMEQUIT);
    quit->OnClickQuitButton();
    Frames(1);
    EXPECT_TRUE(world.QuitRequested());

    auto* prepare = Popups().OpenPopup(KDefine::POPUP_PREPARE)->Get<lobby::CPreparePopup>();
    prepare->OnClickYesButton();
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_PREPARE));
}

TEST_F(SmallPopups, HelpFadesOutAndIsOpaqueWhenShownAgain) {
    Start(services::Platform::Desktop);
    engine::Object& screen = world.CreateObject("Screen");
    engine::Object& panel = world.CreateObject("Panel", &screen);
    panel.Add<engine::RectTransform>();
    panel.Add<engine::UiImage>();
    engine::Object& box = world.CreateObject("Box", &screen);
    box.Add<engine::RectTransform>();
    auto& boxImage = box.Add<engine::UiImage>();
    engine::Object& text = world.CreateObject("Text", &box);
    text.Add<engine::RectTransform>();
    auto& label = text.Add<engine::Label>();
    // Both start hidden, so the checks after OnClickButton() prove that the click showed them.
    panel.SetActive(false);
    box.SetActive(false);
    // The button stays inactive until its panel and box are assigned, so it never wakes with null
    // pointers.
    engine::Object& button = world.CreateInactive("Help", &screen);
    auto& help = button.Add<lobby::CQnAButton>();
    help.panel = &panel;
    help.textBox = &box;
    button.SetActive(true);

    help.OnClickButton();
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_TRUE(box.ActiveSelf());
    core::Function::StopGame(world);  // The fade counts real time.
    help.OnClickPanel();
    // Six frames land in the middle of the fade: the box is partly transparent but still active.
    // Seven more take it past the end, when both objects are switched off.
    Frames(6);
    EXPECT_LT(boxImage.Alpha(), 1.0f);
    EXPECT_TRUE(box.ActiveSelf());
    Frames(7);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FALSE(box.ActiveSelf());
    help.OnClickButton();
    // The fade left the box and the text inside it transparent. Showing them again must restore
    // the full colour, or the second help would open invisible.
    EXPECT_EQ(boxImage.Color(), glm::vec4(1.0f));
    EXPECT_EQ(label.Color(), glm::vec4(1.0f));
}

}  // namespace
