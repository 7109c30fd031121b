// The counters of the lobby's top bar: the energy countdown, the amount spent floating down (restarted by a
// second spend), labels that hold a bare number the manager can count from, and where a tap leads.

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "../run/hud_fixture.h"
#include "core/game.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "lobby/linked_resource_text.h"
#include "playerdata/player_resource_manager.h"
#include "shipped.h"

using core::KDefine;
using lobby::CLinkedResourceText;
using Resources = playerdata::CPlayerResourceManager;

namespace {

// Checks the top bar's counters against the resource manager behind them. Counters are copied from
// the shipped prefabs, so their labels and floating image are wired as in the game. The tests
// change resources through the wallet, run frames at 60 a second and read what the counters
// display. Two clocks matter: the fixed world clock decides how much energy has come back, while
// frames move the floats, the counting and the half-second refresh. The wallet has to be created
// for a signed-in user before a counter is made.
constexpr double kNow = 1.8e9;

TEST(EnergyCountdown, MinutesAndTwoDigitSecondsAndNothingWhenFull) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes are not padded but seconds are: 65 gives 1 and 05. Zero seconds means that nothing
    // is recharging, so the text is empty instead of "0 : 00".
    const Case cases[] = {{0, ""}, {299, "4 : 59"}, {300, "5 : 00"}, {65, "1 : 05"}, {9, "0 : 09"}};
    for (const Case& c : cases) {
        EXPECT_EQ(lobby::EnergyCountdownText(c.seconds), c.text) << c.seconds;
    }
}

/// The whole text is one whole number.
bool BareInteger(const std::string& text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

class Counters : public testing_game::HudFixture {
protected:
    void SetUp() override {
        for (const char* name : {"ResourceCounter", "GoldCounter", "CrystalCounter", "EnergyCounter"}) {
            const std::string path = std::string("Prefabs/UI/") + name + ".json";
            WriteAsset(path, testing_game::Shipped(path));
        }
        WritePopup("NotEnoughEnergyPopup", "CNotEnergyPopup");
        engine::AddSoundResources(resources);
        auto tap = std::make_shared<engine::AudioClip>();
        tap->path = KDefine::SFP_UI_TOUCH;
        // One second outlasts the whole tap test, so the first tap's voice is still playing when
        // the voices are counted.
        tap->length = 1.0;
        resources.Put("sound", KDefine::SFP_UI_TOUCH, tap);
        // Set before the game starts, so the energy clock is measured from kNow and moves on when
        // a test moves it.
        world.Clock().SetFixed(kNow, 0);
        StartGame({.device = &device}).SetUserId("u1");
        Wallet().CreateES3Resource();
        Frames(1);
    }
    Resources& Wallet() { return Resources::Instance(world); }
    CLinkedResourceText& Make(const char* name) {
        engine::Object* counter = templates.Copy(world, std::string("Prefabs/UI/") + name);
        // The function returns a reference and has no way to report a missing counter, so it
        // throws, which fails the test instead of following a null pointer.
        if (counter == nullptr || counter->Get<CLinkedResourceText>() == nullptr) {
            throw std::runtime_error(std::string("no counter ") + name);
        }
        Frames(1);
        return *counter->Get<CLinkedResourceText>();
    }
    /// Energy below the meter's top, with `seconds` to go to the next point.
    void Energy(int amount, int seconds) {
        Wallet().energy = amount;
        // Stores when the current point began to charge. At 300 seconds a point, 299 to go means
        // that it began 1 second before kNow.
        Wallet().energyCountTime.seconds = kNow - (Wallet().energyChargeSec - seconds);
    }
    static glm::vec2 At(const engine::UiImage& image) {
        return image.GetObject().Get<engine::RectTransform>()->AnchoredPosition();
    }
};

TEST_F(Counters, TheCountdownIsEmptyWhenFullAndCountsDownInRealTime) {
    CLinkedResourceText& counter = Make("EnergyCounter");
    EXPECT_EQ(counter.myText->Text(), "30/30");
    EXPECT_EQ(counter.energyTimeText->Text(), "");
    Energy(24, 299);
    Frames(31);  // past the next half-second tick
    EXPECT_EQ(counter.myText->Text(), "24/30");
    EXPECT_EQ(counter.energyTimeText->Text(), "4 : 59");
    // Behind a popup that stops play the clock still runs down.
    world.GetTime().SetScale(0.0f);
    world.Clock().SetFixed(kNow + 2, 0);
    Frames(31);
    EXPECT_EQ(counter.energyTimeText->Text(), "4 : 57");
    // The point comes in and the meter is full again.
    world.Clock().SetFixed(kNow + 299 + 5 * 300, 0);
    Frames(31);
    EXPECT_EQ(counter.myText->Text(), "30/30");
    EXPECT_EQ(counter.energyTimeText->Text(), "");
}

TEST_F(Counters, ASpendFloatsTheAmountDownAndASecondOneStartsItOver) {
    CLinkedResourceText& counter = Make("EnergyCounter");
    engine::UiImage& floating = *counter.energyFloating;
    engine::Label& amount = *counter.energyFloatingText;
    EXPECT_FALSE(floating.GetObject().ActiveSelf());

    // The checks that follow run without a frame in between, so the spend itself must update the
    // label, show the float and put it at its start.
    Wallet().MinusResource(Resources::E_ENERGY, 6, 0, true);
    EXPECT_TRUE(floating.GetObject().ActiveSelf());
    EXPECT_EQ(At(floating), glm::vec2(-43.0f, 5.0f));
    EXPECT_EQ(amount.Text(), "-6");
    EXPECT_EQ(counter.myText->Text(), "24/30");
    EXPECT_EQ(counter.energyTimeText->Text(), "5 : 00") << "the clock starts with the spend";
    Frames(30);
    EXPECT_LT(At(floating).y, 5.0f);
    EXPECT_GT(At(floating).y, -100.0f);
    EXPECT_EQ(At(floating).x, -43.0f);
    EXPECT_LT(floating.Alpha(), 1.0f);
    EXPECT_LT(amount.Alpha(), 1.0f);

    Wallet().MinusResource(Resources::E_ENERGY, 3, 0, true);
    // The second spend puts position, text and opacity back at once, although the first float was
    // halfway down and partly faded.
    EXPECT_EQ(At(floating), glm::vec2(-43.0f, 5.0f));
    EXPECT_EQ(amount.Text(), "-3");
    EXPECT_EQ(floating.Alpha(), 1.0f);
    EXPECT_EQ(amount.Alpha(), 1.0f);
    // By now 75 frames have passed since the first spend and 45 since the second. A float is over
    // within 65, so an end left over from the first would have hidden the image by this point.
    Frames(45);
    EXPECT_TRUE(floating.GetObject().ActiveSelf()) << "the first float's end does not cut the second short";
    Frames(20);
    EXPECT_FALSE(floating.GetObject().ActiveSelf());
    EXPECT_EQ(At(floating).y, -100.0f);

    // Spending other resources floats nothing; neither does energy once the counter has gone.
    Wallet().money = 50;
    Wallet().MinusResource(Resources::E_MONEY, 10, 0, true);
    EXPECT_FALSE(floating.GetObject().ActiveSelf());
    // The manager outlives its counters, so a spend must cope first with a counter switched off
    // and then with one destroyed.
    counter.GetObject().SetActive(false);
    Wallet().MinusResource(Resources::E_ENERGY, 6, 0, true);
    EXPECT_FALSE(floating.GetObject().ActiveSelf());
    counter.GetObject().Destroy();
    Frames(1);
    Wallet().MinusResource(Resources::E_ENERGY, 6, 0, true);
    // Four spends of energy, 6 + 3 + 6 + 6, leave 9 of 30. The last two count as well, so a
    // missing counter stops the float but not the payment.
    EXPECT_EQ(Wallet().energy, 9);
}

TEST_F(Counters, GoldAndCrystalLabelsHoldABareNumberWhileAndAfterCounting) {
    Wallet().money = 100;
    Wallet().freeCrystal = 20;
    Wallet().cashCrystal = 5;
    CLinkedResourceText& gold = Make("GoldCounter");
    CLinkedResourceText& crystals = Make("CrystalCounter");
    EXPECT_EQ(gold.myText->Text(), "100");
    EXPECT_EQ(crystals.myText->Text(), "25") << "free and paid together";

    Wallet().AddResourcce(Resources::E_MONEY, 12345, 0, true);
    Wallet().AddResourcce(Resources::E_CRYSTAL, 300, 1, true);
    // 81 frames are 1.35 s, or 0.15 s into the count, so the label must lie strictly between 100
    // and 12445.
    Frames(72 + 9);  // the count starts 1.2 s later and takes 0.3 s
    int shown = 0;
    ASSERT_TRUE(BareInteger(gold.myText->Text(), shown)) << gold.myText->Text();
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 12445);
    // Brings the total to 101 frames, about 1.68 s, past the count's end at 1.5 s.
    Frames(20);
    ASSERT_TRUE(BareInteger(gold.myText->Text(), shown)) << gold.myText->Text();
    EXPECT_EQ(shown, 12445);
    ASSERT_TRUE(BareInteger(crystals.myText->Text(), shown)) << crystals.myText->Text();
    EXPECT_EQ(shown, 325);
    // Counting down from what is shown works from the same text.
    Wallet().MinusResource(Resources::E_MONEY, 445, 0, true);
    // No frames run after the spend, so a decrease appears at once: 12445 - 445 = 12000.
    EXPECT_EQ(gold.myText->Text(), "12000");
}

TEST_F(Counters, ATapSoundsThenLeadsToMoreOfTheResource) {
    struct Case {
        const char* counter;
        const char* opens;
    };
    const Case cases[] = {
        {"GoldCounter", KDefine::POPUP_PREPARE},
        {"CrystalCounter", KDefine::POPUP_PREPARE},
        {"EnergyCounter", KDefine::POPUP_NOTENERGY},
    };
    for (const Case& c : cases) {
        // Gold and crystal open the same popup, so it is closed before each tap; otherwise the
        // crystal's check would pass on the gold's popup.
        Popups().ExitPopup(KDefine::POPUP_PREPARE);
        Popups().ExitPopup(KDefine::POPUP_NOTENERGY);
        Make(c.counter).Touch();
        EXPECT_TRUE(Popups().GetPopupActive(c.opens)) << c.counter;
        Frames(8);  // apart, so that each tap has a voice of its own
    }
    // The taps are 9 frames apart, one of them spent making the next counter. The first is about
    // 0.43 s old here and its clip lasts 1 s, so all three still sound.
    EXPECT_EQ(core::CSoundManager::Instance(world).EffectVoices(KDefine::SFP_UI_TOUCH).size(), 3u);
    // A counter of a resource the bar does not show only sounds.
    Popups().ExitPopup(KDefine::POPUP_PREPARE);
    Popups().ExitPopup(KDefine::POPUP_NOTENERGY);
    CLinkedResourceText& other = Make("GoldCounter");
    // The type is changed after the counter was made, so this also relies on Touch reading it at
    // the time of the tap.
    other.type = Resources::E_SKILL_CHIP;
    other.Touch();
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_PREPARE));
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_NOTENERGY));
}

}  // namespace
