// The lobby's main window: the chapter kept between visits, what a press of play does with too little
// energy, no weapon or a chapter that cannot be played, the progress shown per chapter, and the monthly
// pack's one payment a day.

#include <gtest/gtest.h>

#include <filesystem>

#include "../run/hud_fixture.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_fader.h"
#include "engine/storage/cached_save_file.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "equipment/equip_manager.h"
#include "lobby/lobby_scene.h"
#include "lobby/lobby_screen.h"
#include "lobby/main_window.h"
#include "playerdata/player_resource_manager.h"
#include "run/map_manager.h"

using core::KDefine;
using lobby::CMainWindow;
using Resources = playerdata::CPlayerResourceManager;

namespace {

// Checks the main window's rules from the outside in: two plain functions for chapter progress and
// the monthly pack, then a live window inside a started game. The fixture copies the game's
// tables, fixes the clock, opens a user's save and wires a play button and chapter picture to the
// window. The tests then set energy, chapter, weapon or saved values directly and call the window,
// looking at what was spent, which popup opened, which page the pager shows and whether a fade
// began. Wallet, popups, equipment and map are found through the one world they share.
constexpr double kDay = 86400.0;
constexpr double kNow = 1.8e9;

TEST(ChapterProgress, ChaptersBeforeTheFurthestAreFullAndAfterItEmpty) {
    // The progress number holds the chapter in its hundreds and the percentage in the rest: 230 is
    // chapter 2 at 30 percent, so chapter 1 is full and chapter 3 has not begun.
    EXPECT_EQ(lobby::CChapterProcessivityBar::Percent(230, 1), 100);
    EXPECT_EQ(lobby::CChapterProcessivityBar::Percent(230, 2), 30);
    EXPECT_EQ(lobby::CChapterProcessivityBar::Percent(230, 3), 0);
    EXPECT_EQ(lobby::CChapterProcessivityBar::Percent(100, 1), 0) << "a new account";
}

TEST(MonthlyPack, PaysOnTheFirstVisitOfEachDayWithinThirtyDaysOfTheStamp) {
    // A whole number of days, so it is exactly midnight UTC. Subtracting whole days stays on day
    // boundaries, which makes the 30-day case hit the limit to the second.
    const double today = 20000 * kDay;
    struct Case {
        const char* what;
        double stampDaysAgo;  // < 0: not bought
        double paidDaysAgo;   // < 0: never paid
        bool firstInDay, pays;
    };
    // The thirty days exclude their end: a stamp 29 days old pays and one of exactly 30 does not.
    // The last case shows that the first-visit flag alone is not enough, as a payment already made
    // on that day also blocks.
    const Case cases[] = {
        {"bought 29 days ago", 29, -1, true, true},
        {"bought exactly 30 days ago", 30, -1, true, false},
        {"bought today", 0, -1, true, true},
        {"not bought", -1, -1, true, false},
        {"a later visit of the day", 1, -1, false, false},
        {"paid yesterday", 5, 1, true, true},
        {"already paid today, on a first visit after midnight in the lobby", 5, 0, true, false},
    };
    for (const Case& c : cases) {
        const engine::UtcTime stamp{today - c.stampDaysAgo * kDay};
        const engine::UtcTime paid{today - c.paidDaysAgo * kDay};
        // A negative count of days stands for a missing time and is passed as a null pointer; the
        // time computed above from such a count is never used.
        EXPECT_EQ(lobby::MonthlyPackPays(c.stampDaysAgo < 0 ? nullptr : &stamp, c.paidDaysAgo < 0 ? nullptr : &paid,
                                         today, c.firstInDay),
                  c.pays)
            << c.what;
    }
}

class MainWindow : public testing_game::HudFixture {
protected:
    void SetUp() override {
        // The tables must be among the game's assets before StartGame; the chapter titles and the
        // equipment made below depend on game data.
        for (const auto& table :
             std::filesystem::directory_iterator(std::filesystem::path(FURY_TEST_DATA_DIR) / "CSV")) {
            std::filesystem::create_directories(assets.Path() / "CSV");
            std::filesystem::copy_file(table.path(), assets.Path() / "CSV" / table.path().filename());
        }
        // Bare popups are enough here, because the tests ask which popup is open and never look
        // inside it.
        for (const char* popup : {"PrepareFunctionPopup", "NotEnoughEnergyPopup", "InfoTextPopup"}) {
            WriteAsset(std::string("Prefabs/Popup/") + popup + ".json",
                       R"({ "components": [ { "type": "RectTransform" } ] })");
        }
        // Energy refills with the clock's time, so a fixed clock keeps the amounts exact: what a
        // test puts in the wallet changes through play alone.
        world.Clock().SetFixed(kNow, 0);
        StartGame({}).SetUserId("u1");
        Resources::Instance(world).CreateES3Resource();
        Frames(1);
        // The title test expects an English name, so the language is set before the chapter
        // picture is made.
        core::CGameManager::Instance(world).localizeString = "_EN";
        engine::Object& screens = world.CreateObject("Screens");
        screens.Add<engine::RectTransform>();
        // This pager gets no pages in its list, so the tests can read its page number but not what
        // it shows.
        pager = &screens.Add<lobby::CLobbyScreenController>();
        // Made inactive and switched on once the button and picture are assigned, so that the
        // window finds both when it first becomes active.
        engine::Object& object = world.CreateInactive("MainWindow", &screens);
        object.Add<engine::RectTransform>();
        window = &object.Add<CMainWindow>();
        engine::Object& play = world.CreateObject("PlayButton", &object);
        play.Add<engine::RectTransform>();
        window->playBtn = &play.Add<engine::Button>();
        engine::Object& picture = world.CreateObject("Chapter", &object);
        picture.Add<engine::RectTransform>();
        auto& image = picture.Add<lobby::CChapterImage>();
        image.title = &world.CreateObject("Title", &picture).Add<engine::Label>();
        image.chapterNum = &world.CreateObject("Number", &picture).Add<engine::Label>();
        window->chapterImage = &image;
        object.SetActive(true);
        auto& equipment = equipment::CEquipManager::Instance(world);
        // A weapon is needed to play. Without this one PlayGame would stop at the notice and send
        // the pager to page 1.
        equipment.currentEquipments.weaponEquipment = equipment.MakeEquipment(110000100);
    }
    // Opens the user's settings anew on each call. The tests write through one handle and read
    // through another, so a match shows that the value reached the shared save.
    engine::SaveFile Setting() { return core::Game::Of(world).UserFile("Setting.es3"); }
    bool Shown(const char* path) { return core::CPopupManager::Instance(world).GetPopupActive(path); }
    Resources& Wallet() { return Resources::Instance(world); }
    bool Fading() { return world.Get<engine::SceneFader>().IsFading(); }

    lobby::CLobbyScreenController* pager = nullptr;
    CMainWindow* window = nullptr;
};

TEST_F(MainWindow, TheStoredChapterShowsUnlessItLiesBeyondTheNextToClear) {
    struct Case {
        const char* what;
        int stored;  // 0: none
        int cleared, shown;
        int storedAfter;
    };
    // The highest chapter allowed is the cleared one plus one: with 2 cleared, a stored 3 is shown
    // but a stored 4 falls back to chapter 1. The fallback is not written back, whereas a missing
    // value is saved as 1.
    const Case cases[] = {
        {"no chapter stored yet", 0, 0, 1, 1},
        {"the next chapter to clear", 3, 2, 3, 3},
        {"beyond it: chapter 1 shows, the stored one stays", 4, 2, 1, 4},
    };
    for (const Case& c : cases) {
        // Both the stored chapter and the cleared one are set again for each case, so no case
        // leans on the one before it.
        if (c.stored == 0) {
            Setting().Delete(lobby::kChapterNumKey);
        } else {
            Setting().Set(lobby::kChapterNumKey, c.stored);
        }
        core::CGameManager::Instance(world).SaveClearChapter(c.cleared);
        window->LoadCurrentChapterNum();
        EXPECT_EQ(window->currentChapterNum, c.shown) << c.what;
        // The default of -1 is no chapter number, so a value that was never saved cannot pass for
        // a stored one.
        EXPECT_EQ(Setting().GetOr(lobby::kChapterNumKey, -1), c.storedAfter) << c.what;
    }
    window->chapterImage->Set(5);
    EXPECT_EQ(window->chapterImage->chapterNum->Text(), "Ch05");
    EXPECT_EQ(window->chapterImage->title->Text(), "Coral Abyss");
}

TEST_F(MainWindow, PlaySpendsSixEnergyOnceAndStartsTheChosenChapter) {
    // Exactly the price of a run, so this also covers the limit: 6 is enough and leaves 0.
    Wallet().energy = 6;
    window->currentChapterNum = 1;
    window->PlayGame();
    EXPECT_EQ(Wallet().GetCurrentEnergy(), 0);
    EXPECT_TRUE(Fading()) << "the fade to the chapter scene";
    EXPECT_EQ(run::CMapManager::Instance(world).GetCurrentChapterNum(), 1);
    EXPECT_FALSE(window->playBtn->Interactable()) << "a second tap cannot start a second run";
    EXPECT_EQ(core::CGameManager::Instance(world).GetES3AchieveFile().GetOr(KDefine::ACHIEVE_PLAY_CHAPTER, 0), 0)
        << "the guided run is not done: nothing is counted";
}

TEST_F(MainWindow, PlayWithoutEnoughEnergyAWeaponOrAnOpenChapterSpendsNothing) {
    struct Case {
        const char* what;
        int energy, chapter;
        bool weapon;
        const char* popup;
        int page;
    };
    // Apart from the first case, energy is plentiful at 30, so the refusal must come from the
    // chapter or the weapon. The first has one point less than the 6 needed. The missing weapon is
    // the one case that also turns the pager, to page 1.
    const Case cases[] = {
        {"5 energy", 5, 1, true, KDefine::POPUP_NEE, 2},
        {"chapter 7", 30, 7, true, KDefine::POPUP_PREPARE, 2},
        {"a chapter still in preparation", 30, lobby::kLastPlayableChapter + 1, true, KDefine::POPUP_PREPARE, 2},
        {"no weapon", 30, 1, false, KDefine::POPUP_INFOTEXT, 1},
    };
    auto& equipment = equipment::CEquipManager::Instance(world).currentEquipments;
    // A copy taken before the loop, because the loop clears the weapon through the reference and
    // later cases need it back.
    const auto weapon = equipment.weaponEquipment;
    for (const Case& c : cases) {
        // Two cases expect the same popup. Without closing it first, the later one would pass on
        // the popup left by the earlier, and the page is reset for the same reason.
        core::CPopupManager::Instance(world).ExitPopup(c.popup);
        pager->SetScreen(2);
        Wallet().energy = c.energy;
        window->currentChapterNum = c.chapter;
        equipment.weaponEquipment = c.weapon ? weapon : std::nullopt;
        window->PlayGame();
        EXPECT_EQ(Wallet().GetCurrentEnergy(), c.energy) << c.what;
        EXPECT_TRUE(Shown(c.popup)) << c.what;
        EXPECT_EQ(pager->GetCurrentScreenNum(), c.page) << c.what;
        EXPECT_FALSE(Fading()) << c.what;
        // The button must stay usable after a refusal, or the player could not try again once the
        // cause is dealt with.
        EXPECT_TRUE(window->playBtn->Interactable()) << c.what;
    }
}

}  // namespace
