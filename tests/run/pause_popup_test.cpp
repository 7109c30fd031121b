// Pausing a run: the pause popup's buff icons, its sound switch and its tooltip, and giving up.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "hud_fixture.h"
#include "lobby/shipped.h"
#include "run/buff_icon.h"
#include "run/hp_bar.h"
#include "run/map_maker.h"
#include "run/map_manager.h"
#include "run/pause_popup.h"
#include "run/player_manager.h"

using core::KDefine;

namespace {

// Builds a small pause popup with three icons in place of the real prefab, while the buff table is
// the shipped one. Three icons are few enough for a test to hold more buffs than can be shown.
class PausePopup : public testing_game::HudFixture {
protected:
    void SetUp() override {
        WriteAsset("CSV/EncounterBuff.csv", testing_game::Shipped("CSV/EncounterBuff.csv"));
        std::string icons;
        // Each icon is one element of a JSON array, so a comma goes before all but the first.
        for (int i = 0; i < 3; ++i) {
            icons +=
                std::string(i == 0 ? "" : ",") + R"({ "name": "Icon)" + std::to_string(i) +
                R"(", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "CBuffIcon" } ] })";
        }
        // The component's fields name children by path from the popup's root: "Tip/Text" is the
        // label inside the bubble. Renaming a child here means changing the field that points to
        // it.
        WriteAsset("Prefabs/Popup/PausePopup.json", R"({
            "components": [ { "type": "RectTransform" },
              { "type": "CPausePopup", "buffLayout": "Grid", "soundImage": "Sound", "description": "Tip/Text",
                "buffTitle": "Heading", "muteImages": [ "Sprites/UI/sound-on", "Sprites/UI/sound-off" ] } ],
            "children": [
              { "name": "Heading", "components": [ { "type": "RectTransform" }, { "type": "Label" } ] },
              { "name": "Grid", "components": [ { "type": "RectTransform" }, { "type": "GridLayout", "cellSize": [100, 100], "columns": 4 } ],
                "children": [ )" + icons + R"( ] },
              { "name": "Sound", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
              { "name": "Tip", "components": [ { "type": "RectTransform" }, { "type": "Image" } ],
                "children": [ { "name": "Text", "components": [ { "type": "RectTransform" }, { "type": "Label" } ] } ] } ] })");
        WritePopup("LobbyReturnPopup", "CLobbyReturnPopup");
        services::Services services;
        services.device = &device;
        StartGame(services).SetUserId("player-1");
        core::CGameManager::Instance(world).localizeString = "_EN";
    }

    engine::Object* OpenPause() { return run::CPausePopup::OpenDuringRun(world); }
    run::CPausePopup& Pause() { return *Popups().GetPopup(KDefine::POPUP_PAUSE)->Get<run::CPausePopup>(); }
    // Returns the manager's own list by reference, so assigning to it changes the buffs the popup
    // will show when next opened.
    std::vector<int>& Buffs() { return run::CPlayerManager::Instance(world).buffList; }
    std::string SoundSprite() { return Pause().soundImage->GetSprite()->path; }
    core::CSoundManager& Sound() { return core::CSoundManager::Instance(world); }
};

TEST_F(PausePopup, WithNoBuffTakenNoIconShowsAndPlayStopsUntilResumed) {
    ASSERT_NE(OpenPause(), nullptr);
    EXPECT_EQ(Pause().buffIcons.size(), 3u);
    for (const auto& icon : Pause().buffIcons) {
        EXPECT_FALSE(icon->GetObject().ActiveSelf());
    }
    EXPECT_FALSE(Pause().Tooltip()->ActiveSelf());
    Frames(1);
    EXPECT_EQ(Scale(), 0.0f);
    Pause().Close();
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(Popups().stopQueue.empty());
}

TEST_F(PausePopup, MoreBuffsThanIconsShowTheFirstInTheOrderTaken) {
    // Three icons take 9, 0 and 4; the second 4 and the 11 find no room. iconIndex is the place in
    // this list and buffIndex the value there, so icon 0 holds buff 9.
    Buffs() = {9, 0, 4, 4, 11};
    OpenPause();
    const std::vector<const char*> sprites = {"Sprites/UI/Buff/fury-bonus", "Sprites/UI/Buff/power-up",
                                              "Sprites/UI/Buff/critical-up"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        run::CBuffIcon& icon = *Pause().buffIcons[i];
        EXPECT_TRUE(icon.GetObject().ActiveSelf());
        EXPECT_EQ(icon.iconIndex, i);
        EXPECT_EQ(icon.buffIndex, Buffs()[i]);
        EXPECT_EQ(icon.BuffImage->GetSprite()->path, sprites[i]);
    }
    // Shown again after a buff fewer (a new run), the last icon goes.
    Pause().Close();
    // The popup has to hide what it showed before: two buffs fill icons 0 and 1, and icon 2 still
    // holds the 4 from the last opening.
    Buffs() = {1, 2};
    OpenPause();
    EXPECT_TRUE(Pause().buffIcons[1]->GetObject().ActiveSelf());
    EXPECT_FALSE(Pause().buffIcons[2]->GetObject().ActiveSelf());
}

TEST_F(PausePopup, TouchingAnIconShowsItsBuffOverItFacingTheMiddleThenFades) {
    Buffs() = {0, 10, 5};
    OpenPause();
    run::CBuffIcon& first = *Pause().buffIcons[0];
    first.ShowDescription();
    engine::Object& tip = *Pause().Tooltip();
    EXPECT_TRUE(tip.ActiveSelf());
    EXPECT_EQ(Pause().description->Text(), "Attack +10%");
    EXPECT_EQ(tip.LocalScale(), glm::vec3(-1.0f, 1.0f, 1.0f)) << "left half: mirrored";
    // The label is a child of the bubble, so its own -1 cancels the bubble's: -1 x -1 = 1, and the
    // text is not reversed.
    EXPECT_EQ(Pause().description->GetObject().LocalScale(), glm::vec3(-1.0f, 1.0f, 1.0f)) << "and read back right";
    Pause().buffIcons[2]->ShowDescription();
    EXPECT_EQ(Pause().description->Text(), "Heal 2% of max HP<br>on each kill");
    EXPECT_EQ(tip.LocalScale(), glm::vec3(1.0f));

    // The heading under the bubble steps aside while it is up.
    EXPECT_FLOAT_EQ(Pause().buffTitle->Alpha(), 0.0f);

    // Play stands still, yet the tooltip fades on real time after a second, and the heading comes back.
    Frames(50);
    EXPECT_FLOAT_EQ(Pause().description->Alpha(), 1.0f);
    // At sixty frames a second the first 50 are 0.83 s, short of the second the tip stays; these
    // bring it to 1.67 s, by when the fade is over.
    Frames(50);
    EXPECT_FLOAT_EQ(Pause().description->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(tip.Get<engine::UiImage>()->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Pause().buffTitle->Alpha(), 1.0f);
    // Touched again, it shows at full strength at once; closed, the heading is back at once.
    first.ShowDescription();
    EXPECT_FLOAT_EQ(Pause().description->Alpha(), 1.0f);
    Pause().CloseDescription();
    EXPECT_FALSE(tip.ActiveSelf());
    EXPECT_FLOAT_EQ(Pause().buffTitle->Alpha(), 1.0f);
}

TEST_F(PausePopup, TheSoundSwitchTurnsEverythingOffAndOnAndIsKept) {
    Sound().SetBackgroundMute(true);  // Only the music is off: the switch still reads "on".
    OpenPause();
    EXPECT_EQ(SoundSprite(), "Sprites/UI/sound-on");
    // With the music off and the effects on, the switch turns both off. Flipping each by itself
    // would bring the music back instead.
    Pause().Mute();
    EXPECT_EQ(SoundSprite(), "Sprites/UI/sound-off");
    EXPECT_TRUE(Sound().BackgroundMute());
    EXPECT_TRUE(Sound().EffectMute());
    EXPECT_EQ(core::Game::Of(world).UserFile("Setting.es3").GetOr("EffectSoundMute", false), true);
    Pause().Close();
    OpenPause();
    EXPECT_EQ(SoundSprite(), "Sprites/UI/sound-off") << "both off: shown off when opened again";
    // With both off it turns both on; that the music alone was off at the beginning is not
    // remembered.
    Pause().Mute();
    EXPECT_EQ(SoundSprite(), "Sprites/UI/sound-on");
    EXPECT_FALSE(Sound().BackgroundMute());
    EXPECT_FALSE(Sound().EffectMute());
}

TEST_F(PausePopup, NoGoesBackToTheStillPausedPopupAndYesEndsTheRun) {
    engine::Object& sceneRoot = world.CreateInactive("SceneManager");
    // The object stays inactive, so the maker does not start a run. It is there to be registered
    // as the chapter scene and to carry the flag that bIsStopGame reads.
    auto& chapter = sceneRoot.Add<run::CMapMaker>();
    run::CMapManager::Instance(world).chapterScene = &chapter;
    // A bar taken from the pool and left active: its going inactive later shows that ending the
    // run returned it.
    engine::Object* enemyBar = run::CHPBarManager::Instance(world).GetBar("EnemyHPBar");
    ASSERT_NE(enemyBar, nullptr);

    OpenPause();
    Pause().ClickLobbyButton();
    Frames(1);
    // The pause popup and the question each hold a place in the queue. No gives back one of them,
    // so play still stands at scale 0 afterwards.
    EXPECT_EQ(Popups().stopQueue.size(), 2u);
    auto* question = Popups().GetPopup(KDefine::POPUP_LOBBYRETURN)->Get<run::CLobbyReturnPopup>();
    question->OnClickNoButton();
    EXPECT_TRUE(Popups().GetPopupActive(KDefine::POPUP_PAUSE));
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(chapter.bIsStopGame());

    Pause().ClickLobbyButton();
    // The result popup opens during the click on Yes, so its prefab has to be written first.
    WritePopup("GameOverPopup", "CGameoverPopup");
    question->OnClickYesButton();
    EXPECT_TRUE(chapter.bIsStopGame()) << "no room exit follows";
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_LOBBYRETURN));
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_PAUSE));
    EXPECT_FALSE(enemyBar->ActiveSelf()) << "every pooled object went back";
    EXPECT_TRUE(Popups().GetPopupActive(KDefine::POPUP_GAMEOVER)) << "the run ends on its result";
    EXPECT_EQ(Popups().stopQueue.size(), 1u) << "the result's own pause, and nothing left of the others";

    // The run is over: the pause button opens nothing.
    EXPECT_EQ(OpenPause(), nullptr);
    EXPECT_FALSE(Popups().GetPopupActive(KDefine::POPUP_PAUSE));
}

}  // namespace
