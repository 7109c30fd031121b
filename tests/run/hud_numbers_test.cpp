// The floating numbers, the fury gauge and the combo counter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "hud_fixture.h"
#include "run/damage_floating.h"
#include "run/fury.h"
#include "run/fury_bar.h"
#include "run/player_manager.h"

namespace {

// Plays the floating numbers, the fury gauge and the combo counter frame by frame and reads back
// what their images and labels show. The gauge takes its value from the player manager's stat, so
// the tests first change that stat and then call SetFuryBar. The two fixtures derived from this
// one build a gauge with a flash overlay and a digit counter in code, each switched on only once
// its parts are attached.
class HudNumbers : public testing_game::HudFixture {
protected:
    void SetUp() override { StartGame(); }

    // A reference into the stat the gauge reads. Writing through it sets the fury directly, with
    // no combo multiplier and no cap applied.
    float& Fury() { return run::CPlayerManager::Instance(world).playerStat.fcurrentFury; }
};

TEST_F(HudNumbers, ACriticalNumberPopsLargerWithItsBurstAndBothShrinkAndGoBack) {
    auto& numbers = run::CDamageFloatingManager::Instance(world);
    run::CDamageFloating* critical = numbers.GetDamageFloating("DamageFloating");
    // Taken while the first is still out, so the pool has to hand over a different object.
    run::CDamageFloating* normal = numbers.GetDamageFloating("DamageFloating");
    ASSERT_NE(critical, nullptr);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(critical, normal);
    EXPECT_EQ(critical->GetObject().Parent(), &numbers.GetObject()) << "numbers live under the manager";

    critical->OnDamageFloating({2.0f, 3.0f, 0.0f}, "225!!", true, true, glm::vec4(1.0f, 0.46f, 0.0f, 1.0f));
    normal->OnDamageFloating({5.0f, 1.0f, 0.0f}, "87", false, false);
    // Read before any frame runs, while both numbers still have their starting size.
    EXPECT_EQ(critical->GetObject().LocalScale(), glm::vec3(1.6f));
    EXPECT_EQ(normal->GetObject().LocalScale(), glm::vec3(1.3f));
    EXPECT_TRUE(critical->criticalBG->GetObject().ActiveSelf());
    EXPECT_FALSE(normal->criticalBG->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(critical->GetObject().Position().y, 3.5f) << "half a unit over the point";
    EXPECT_EQ(normal->DamageText()->Text(), "87");
    EXPECT_EQ(normal->DamageText()->Color(), glm::vec4(1.0f)) << "white when no colour is given";
    EXPECT_EQ(critical->DamageText()->Color(), glm::vec4(1.0f, 0.46f, 0.0f, 1.0f));

    // 13 frames are about 0.22 s: the shrinking is over, but the number is still alive and
    // climbing from its start at 1 + 0.5.
    Frames(13);
    EXPECT_FLOAT_EQ(critical->GetObject().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(normal->GetObject().LocalScale().x, 1.0f);
    EXPECT_GT(normal->GetObject().Position().y, 1.5f) << "rising";
    // 31 frames in all, 0.52 s, just past the half second a number lives.
    Frames(18);
    EXPECT_FALSE(critical->GetObject().ActiveSelf()) << "gone after its half second";
    EXPECT_FALSE(normal->GetObject().ActiveSelf());
    EXPECT_EQ(numbers.damageObjectDict.at("DamageFloating").pool.Count(), 2);
    EXPECT_FLOAT_EQ(critical->DamageText()->Alpha(), 1.0f) << "ready for its next use";

    // Taken again, a number starts from its pop, not where the last one ended.
    run::CDamageFloating* again = numbers.GetDamageFloating("DamageFloating");
    // The pool holds both numbers, so this may be the former critical one. Its burst must be off
    // and its height must come from the new point: 0 + 0.5.
    again->OnDamageFloating({0.0f, 0.0f, 0.0f}, "Miss", false, false);
    EXPECT_FALSE(again->criticalBG->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(again->GetObject().Position().y, 0.5f);
}

TEST_F(HudNumbers, TheGaugeFillsWholeCellsAndTheFractionInTheNextOne) {
    // Built inactive and switched on after the cells and the text are set, so the component starts
    // with them in place.
    engine::Object& gauge = world.CreateInactive("FuryBar");
    std::vector<engine::UiImage*> images;
    auto& bar = gauge.Add<run::CFuryBar>();
    for (int i = 0; i < 10; ++i) {
        images.push_back(&world.CreateObject("Cell", &gauge).Add<engine::UiImage>());
        bar.cells.emplace_back(images.back());
    }
    bar.furyText = &world.CreateObject("Text", &gauge).Add<engine::Label>();
    gauge.SetActive(true);

    struct Case {
        float fury;
        const char* label;
        std::vector<float> cells;
    };
    // The label drops the fraction and does not round, so 3.7 reads 3 and 9.99 reads 9. At 3.7
    // three cells are full and the fourth holds 0.7. At 10 all ten are full and there is no next
    // cell for a fraction to go into.
    const std::vector<Case> cases = {
        {0.0f, "0", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},    {3.0f, "3", {1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {3.7f, "3", {1, 1, 1, 0.7f, 0, 0, 0, 0, 0, 0}}, {9.99f, "9", {1, 1, 1, 1, 1, 1, 1, 1, 1, 0.99f}},
        {10.0f, "10", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fury);
        Fury() = c.fury;
        bar.SetFuryBar(false);
        EXPECT_EQ(bar.furyText->Text(), c.label);
        for (int i = 0; i < 10; ++i) {
            // A tolerance is needed because the fraction left of a float such as 3.7f is not
            // exactly 0.7f.
            EXPECT_NEAR(images[i]->FillAmount(), c.cells[i], 1e-5f) << "cell " << i;
        }
    }
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f) << "full at the top";
    EXPECT_FALSE(bar.IsFlashing()) << "no overlay, no flash";
}

// Adds the overlay that makes flashes possible and a combo of its own, so that gains pass through
// the same multiplier and cap as in play.
class FuryFlash : public HudNumbers {
protected:
    void SetUp() override {
        HudNumbers::SetUp();
        // The gauge hangs under a parent so that a test can hide it from above without switching
        // off the gauge itself.
        engine::Object& hud = world.CreateObject("Hud");
        engine::Object& gauge = world.CreateInactive("FuryBar", &hud);
        bar = &gauge.Add<run::CFuryBar>();
        for (int i = 0; i < 10; ++i) {
            cells.push_back(&world.CreateObject("Cell", &gauge).Add<engine::UiImage>());
            bar->cells.emplace_back(cells.back());
        }
        bar->furyText = &world.CreateObject("Text", &gauge).Add<engine::Label>();
        overlay = &world.CreateObject("Flash", &gauge).Add<engine::UiImage>();
        bar->lightBar = overlay;
        gauge.SetActive(true);
    }
    /// A landed hit as the player manager makes it: the gauge flashes when the whole part changed.
    void Gain(float amount) {
        // AddFury has to come first: SetFuryBar draws the fury found in the stat and is only told
        // whether to flash.
        const auto change = combo.AddFury(run::CPlayerManager::Instance(world).playerStat, amount);
        bar->SetFuryBar(change.bWholeChanged);
    }

    run::FuryCombo combo;
    run::CFuryBar* bar = nullptr;
    engine::UiImage* overlay = nullptr;
    std::vector<engine::UiImage*> cells;
};

TEST_F(FuryFlash, AWholePointGainedFlashesForAMomentAndAFractionDoesNot) {
    EXPECT_FALSE(overlay->GetObject().ActiveSelf()) << "off from the start";
    Fury() = 2.2f;
    // The first hit counts in full: 2.2 + 0.5 = 2.7, so the whole part stays 2.
    Gain(0.5f);
    EXPECT_EQ(bar->furyText->Text(), "2");
    EXPECT_NEAR(cells[2]->FillAmount(), 0.7f, 1e-5f);
    EXPECT_FALSE(bar->IsFlashing());

    Fury() = 9.6f;
    // Back to the first step, so the gain is 0.6 and not 0.6 x 1.02. 9.6 + 0.6 = 10.2 is cut to
    // 10, and the whole part goes from 9 to 10.
    combo.ResetCombo();
    Gain(0.6f);
    EXPECT_FLOAT_EQ(Fury(), 10.0f) << "capped";
    EXPECT_EQ(bar->furyText->Text(), "10");
    EXPECT_FLOAT_EQ(cells[9]->FillAmount(), 1.0f);
    EXPECT_TRUE(overlay->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(overlay->Alpha(), 0.5f);
    // The flash takes 0.15 s in three steps of 0.05 s, or 3 frames each. Frame 4 is in the second
    // step, at two thirds of the starting 0.5.
    Frames(4);
    EXPECT_NEAR(overlay->Alpha(), 0.5f * 2 / 3, 1e-5f) << "dimming in three steps";
    Frames(6);
    EXPECT_FALSE(overlay->GetObject().ActiveSelf()) << "over in 0.15 s";
}

TEST_F(FuryFlash, TheFlashEndsOnTheFuryOfItsEndNotOfItsStart) {
    Fury() = 2.9f;
    // 2.9 + 0.3 = 3.2 passes 3, which starts the flash and puts 0.2 into the fourth cell.
    Gain(0.3f);
    ASSERT_TRUE(bar->IsFlashing());
    // A skill is paid while the gauge still flashes.
    run::FuryCombo::ConsumeFury(run::CPlayerManager::Instance(world).playerStat, 2.0f);
    // No SetFuryBar call follows the payment, so the gauge can show 3.2 - 2 = 1.2 only if the end
    // of the flash draws the current fury. A value remembered from its start would leave the third
    // and fourth cells filled.
    Frames(12);
    EXPECT_FALSE(bar->IsFlashing());
    EXPECT_EQ(bar->furyText->Text(), "1");
    EXPECT_NEAR(cells[1]->FillAmount(), 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(cells[2]->FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(cells[3]->FillAmount(), 0.0f);

    // A new point during a flash starts the flash over; a hidden gauge does not flash.
    Fury() = 4.9f;
    Gain(0.2f);
    // Enough for the overlay to dim, so that 0.5 after the next gain can only mean a restart.
    Frames(5);
    Gain(1.0f);
    EXPECT_NEAR(overlay->Alpha(), 0.5f, 1e-5f);
    // Lets the restarted flash run out first; otherwise the check below could see the old one.
    Frames(12);
    bar->GetObject().Parent()->SetActive(false);
    // The whole part changes again, so the hidden parent is the only reason left for not flashing.
    Gain(1.0f);
    EXPECT_FALSE(bar->IsFlashing());
}

class ComboCounter : public HudNumbers {
protected:
    void SetUp() override {
        HudNumbers::SetUp();
        engine::Object& object = world.CreateInactive("NumberFont");
        object.Add<engine::RectTransform>();
        engine::Object& word = world.CreateObject("ComboImage", &object);
        word.Add<engine::UiImage>();
        counter = &object.Add<run::CNumberFont>();
        object.SetActive(true);
    }
    // Index 0 is the units digit and higher indices go to the left, the order ShownDigits uses
    // too: 10 is listed as 0, 1.
    glm::vec2 Place(int digit) const {
        return counter->numberObj[digit]->GetObject().Get<engine::RectTransform>()->AnchoredPosition();
    }

    run::CNumberFont* counter = nullptr;
};

TEST_F(ComboCounter, DigitsAreAddedAsTheCountGrowsAndHiddenWhenItFalls) {
    ASSERT_EQ(counter->numberSprite.size(), 10u);
    counter->SetNum(9);
    EXPECT_EQ(counter->ShownDigits(), std::vector<int>({9}));
    counter->SetNum(10);
    ASSERT_EQ(counter->numberObj.size(), 2u);
    EXPECT_EQ(counter->ShownDigits(), std::vector<int>({0, 1}));
    EXPECT_EQ(Place(0), glm::vec2(-90.0f, 0.0f));
    EXPECT_EQ(Place(1), glm::vec2(-134.0f, -5.0f)) << "left of and lower than the units";
    // Falling from two digits to one must hide the tens digit, or 7 would still show the old 1 in
    // front of it.
    counter->SetNum(7);
    EXPECT_EQ(counter->ShownDigits(), std::vector<int>({7}));
    counter->SetNum(12);
    EXPECT_EQ(counter->ShownDigits(), std::vector<int>({2, 1}));
    counter->SetNum(1);
    EXPECT_EQ(counter->ShownDigits(), std::vector<int>({1}));
    EXPECT_EQ(counter->numberObj.size(), 2u) << "kept for the next long combo";
    // maxCount follows the digits now shown, while numberObj keeps those already made, so the two
    // differ after a fall.
    EXPECT_EQ(counter->maxCount, 1);
    // Needs a third digit object beside the two kept ones, and the zero in the middle must be
    // shown as well.
    counter->SetNum(305);
    EXPECT_EQ(counter->ShownDigits(), std::vector<int>({5, 0, 3}));
    EXPECT_EQ(counter->maxCount, 3);

    counter->SetScaleComboFont(1.5f);
    // The newest digit is checked, as it was added last and must be scaled along with the others.
    EXPECT_EQ(counter->numberObj[2]->GetObject().LocalScale(), glm::vec3(1.5f));
}

TEST_F(ComboCounter, ItFadesOutOverTheComboWindow) {
    counter->SetNum(4);
    // The counter's alpha runs from 255 while the images use 0 to 1. Set by hand, it stands for a
    // hit that has just landed.
    counter->fCurrentAlpha = 255;
    Frames(1);
    EXPECT_NEAR(counter->numberObj[0]->Alpha(), 1.0f, 0.01f);
    EXPECT_NEAR(counter->comboTextImage->Alpha(), 1.0f, 0.01f);
    // 61 frames are about half of the two-second window, so about half the alpha is left.
    Frames(60);
    EXPECT_NEAR(counter->numberObj[0]->Alpha(), 0.5f, 0.02f);
    // 123 frames lie just past the window's 120, so the counter is already below zero while the
    // images stop at 0.
    Frames(62);
    EXPECT_FLOAT_EQ(counter->numberObj[0]->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(counter->comboTextImage->Alpha(), 0.0f);
    EXPECT_LT(counter->fCurrentAlpha, 0.0f) << "it keeps falling; the picture stays clear";
}

}  // namespace
