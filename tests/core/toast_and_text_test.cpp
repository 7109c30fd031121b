/*
 * Runs toasts, text fades and pulses in a live test world and checks the height given to scrolling
 * lists. The effect tests follow one pattern: start an effect, step a known number of frames, then
 * read alpha, colour or position. Their numbers therefore depend on the fixture's step of a
 * sixtieth of a second. The list test steps no frames and reads each height straight after the
 * call that sets it.
 */
#include <gtest/gtest.h>

#include "core/alpha_variation.h"
#include "core/function.h"
#include "core/info_text_popup.h"
#include "core/kdefine.h"
#include "core_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

using core::KDefine;

namespace {

class ToastAndText : public testing_game::CoreFixture {
protected:
    void SetUp() override {
        // The plate rests at alpha 0.9 rather than 1, so a restart that lost the prefab's own
        // colour would show up in the comparison.
        WriteAsset("Prefabs/Popup/InfoTextPopup.json", R"({
            "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                            { "type": "CInfoTextPopup", "infoText": "Plate/Text" } ],
            "children": [ { "name": "Plate", "components": [
                { "type": "RectTransform", "anchorMin": [0.5, 0.3], "anchorMax": [0.5, 0.3], "sizeDelta": [600, 96] },
                { "type": "Image", "color": [0.1, 0.1, 0.1, 0.9], "takesTouches": false } ],
              "children": [ { "name": "Text", "components": [
                { "type": "RectTransform" }, { "type": "Label", "takesTouches": false } ] } ] } ] })");
        StartGame();
    }
};

TEST_F(ToastAndText, AToastSetAgainStartsOverFromItsRestAndRunsInRealTime) {
    engine::Object* popup = Popups().OpenPopup(KDefine::POPUP_INFOTEXT);
    ASSERT_NE(popup, nullptr);
    auto* toast = popup->Get<core::CInfoTextPopup>();
    auto* label = popup->Find("Plate/Text")->Get<engine::Label>();
    auto* plate = popup->Find("Plate")->Get<engine::UiImage>();
    auto* rect = plate->Rect();
    EXPECT_EQ(toast->img.Get(), plate) << "the label's parent is the plate";

    // With the game stopped, the 60 frames below move the toast only if it does not depend on game
    // time.
    core::Function::StopGame(world);
    toast->Set("Not enough gold", 2.0f);
    Frames(60);
    EXPECT_EQ(label->Text(), "Not enough gold");
    EXPECT_GT(rect->AnchoredPosition().y, 40.0f);
    EXPECT_LT(label->Alpha(), 0.9f);
    // Set again halfway through, the toast must return to its original place and colours; taking
    // the half-faded state as its rest would make each repeat dimmer.
    toast->Set("Saved", 2.0f);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(plate->Color(), glm::vec4(0.1f, 0.1f, 0.1f, 0.9f));
    EXPECT_EQ(label->Color(), glm::vec4(1.0f));
    // Two seconds are 120 frames; the extra one keeps rounding in the summed time from leaving the
    // toast just short of its end.
    Frames(121);
    EXPECT_EQ(rect->AnchoredPosition().y, 100.0f);
    EXPECT_EQ(label->Alpha(), 0.0f);
    EXPECT_EQ(plate->Alpha(), 0.0f);
    EXPECT_TRUE(popup->ActiveSelf()) << "stays shown, clear";
    // The popup stays active after fading out, so a graphic that took touches would go on blocking
    // what lies beneath it, unseen.
    for (const engine::Object* part : {popup->Find("Plate"), popup->Find("Plate/Text")}) {
        for (const auto& component : part->Components()) {
            if (auto* graphic = dynamic_cast<const engine::Graphic*>(component.get())) {
                EXPECT_FALSE(graphic->TakesTouches()) << part->Name();
            }
        }
    }
}

TEST_F(ToastAndText, ANewTextStopsTheRunningFadeAndStartsFromClear) {
    engine::Object& object = world.CreateObject("Notice");
    object.Add<engine::RectTransform>();
    auto* label = &object.Add<engine::Label>();
    auto& fade = object.Add<core::CAlphaVariation>();
    fade.fAlphaStartDelay = 0.5f;
    fade.OnText("first", false);
    Frames(30);
    EXPECT_NEAR(label->Alpha(), 0.5f, 0.05f);
    fade.OnText("second", false);
    EXPECT_EQ(label->Text(), "second");
    Frames(2);
    EXPECT_LT(label->Alpha(), 0.05f) << "started again from clear";
    Frames(160);
    EXPECT_LE(label->Alpha(), 0.0f);
    EXPECT_FALSE(fade.bIsLock);

    // Hidden in the middle, the next text still shows.
    fade.OnText("third", false);
    Frames(10);
    object.SetActive(false);
    // Nothing here activates the object again, so the alpha can climb only if OnText itself gets
    // the fade going on a hidden object.
    fade.OnText("fourth", false);
    Frames(20);
    EXPECT_GT(label->Alpha(), 0.2f);
}

TEST_F(ToastAndText, APulseNeverStacksAndEndsWhenHidden) {
    engine::Object& object = world.CreateObject("Touch");
    object.Add<engine::RectTransform>();
    auto* label = &object.Add<engine::Label>();
    auto& pulse = object.Add<core::CAlphaVariation>();
    pulse.fAlphaSpeed = 0.6f;
    pulse.TextAlphaStart(true);
    pulse.TextAlphaStart(true);
    Frames(10);
    // Ten frames are a sixth of a second, and 0.6 / 6 = 0.1; two pulses running together would
    // have brought the alpha down to 0.8.
    EXPECT_NEAR(label->Alpha(), 1.0f - 0.1f, 0.01f) << "one pulse, not two";
    Frames(200);
    // One frame changes the alpha by 0.01, so the bounds leave room for a small overshoot where
    // the pulse turns round.
    EXPECT_GE(label->Alpha(), -0.02f);
    EXPECT_LE(label->Alpha(), 1.02f);
    object.SetActive(false);
    object.SetActive(true);
    // A marker value: a pulse still running would move it by 0.01 a frame.
    label->SetAlpha(0.5f);
    Frames(10);
    EXPECT_EQ(label->Alpha(), 0.5f) << "the pulse ended when hidden";
}

TEST_F(ToastAndText, ListsAreSizedForTheirRowsOrByTheirGrid) {
    engine::Object& content = world.CreateObject("Content");
    auto& rect = content.Add<engine::RectTransform>();
    rect.SetSizeDelta({600.0f, 10.0f});
    // Seven items in three columns need three rows: 40 + 3 * 100 + 2 * 10 = 360, with the gap
    // counted only between rows. The width is left alone.
    core::Function::SetContentHeight(rect, 7, 3, 40, 100, 10, 0.0f);
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(600.0f, 40 + 300 + 20));
    // An empty list keeps the height of one row, 40 + 100.
    core::Function::SetContentHeight(rect, 0, 3, 40, 100, 10, 0.0f);
    EXPECT_EQ(rect.SizeDelta().y, 140.0f);
    // The last argument is a minimum height: 140 would be enough, but 500 wins.
    core::Function::SetContentHeight(rect, 0, 3, 40, 100, 10, 500.0f);
    EXPECT_EQ(rect.SizeDelta().y, 500.0f);

    auto& grid = content.Add<engine::GridLayout>();
    grid.SetCellSize({180.0f, 200.0f});
    grid.SetSpacing({20.0f, 15.5f});
    // The first two values make up the 20 taken off the width below, the last two the 50 added to
    // the height.
    grid.SetPadding({10.0f, 10.0f, 30.0f, 20.0f});
    rect.ForceLayout();
    // (600 - 20 + 20) / 200 = 3 columns; 8 items make 3 rows.
    core::Function::SetContentHeight(rect, 8, 0.0f);
    EXPECT_EQ(rect.SizeDelta().y, 681.0f);  // whole part of 50 + 600 + 31
}

}  // namespace
