// The energy refill popup: the ad offer's half-hour wait and readiness, the crystal offer's price paid
// from free crystals first, the toast when crystals are short; the level widget; one level-up popup for
// several levels gained at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "../run/hud_fixture.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/info_text_popup.h"
#include "core/kdefine.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/storage/save_folder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "lobby/energy_popups.h"
#include "lobby/shipped.h"
#include "playerdata/player_resource_manager.h"
#include "services/ads.h"

using core::KDefine;
using lobby::CNotEnoughEnergyPopup;
using Resources = playerdata::CPlayerResourceManager;

namespace {

// In seconds, the unit in which the tests set the clock and compare saved times.
constexpr double kNow = 1.8e9;
constexpr double kMinute = 60.0;

// Calls the rule directly, without a popup or a clock: the last press, the present time and the
// ad's readiness are all passed in.
TEST(EnergyAdOffer, OpensAfterHalfAnHourAndOnlyWithAnAdReady) {
    struct Case {
        const char* what;
        std::optional<double> last;
        bool ready;
        bool open;
    };
    // The wait has to be exceeded, not just reached: at exactly 30 minutes the offer is still
    // closed, one second later it opens. An empty time means no press yet and so no wait, but an
    // ad must be ready even then.
    const Case cases[] = {
        {"never pressed, an ad ready", std::nullopt, true, true},
        {"never pressed, no ad", std::nullopt, false, false},
        {"29 minutes ago", kNow - 29 * kMinute, true, false},
        {"exactly 30 minutes ago", kNow - 30 * kMinute, true, false},
        {"30 minutes and a second ago", kNow - 30 * kMinute - 1, true, true},
        {"30 minutes and a second ago, no ad", kNow - 30 * kMinute - 1, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lobby::EnergyAdOfferOpen(c.last, kNow, c.ready), c.open) << c.what;
    }
}

/// Stands for the level-up popup: notes the level each time it is shown.
class LevelSeen : public engine::Component {
public:
    // Nothing is read from the prefab, so an entry with just the type name is enough.
    static void Describe(engine::Schema<LevelSeen>&) {}
    // Static because the popup manager creates the component from a prefab and the test holds no
    // instance. It outlives each test, so SetUp has to clear it.
    static inline std::vector<int> shown;

private:
    // The level is read at the moment of showing. A popup opened too early would leave a 2 in the
    // list, and a second popup a second entry.
    void OnEnable() override { shown.push_back(Resources::Instance(GetWorld()).GetPlayerLv()); }
};

// Keeps the completion callback instead of calling it, so a test decides when, and with which
// outcome, the ad ends.
class FakeAds : public services::Ads {
public:
    void GrantConsent() override {}
    // Answers only for "Energy", so a popup that asks about another placement finds no ad.
    bool IsReady(const std::string& placement) const override { return ready && placement == "Energy"; }
    void Show(const std::string&, std::function<void(services::AdOutcome)> done) override {
        ++shown;
        // Only the latest callback is kept; another Show would replace one still waiting.
        pending = std::move(done);
    }
    bool IsShowing() const override { return false; }
    bool ready = true;
    int shown = 0;
    std::function<void(services::AdOutcome)> pending;
};

// Runs the shipped energy popup against a fixed clock, the fake ads and a new account's wallet.
// The level-up popup is replaced by LevelSeen, so level gains leave a countable trace.
class EnergyPopup : public testing_game::HudFixture {
protected:
    void SetUp() override {
        for (const char* path : {"Prefabs/Popup/NotEnoughEnergyPopup.json", "Prefabs/UI/Popup.json",
                                 "Prefabs/UI/PlayerLevel.json", "Prefabs/UI/Bar.json", "Prefabs/UI/Button.json",
                                 "Prefabs/UI/ButtonGreen.json", "Prefabs/UI/ButtonBlue.json"}) {
            WriteAsset(path, testing_game::Shipped(path));
        }
        WritePopup("InfoTextPopup", "CInfoTextPopup");
        // Has to be registered before a level gain opens the prefab below, which names this type.
        registry.Register<LevelSeen>("LevelSeen");
        WriteAsset("Prefabs/Popup/LevelUpPopup.json", R"({ "components": [ { "type": "LevelSeen" } ] })");
        LevelSeen::shown.clear();
        // The shipped tables, for the texts in the game's language.
        for (const auto& table :
             std::filesystem::directory_iterator(std::filesystem::path(FURY_TEST_DATA_DIR) / "CSV")) {
            std::filesystem::create_directories(assets.Path() / "CSV");
            std::filesystem::copy_file(table.path(), assets.Path() / "CSV" / table.path().filename());
        }
        // Fixed before the game starts, so times taken during start-up are also kNow. The tests
        // cross the half-hour wait by setting the clock again, not by running frames.
        world.Clock().SetFixed(kNow, 0);
        StartGame({.ads = &ads, .device = &device}).SetUserId("u1");
        // The player's file, made as for a new account.
        Wallet().CreateES3Resource();
        Frames(1);
        core::CGameManager::Instance(world).localizeString = "_EN";
    }
    Resources& Wallet() { return Resources::Instance(world); }
    engine::SaveFile File() { return core::Game::Of(world).UserFile("Resources.es3"); }
    // Closes the popup before opening it, so each call is a new showing that judges the offers by
    // the current clock and ad state. It can therefore be used whether or not the popup is up.
    CNotEnoughEnergyPopup& Show() {
        Popups().ExitPopup(KDefine::POPUP_NEE);
        engine::Object* shown = Popups().OpenPopup(KDefine::POPUP_NEE);
        if (shown == nullptr) {
            // A function that returns a reference can't use ASSERT, which needs a void return. The
            // exception fails the test and avoids a null dereference.
            throw std::runtime_error("the energy popup did not open");
        }
        Frames(2);
        return *shown->Get<CNotEnoughEnergyPopup>();
    }
    bool Shown(const char* path) { return Popups().GetPopupActive(path); }
    FakeAds ads;
};

TEST_F(EnergyPopup, TheAdOfferWaitsHalfAnHourAfterAPressAndTheCrystalOfferMovesBeside) {
    // A pointer rather than a reference, because it is assigned again after the popup is reopened.
    CNotEnoughEnergyPopup* popup = &Show();
    EXPECT_TRUE(popup->crystalProduct->ActiveSelf());
    ASSERT_TRUE(popup->adProduct->ActiveSelf());
    // With both offers up, the crystal one stands 120 units left of the centre. It goes back to 0
    // once the ad offer is hidden.
    EXPECT_EQ(popup->crystalProduct->Get<engine::RectTransform>()->AnchoredPosition().x, -120.0f);
    EXPECT_EQ(popup->infoText->Text(), "Not enough energy.");
    EXPECT_EQ(popup->adButtonText->Text(), "Watch ad");
    const int energy = Wallet().GetCurrentEnergy();
    popup->ChargeToAd();
    EXPECT_EQ(ads.shown, 1);
    // The ad has not finished yet, as its callback is still pending, but the time is already
    // saved.
    EXPECT_EQ(File().GetOr("EnergyAdTime", engine::UtcTime{}).seconds, kNow) << "the wait starts at the press";
    world.Clock().SetFixed(kNow + 29 * kMinute, 0);
    popup = &Show();
    EXPECT_FALSE(popup->adProduct->ActiveSelf());
    EXPECT_TRUE(popup->crystalProduct->ActiveSelf());
    EXPECT_EQ(popup->crystalProduct->Get<engine::RectTransform>()->AnchoredPosition().x, 0.0f);
    // The extra second matters, since at exactly 30 minutes the offer would still be closed. The
    // two showings that follow then differ only in the ad's readiness.
    world.Clock().SetFixed(kNow + 30 * kMinute + 1, 0);
    ads.ready = false;
    EXPECT_FALSE(Show().adProduct->ActiveSelf()) << "no ad ready";
    ads.ready = true;
    EXPECT_TRUE(Show().adProduct->ActiveSelf());
    // The ad of the first press is watched now: 6 energy, and the popup hides.
    ads.pending(services::AdOutcome::Completed);
    Frames(1);
    EXPECT_EQ(Wallet().energy, energy + 6);
    EXPECT_FALSE(Shown(KDefine::POPUP_NEE));
}

TEST_F(EnergyPopup, TheNoAdsPackGrantsAtOnceAndStillStartsTheWait) {
    // The entry in purchaseDict is all it takes for the wallet to count the pack as owned.
    Wallet().purchaseDict["NO_AD_PACK"] = engine::UtcTime{kNow};
    const int energy = Wallet().GetCurrentEnergy();
    Show().ChargeToAd();
    // No ad is asked for and no frame runs before the checks, so the energy is granted inside the
    // press itself.
    EXPECT_EQ(ads.shown, 0);
    EXPECT_EQ(Wallet().energy, energy + 6);
    EXPECT_FALSE(Shown(KDefine::POPUP_NEE));
    EXPECT_EQ(File().GetOr("EnergyAdTime", engine::UtcTime{}).seconds, kNow);
}

TEST_F(EnergyPopup, CrystalsBuyThirtyEnergyFreeOnesFirstAndAShortfallIsTold) {
    // The price is 100: 40 free and 60 paid crystals are both used up. The 30 energy goes on top,
    // 28 + 30 = 58, and is not cut off at the meter's maximum.
    Wallet().energy = 28;
    Wallet().freeCrystal = 40;
    Wallet().cashCrystal = 60;
    Show().ChargeToCrystal();
    EXPECT_EQ(Wallet().freeCrystal, 0);
    EXPECT_EQ(Wallet().cashCrystal, 0);
    EXPECT_EQ(Wallet().GetCurrentEnergy(), 58) << "above the maximum";
    EXPECT_FALSE(Shown(KDefine::POPUP_NEE));
    // The default of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(File().GetOr("CashCrystal", -1), 0);

    // One crystal short, with no paid ones left to make up the difference.
    Wallet().freeCrystal = 99;
    CNotEnoughEnergyPopup& popup = Show();
    popup.ChargeToCrystal();
    EXPECT_EQ(Wallet().freeCrystal, 99) << "nothing is spent";
    EXPECT_EQ(Wallet().energy, 58);
    // The popup stays open under the toast, so the player can still choose another offer.
    EXPECT_TRUE(Shown(KDefine::POPUP_NEE));
    EXPECT_TRUE(Shown(KDefine::POPUP_INFOTEXT));
}

TEST_F(EnergyPopup, TheLevelWidgetShowsLevelPercentAndBar) {
    Wallet().playerLevel = 3;
    // Level 3 needs 180 experience, so 90 is half: "50%" in the text and 0.5 in the bar.
    Wallet().playerExp = 90;
    engine::Object* widget = templates.Copy(world, "Prefabs/UI/PlayerLevel");
    ASSERT_NE(widget, nullptr);
    Frames(2);
    auto* level = widget->Get<lobby::CPlayerLevel>();
    EXPECT_EQ(level->levelText->Text(), "3");
    EXPECT_EQ(level->expText->Text(), "50%");
    EXPECT_FLOAT_EQ(level->expBar->FillAmount(), 0.5f);
    Wallet().playerExp = 0;
    // At 60 frames a second this is about 1.08 seconds, just past the widget's refresh interval.
    Frames(65);
    EXPECT_EQ(level->expText->Text(), "0%") << "refreshed within a second";
}

TEST_F(EnergyPopup, SeveralLevelsAtOnceOpenOneLevelUpPopupWithTheFinalLevel) {
    Wallet().playerLevel = 1;
    Wallet().playerExp = 0;
    const int energy = Wallet().GetCurrentEnergy();
    // Levels 1 and 2 need 285 together, so 300 reaches level 3 with 15 left over. Two levels at 30
    // energy each make the 60 checked below.
    Wallet().AddPlayerExp(300);
    EXPECT_EQ(Wallet().GetPlayerLv(), 3);
    EXPECT_EQ(Wallet().playerExp, 15);
    // The one-element list checks two things: a single showing, and that it came after the last
    // level was reached.
    EXPECT_EQ(LevelSeen::shown, std::vector<int>{3});
    EXPECT_EQ(Wallet().energy, energy + 60) << "each level still grants its energy";
}

}  // namespace
