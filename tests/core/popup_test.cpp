/*
 * Drives the popup manager, the fades, delayed calls and touch input in a windowless world,
 * stepping frames of 1/60 s. Popups are made once per path under a safe area and reordered when
 * shown again. Pausing popups are counted in stopQueue, and the manager's frame step sets the time
 * scale to 0 while any are open. Network checks and fades run on real time and go on during a
 * pause, whereas late calls wait for game time.
 */
#include <gtest/gtest.h>

#include "core/fade_in_out.h"
#include "core/function.h"
#include "core/kdefine.h"
#include "core_fixture.h"
#include "engine/log.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

using core::KDefine;

namespace {

class PopupLayer : public testing_game::CoreFixture {
protected:
    void SetUp() override {
        services::Services services;
        // The game gets a pointer to the fixture's device, so a test can change device.reachable
        // later and the next network check sees it. It has to be set before StartGame takes the
        // services.
        services.device = &device;
        StartGame(services);
        Popups();  // Made by the bootstrap in the game: its network clock starts now.
    }
};

TEST_F(PopupLayer, APathIsMadeOnceShownInFrontAndAMissingOneIsAnError) {
    engine::Object* quit = Popups().OpenPopup(KDefine::POPUP_GAMEQUIT);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->Name(), "GameQuitPopup");
    EXPECT_EQ(quit->Parent(), Popups().SafeAreaObject());
    EXPECT_EQ(Popups().SafeAreaObject()->Name(), "SafeArea");
    EXPECT_EQ(Popups().Canvas()->Parent(), &Popups().GetObject());

    // Made but not shown, and left behind the quit popup.
    engine::Object* prepare = Popups().GetPopup(KDefine::POPUP_PREPARE);
    ASSERT_NE(prepare, nullptr);
    EXPECT_FALSE(prepare->ActiveSelf());
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_PREPARE));
    EXPECT_EQ(Popups().OpenPopup(KDefine::POPUP_PREPARE), prepare);
    // Later siblings are drawn in front. With two popups in the safe area, index 1 is the front
    // one, and reopening a popup moves it there.
    EXPECT_EQ(prepare->SiblingIndex(), 1);
    // Asked again, the first is brought to the front; no second copy.
    EXPECT_EQ(Popups().OpenPopup(KDefine::POPUP_GAMEQUIT), quit);
    EXPECT_EQ(quit->SiblingIndex(), 1);
    EXPECT_EQ(Popups().SafeAreaObject()->ChildCount(), 2);
    Popups().ExitPopup(KDefine::POPUP_GAMEQUIT);
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_GAMEQUIT));

    engine::log::Capture log;
    EXPECT_EQ(Popups().OpenPopup("Prefabs/Popup/NoSuchPopup"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/Popup/NoSuchPopup", engine::LogLevel::Error));
    Popups().ExitPopup("Prefabs/Popup/NoSuchPopup");  // Nothing to hide, nothing breaks.
}

TEST_F(PopupLayer, TimeRunsAgainOnlyWhenTheLastPausingPopupGoes) {
    Popups().OpenPopup(KDefine::POPUP_GAMEQUIT);
    EXPECT_EQ(Scale(), 1.0f) << "the pause falls in the manager's frame step";
    Frames(1);
    EXPECT_EQ(Scale(), 0.0f);
    Popups().OpenPopup(KDefine::POPUP_NETWORKING);
    Frames(1);
    // Each pausing popup adds one entry and each exit removes one. Time may run again only when
    // the count reaches zero, so closing one of two changes nothing.
    EXPECT_EQ(Popups().stopQueue.size(), 2u);
    Popups().ExitPopup(KDefine::POPUP_NETWORKING);
    Frames(1);
    EXPECT_EQ(Scale(), 0.0f) << "the quit popup still holds the game";
    Popups().ExitPopup(KDefine::POPUP_GAMEQUIT);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(Popups().stopQueue.empty());
    Popups().StopQueueDequeue();  // An empty queue: nothing happens.
    EXPECT_EQ(Scale(), 1.0f);

    // Shown while the game already stands still, it still counts, and its going lets time run.
    core::Function::StopGame(world);
    // No frame runs between opening and closing, so the manager's step has no chance to pause. The
    // exit still sets the scale back to 1, although StopGame was what froze it.
    Popups().OpenPopup(KDefine::POPUP_GAMEQUIT);
    Popups().ExitPopup(KDefine::POPUP_GAMEQUIT);
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(PopupLayer, ASlowMotionSetElsewhereIsNeitherFrozenNorRestored) {
    // Any scale other than 1 or 0 belongs to someone else: the popup leaves 0.5 alone both when it
    // opens and when it closes.
    world.GetTime().SetScale(0.5f);
    Popups().OpenPopup(KDefine::POPUP_GAMEQUIT);
    Frames(3);
    EXPECT_EQ(Scale(), 0.5f);
    Popups().ExitPopup(KDefine::POPUP_GAMEQUIT);
    EXPECT_EQ(Scale(), 0.5f);
}

TEST_F(PopupLayer, TheNetworkIsCheckedEveryFiveRealSecondsEvenWhilePaused) {
    device.reachable = false;
    Frames(10);  // 0.17 s: before the first check.
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_NETWORKING));
    // Fifteen frames make 0.25 s, so the first check falls between 0.17 s and 0.25 s after the
    // manager is made.
    Frames(5);
    EXPECT_TRUE(Popups().GetPopupActive(KDefine::POPUP_NETWORKING));
    Frames(1);
    EXPECT_EQ(Scale(), 0.0f);
    device.reachable = true;
    // This reaches frame 256, about 4.3 s, which is short of the second check some 5 s after the
    // first. The 120 frames that follow end at about 6.3 s, well past it. The scale is 0 all
    // along, so a clock on game time would never get there.
    Frames(60 * 4);
    EXPECT_TRUE(Popups().GetPopupActive(KDefine::POPUP_NETWORKING)) << "checked too early";
    Frames(60 * 2);
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_NETWORKING));
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(PopupLayer, PausingWaitsWhileARoomFadeOrTheSceneFadeRuns) {
    Frames(1);
    EXPECT_TRUE(Popups().PauseActiveCheck());
    core::CFadeInOut::FadeIn(world, 0.5f, false);
    EXPECT_FALSE(Popups().PauseActiveCheck());
    // 40 frames are 0.67 s, enough for the 0.5 s fade to end and pausing to be allowed again.
    Frames(40);
    EXPECT_TRUE(Popups().PauseActiveCheck());
    world.Get<engine::SceneFader>().FadeTo("Next", glm::vec4(0, 0, 0, 1), 0.3f);
    Frames(1);
    EXPECT_FALSE(Popups().PauseActiveCheck());
    Frames(60);
    EXPECT_TRUE(Popups().PauseActiveCheck());
    WritePopup("MoveMapPopup", "CPreparePopup");
    Popups().OpenPopup("Prefabs/Popup/MoveMapPopup");
    // This popup holds off pausing as a fade does, from the moment it is open and with no frame in
    // between.
    EXPECT_FALSE(Popups().PauseActiveCheck());
}

TEST_F(PopupLayer, AFadeAskedForWhileOneRunsIsIgnoredUntilReset) {
    core::CFadeInOut::FadeIn(world, 1.0f, false);
    engine::Object* image = Popups().Canvas()->Find("FadeImage");
    ASSERT_NE(image, nullptr);
    auto* fade = image->Get<engine::UiImage>();
    EXPECT_FALSE(fade->TakesTouches());
    // The canvas holds the safe area at index 0, so index 1 puts the fade over every popup inside
    // it.
    EXPECT_EQ(image->SiblingIndex(), 1) << "drawn over the popups";
    Frames(30);
    // The third argument picks the colour, white for true and black for false. A red channel still
    // at 0 halfway through shows that the running black fade was kept.
    core::CFadeInOut::FadeIn(world, 1.0f, true);
    EXPECT_EQ(fade->Color().r, 0.0f) << "a second fade was let in";
    EXPECT_LT(fade->Alpha(), 1.0f);
    // ResetFade clears the running state; without it the next FadeIn would be ignored like the one
    // above.
    core::CFadeInOut::ResetFade(world);
    core::CFadeInOut::FadeIn(world, 1.0f, true);
    EXPECT_EQ(fade->Color(), glm::vec4(1.0f));
    core::Function::StopGame(world);  // The fade counts real time.
    // 61 frames are just over the 1 s fade, and they pass with the game stopped.
    Frames(61);
    EXPECT_FALSE(core::CFadeInOut::IsFading(world));
    EXPECT_FALSE(image->ActiveSelf());
}

TEST_F(PopupLayer, ALateCallWaitsWhilePausedAndOutlivesASceneLoad) {
    int calls = 0;
    core::Function::StopGame(world);
    core::Function::LateCall(
        world, [&calls] { ++calls; }, 0.5);
    // Two seconds pass with the game stopped, four times the delay, and none of it counts.
    Frames(120);
    EXPECT_EQ(calls, 0);
    core::Function::StartGame(world);
    world.RequestScene("Next");
    // 25 frames are 0.42 s of running time and 35 are 0.58 s, so the 0.5 s call falls in the
    // second batch. The scene change in between must neither drop it nor fire it twice.
    Frames(25);
    EXPECT_EQ(calls, 0);
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(PopupLayer, APopupTakesTheTouchesMeantForWhatLiesBehindIt) {
    // The anchors stretch this popup over its whole parent, so it covers the button; a tap that
    // still arrives shows that the popup lets touches pass, not that it missed them.
    WriteAsset("Prefabs/Popup/InfoTextPopup.json",
               R"({ "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                    "sizeDelta": [0, 0] }, { "type": "CInfoTextPopup" } ] })");
    engine::Object& screen = world.CreateObject("Screen");
    screen.Add<engine::Canvas>();
    engine::Object& behind = world.CreateObject("Play", &screen);
    behind.Add<engine::RectTransform>().SetSizeDelta({400.0f, 400.0f});
    behind.Add<engine::UiImage>();
    int clicks = 0;
    behind.Add<engine::Button>().OnClick().Add([&clicks] { ++clicks; });
    auto tap = [this] {
        engine::InputEvent event;
        event.finger = 1;
        event.position = {360.0f, 640.0f};
        event.type = engine::InputEvent::Type::PointerDown;
        ui->Push(event);
        event.type = engine::InputEvent::Type::PointerUp;
        ui->Push(event);
        Frames(1);
    };
    Frames(1);
    tap();
    // Proves that the tap point hits the button. Without this, the unchanged count under the quit
    // popup would mean nothing.
    ASSERT_EQ(clicks, 1);
    Popups().OpenPopup(KDefine::POPUP_GAMEQUIT);
    Frames(1);
    tap();
    EXPECT_EQ(clicks, 1) << "the quit popup let a touch through";
    Popups().ExitPopup(KDefine::POPUP_GAMEQUIT);
    Popups().OpenPopup(KDefine::POPUP_INFOTEXT);
    Frames(1);
    tap();
    EXPECT_EQ(clicks, 2) << "a toast takes no touches";
}

}  // namespace
