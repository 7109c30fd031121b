// The two popups the lobby's entry opens: the offer to continue a stored run (continuing fades to the
// chapter scene and spends nothing; declining forgets only the stored run) and the level-up celebration
// (several levels at once, or one more while it is up, show one popup with the level reached and one
// fanfare).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../run/hud_fixture.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/sound.h"
#include "core/sound_manager.h"
#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_fader.h"
#include "engine/storage/save_folder.h"
#include "engine/ui/label.h"
#include "lobby/level_up_popup.h"
#include "lobby/load_game_popup.h"
#include "playerdata/player_resource_manager.h"
#include "run/map_manager.h"
#include "shipped.h"

using core::KDefine;
using lobby::CLevelUpPopup;
using lobby::CLoadGamePopup;
using Resources = playerdata::CPlayerResourceManager;

namespace {

constexpr double kNow = 1.8e9;

// Opens both popups through the popup manager, with scene loading replaced by a list of names and
// the fanfare by a clip that exists only in memory. Tests can then count scene changes and
// fanfares without shipped scenes or sound files.
class EntryPopups : public testing_game::HudFixture {
protected:
    void SetUp() override {
        for (const char* path : {"Prefabs/Popup/LoadGamePopup.json", "Prefabs/UI/Popup.json", "Prefabs/UI/Button.json",
                                 "Prefabs/UI/ButtonGreen.json", "Prefabs/UI/ButtonRed.json"}) {
            WriteAsset(path, testing_game::Shipped(path));
        }
        // The level-up popup as shipped but for its pictures and clips, which this test does not load.
        WriteAsset("Prefabs/Popup/LevelUpPopup.json", R"({
            "components": [ { "type": "RectTransform" },
                            { "type": "CLevelUpPopup", "levelText": "Level", "particle": "Burst", "energyLine": "Energy" } ],
            "children": [
              { "name": "Level", "components": [ { "type": "RectTransform" }, { "type": "Label" } ] },
              { "name": "Energy", "components": [ { "type": "RectTransform" }, { "type": "Label" } ] },
              { "name": "Burst", "components": [ { "type": "RectTransform" },
                  { "type": "ParticleSystem", "rate": 0, "duration": 1.6, "playOnShow": false, "maxParticles": 40,
                    "bursts": [[0.1, 24]], "startLifetime": [1, 1] } ] } ] })");
        testing_game::CopyShippedTables(assets.Path());
        // The Burst child of the prefab above needs both this type and the manager installed
        // below, so they are set up before a popup opens.
        registry.Register<engine::ParticleSystem>("ParticleSystem");
        world.Install<engine::ParticleSystemManager>(world);
        engine::AddSoundResources(resources);
        // Stored under the path the popup plays, so no sound file is needed. The length of 2
        // seconds is what later waits are measured against.
        auto fanfare = std::make_shared<engine::AudioClip>();
        fanfare->path = KDefine::SFP_UI_LEVEL_UP;
        fanfare->length = 2.0;
        resources.Put("sound", KDefine::SFP_UI_LEVEL_UP, fanfare);
        // Records the scene's name and reports success without building anything, so the popup and
        // its managers stay available after a change of scene.
        world.SetSceneBuilder([this](engine::World&, const std::string& name) {
            scenesLoaded.push_back(name);
            return true;
        });
        world.Clock().SetFixed(kNow, 0);
        StartGame({.device = &device}).SetUserId("u1");
        Wallet().CreateES3Resource();
        Frames(1);
        Language("_EN");
    }
    void Language(const char* suffix) { core::CGameManager::Instance(world).localizeString = suffix; }
    Resources& Wallet() { return Resources::Instance(world); }
    engine::SaveFile GameInfo() { return core::Game::Of(world).UserFile("GameInfo.es3"); }
    // Opens a popup and returns its component, or throws when the popup or the component is
    // missing, since a function returning a reference can't use ASSERT. The one frame lets the
    // popup fill in its texts before a test reads them.
    template <class T>
    T& Open(const char* path) {
        engine::Object* shown = Popups().OpenPopup(path);
        if (shown == nullptr || shown->Get<T>() == nullptr) {
            throw std::runtime_error(std::string("did not open: ") + path);
        }
        Frames(1);
        return *shown->Get<T>();
    }
    // Refers to the sound manager's own list of voices for this clip. Its size tells how many were
    // started side by side, so the tests ask for it anew each time.
    const std::vector<engine::Handle<core::CSound>>& Fanfares() {
        return core::CSoundManager::Instance(world).EffectVoices(KDefine::SFP_UI_LEVEL_UP);
    }

    std::vector<std::string> scenesLoaded;
};

TEST_F(EntryPopups, TheQuestionIsInTheLanguageInUseWithTheThaiFace) {
    // Only the Thai text is preceded by this font tag; the other languages are shown as they stand
    // in the table.
    const std::string thaiFace = core::CGameManager::Instance(world).font_TH;
    struct Case {
        const char* language;
        std::string text;
    };
    const Case cases[] = {
        {"_EN", "You left a run unfinished.<br>Continue where you left off?"},
        {"_KO", "끝내지 못한 모험이 있어요.<br>이어서 할까요?"},
        {"_TH", thaiFace + "มีการผจญภัยที่ยังเล่นไม่จบ<br>จะเล่นต่อจากเดิมไหม?"},
    };
    for (const Case& c : cases) {
        Language(c.language);
        // Closes the previous row's popup, so the question is written again in the new language.
        Popups().ExitPopup(CLoadGamePopup::kPath);
        CLoadGamePopup& popup = Open<CLoadGamePopup>(CLoadGamePopup::kPath);
        EXPECT_EQ(popup.infoText->Text(), c.text) << c.language;
    }
}

TEST_F(EntryPopups, DecliningForgetsTheStoredRunAndNothingElse) {
    // Puts one key of the stored run beside three that must survive. The commit is asserted,
    // because with nothing stored the checks below would prove nothing.
    ASSERT_TRUE(GameInfo()
                    .Batch()
                    .Set("ProgressData", 7)
                    .Set("DoneTutorial", true)
                    .Set("ClearChapterNum", 2)
                    .Set("TempStorage", std::vector<int>{1, 2})
                    .Commit());
    Open<CLoadGamePopup>(CLoadGamePopup::kPath).Cancel();
    EXPECT_FALSE(GameInfo().Has("ProgressData"));
    // The comparison includes the order: the remaining keys keep the order in which they were set.
    EXPECT_EQ(GameInfo().Keys(), (std::vector<std::string>{"DoneTutorial", "ClearChapterNum", "TempStorage"}));
    EXPECT_FALSE(Popups().GetPopupActive(CLoadGamePopup::kPath));
    // Two seconds, longer than the fade of a second and a half, so a scene change wrongly started
    // by declining would have shown up by now.
    Frames(120);
    EXPECT_TRUE(scenesLoaded.empty());
}

TEST_F(EntryPopups, ADamagedGameFileIsLeftAsItIsAndTheFaultNamesIt) {
    ASSERT_TRUE(GameInfo().Set("ProgressData", 7));
    const std::filesystem::path file = data.Path() / "u1" / "GameInfo.es3";
    // Makes sure the path is the file the game really uses. Otherwise the next step would create a
    // stray file and leave the real one whole.
    ASSERT_TRUE(std::filesystem::exists(file));
    testing_game::WriteText(file, "not a save file");
    engine::log::Capture log;
    Open<CLoadGamePopup>(CLoadGamePopup::kPath).Cancel();
    EXPECT_TRUE(log.Contains("GameInfo.es3", engine::LogLevel::Error));
    std::ifstream in(file);
    // The content must be unchanged. Removing the key by writing a fresh save would wipe out
    // whatever else might still be recovered from the damaged file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a save file");
    // The unreadable file does not trap the player: the popup closes all the same.
    EXPECT_FALSE(Popups().GetPopupActive(CLoadGamePopup::kPath));
}

TEST_F(EntryPopups, ContinuingFadesToTheChapterSceneInOneAndAHalfSecondsAndSpendsNothing) {
    ASSERT_TRUE(GameInfo().Set("ProgressData", 7));
    // A chapter is chosen beforehand to show that continuing leaves the choice alone.
    run::CMapManager::Instance(world).SetCurrentChapterNum(3);
    const int energy = Wallet().GetCurrentEnergy();
    CLoadGamePopup& popup = Open<CLoadGamePopup>(CLoadGamePopup::kPath);
    // The popup hides at once while the fade goes on, so the second press reaches a popup that is
    // already closed. The reference stays valid because hiding does not destroy it.
    popup.LoadGame();
    popup.LoadGame();  // a second press during the fade changes nothing
    EXPECT_FALSE(Popups().GetPopupActive(CLoadGamePopup::kPath));
    EXPECT_TRUE(world.Find<engine::SceneFader>()->IsFading());
    Frames(84);  // 1.4 s: still fading out
    EXPECT_TRUE(scenesLoaded.empty());
    // 84 + 12 frames are 1.6 seconds, just past the end of the fade.
    Frames(12);
    // Exactly one entry, so the second press did not queue another load.
    EXPECT_EQ(scenesLoaded, std::vector<std::string>{"ChapterScene"});
    EXPECT_EQ(Wallet().GetCurrentEnergy(), energy);
    EXPECT_EQ(run::CMapManager::Instance(world).GetCurrentChapterNum(), 3);
    EXPECT_TRUE(GameInfo().Has("ProgressData")) << "the chapter scene takes the run back";
}

TEST_F(EntryPopups, SeveralLevelsAndOneMoreWhileShownMakeOnePopupOneFanfareAndOneBurst) {
    Wallet().playerLevel = 1;
    Wallet().playerExp = 0;
    // Starts low, so that the two levels' energy, 4 + 60 = 64, is what fills the meter and brings
    // up the energy line.
    Wallet().energy = 4;
    Wallet().AddPlayerExp(300);  // levels 2 and 3
    Frames(1);
    // The same pointer is used through to the end, after closing and reopening too, as the popup
    // object is reused.
    auto* popup = Popups().GetPopup(CLevelUpPopup::kPath)->Get<CLevelUpPopup>();
    ASSERT_TRUE(Popups().GetPopupActive(CLevelUpPopup::kPath));
    EXPECT_EQ(popup->levelText->Text(), "3");
    EXPECT_TRUE(popup->energyLine->ActiveSelf()) << "each level filled the meter: 4 + 60";
    // Asserted, not just expected, because the lines below index the first voice.
    ASSERT_EQ(Fanfares().size(), 1u);
    EXPECT_TRUE(popup->particle->IsPlaying());
    // Half a second of playing gives both times a value well above zero, so a restart would show
    // as a smaller number further down.
    Frames(30);
    const float burstTime = popup->particle->Time();
    const double fanfareTime = Fanfares()[0]->GetCurrentTime();

    // The 15 points left from the first gain stay on top, so exactly one level is added.
    Wallet().AddPlayerExp(Resources::GetNeedExp(3));  // level 4 while it is up
    Frames(1);
    EXPECT_EQ(popup->levelText->Text(), "4");
    EXPECT_EQ(Fanfares().size(), 1u);
    EXPECT_GT(Fanfares()[0]->GetCurrentTime(), fanfareTime) << "the fanfare plays on, not again";
    EXPECT_GT(popup->particle->Time(), burstTime) << "the burst is not started again";
    // Three levels at 30 energy each on top of the first 4, which makes 94.
    EXPECT_EQ(Wallet().GetCurrentEnergy(), 4 + 90);

    popup->Close();
    EXPECT_FALSE(Popups().GetPopupActive(CLevelUpPopup::kPath));
    // About 2.2 seconds against a clip of 2, so a voice found playing afterwards can only belong
    // to the new showing.
    Frames(130);  // the fanfare has ended
    Wallet().AddPlayerExp(Resources::GetNeedExp(4));
    Frames(1);
    EXPECT_EQ(popup->levelText->Text(), "5");
    EXPECT_TRUE(Fanfares()[0]->IsPlaying()) << "a new showing plays again";
    // One frame after reopening, the burst's time is close to zero, so it began again and did not
    // carry on from the first showing.
    EXPECT_LT(popup->particle->Time(), 0.1f);
}

TEST_F(EntryPopups, TheEnergyLineShowsOnlyWhileTheMeterIsFull) {
    Wallet().energy = 12;
    // Opened directly and not through a level gain, which would add energy and fill the meter
    // before the first check.
    auto& popup = Open<CLevelUpPopup>(CLevelUpPopup::kPath);
    EXPECT_FALSE(popup.energyLine->ActiveSelf());
    Wallet().AddResourcce(Resources::E_ENERGY, 30, 0, true);
    // The popup stays up while the meter goes from 12 to 42, so the line has to follow the energy
    // during a showing and not only when it opens.
    Frames(1);
    EXPECT_TRUE(popup.energyLine->ActiveSelf());
}

}  // namespace
