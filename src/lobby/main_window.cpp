/*
 * Brings up the lobby's front page in stages and turns a tap on play into a run. OnEnable starts
 * Refresh, which waits for sign-in and language, settles currentChapterNum through
 * LoadCurrentChapterNum, draws the card with CChapterImage::Set and, after a further wait, fills
 * the bar with SetProcessivityBar. That order matters, because the card and the bar are both drawn
 * from currentChapterNum. PlayGame reads the same number and goes through its refusals one after
 * another before it spends energy and starts the fade. Widgets are reached through handles that
 * are tested before use, so a layout without one of them still runs.
 */
#include "lobby/main_window.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/csv_reader.h"
#include "core/game.h"
#include "core/game_manager.h"
#include "core/info_text_popup.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/sound_manager.h"
#include "engine/assets/resources.h"
#include "engine/render/atlas.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_fader.h"
#include "engine/scene/world.h"
#include "engine/storage/save_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "equipment/equip_manager.h"
#include "lobby/chapter_select_popup.h"
#include "lobby/lobby_screen.h"
#include "lobby/lobby_setting_popup.h"
#include "playerdata/game_manager_data_load.h"
#include "playerdata/player_resource_manager.h"
#include "playerdata/section_loads.h"
#include "run/map_manager.h"

namespace lobby {
namespace {

using Resources = playerdata::CPlayerResourceManager;
constexpr const char* kSettingFile = "Setting.es3";
constexpr float kSceneFadeSeconds = 1.5f;
constexpr float kNeedWeaponSeconds = 1.5f;
constexpr int kEquipmentPage = 1;

/// The chapter's pictures, normal then grey, from the folder its table row names; none when it has no row.
std::vector<std::shared_ptr<const engine::Sprite>> ChapterSprites(engine::World& world, const core::CsvRow* row) {
    if (row == nullptr) {
        return {};
    }
    const core::Cell* cell = row->Find("IMAGE_PATH");
    engine::Resources& resources = core::Game::Of(world).Resources();
    const std::string folder = cell != nullptr ? core::CellText(*cell) : std::string();
    // A missing cell, an empty folder name or no "atlas" kind gives an empty list, the same result
    // as a chapter without a row; SetOrigin and SetGray turn that into a hidden picture.
    if (folder.empty() || !resources.HasKind("atlas")) {
        return {};
    }
    auto atlas = resources.Load<engine::Atlas>("atlas", folder);
    return atlas ? atlas->sprites : std::vector<std::shared_ptr<const engine::Sprite>>{};
}

}  // namespace

// ---- The chapter picture ----

void CChapterImage::Describe(engine::Schema<CChapterImage>& schema) {
    schema.Field("chapterImage", &CChapterImage::chapterImage);
    schema.Field("title", &CChapterImage::title);
    schema.Field("chapterNum", &CChapterImage::chapterNum);
    schema.Field("chapterSelectPopup", &CChapterImage::chapterSelectPopup);
    schema.Operation("SelectChapter", &CChapterImage::SelectChapter);
}

// Works for any number: every lookup that can fail has a fallback, so a card reused for another
// chapter keeps nothing of the chapter it showed before.
void CChapterImage::Set(int num) {
    engine::World& world = GetWorld();
    auto& manager = core::CGameManager::Instance(world);
    nCurrentChapterNum = num;
    const core::CsvRow* row = manager.chapterData.Find(num);
    if (title) {
        const core::Cell* key = row != nullptr ? row->Find("NAME_KEY") : nullptr;
        // The empty text is set on purpose; skipping the call would leave the previous chapter's
        // name on the card.
        title->SetText(key != nullptr ? manager.GetLocalize(core::CellText(*key), true) : std::string());
    }
    if (chapterNum) {
        // At least two digits: 5 gives "Ch05", 12 gives "Ch12".
        chapterNum->SetText(fmt::format("Ch{:02d}", num));
    }
    // The list has to be replaced before SetOrigin reads its first entry. Since Set ends with the
    // normal picture, a card that should look locked needs SetGray after Set, not before.
    sprites = ChapterSprites(world, row);
    SetOrigin();
}

void CChapterImage::SetGray() {
    // The second picture needs a list of at least two; with only one the picture is hidden rather
    // than shown as if the chapter were open.
    ShowPicture(sprites.size() > 1 ? sprites[1] : nullptr);
}

void CChapterImage::SetOrigin() {
    ShowPicture(sprites.empty() ? nullptr : sprites[0]);
}

void CChapterImage::ShowPicture(std::shared_ptr<const engine::Sprite> sprite) {
    if (chapterImage) {
        // A chapter without its picture shows none, rather than a blank card.
        chapterImage->SetEnabled(sprite != nullptr);
        // The pointer is moved away here, so the null test that decides visibility has to come
        // first.
        chapterImage->SetSprite(std::move(sprite));
    }
}

void CChapterImage::SelectChapter() {
    if (CChapterSelectPopup* popup = chapterSelectPopup.Get()) {
        popup->SelectChapter();
    }
}

// ---- The progress bar ----

void CChapterProcessivityBar::Describe(engine::Schema<CChapterProcessivityBar>& schema) {
    schema.Field("processText", &CChapterProcessivityBar::processText);
    schema.Field("barImage", &CChapterProcessivityBar::barImage);
}

int CChapterProcessivityBar::Percent(int processivity, int chapter) {
    // The clamp covers chapters behind and ahead of the furthest one. With processivity 250,
    // chapter 1 gives 150 and is cut to 100, chapter 2 gives 50, and chapter 3 gives -50 and is
    // raised to 0.
    return std::clamp(processivity - chapter * 100, 0, 100);
}

void CChapterProcessivityBar::SetBar(int currentChapter) {
    const int percent = Percent(core::CGameManager::Instance(GetWorld()).nProcessivity, currentChapter);
    if (barImage) {
        // The fill is a fraction while the text shows whole percent: 50 becomes 0.5 here and "50%"
        // below.
        barImage->SetFillAmount(static_cast<float>(percent) * 0.01f);
    }
    if (processText) {
        processText->SetText(fmt::format("{}%", percent));
    }
}

// ---- The main window ----

void CMainWindow::Describe(engine::Schema<CMainWindow>& schema) {
    schema.Field("chapterImage", &CMainWindow::chapterImage);
    schema.Field("playBtn", &CMainWindow::playBtn);
    schema.Field("chapterProcessivityBar", &CMainWindow::chapterProcessivityBar);
    schema.Field("chapterBG1", &CMainWindow::chapterBG1);
    schema.Field("chapterBG2", &CMainWindow::chapterBG2);
    schema.Field("controller", &CMainWindow::controller);
    schema.Operation("PlayGame", &CMainWindow::PlayGame);
    schema.Operation("OpenChapterSelectPopup", &CMainWindow::OpenChapterSelectPopup);
    schema.Operation("OpenSettingPopup", &CMainWindow::OpenSettingPopup);
    schema.Operation("OpenPrepare", &CMainWindow::OpenPrepare);
}

void CMainWindow::OnEnable() {
    if (!controller) {
        if (engine::Object* parent = GetObject().Parent()) {
            controller = parent->Get<CLobbyScreenController>();
        }
    }
    // Ending the earlier routine first keeps a single Refresh at work when the window is enabled
    // again.
    StopRoutine(refreshing);
    refreshing = StartRoutine(Refresh());
}

// A hidden window stops waiting; the next OnEnable starts the sequence from the beginning.
void CMainWindow::OnDisable() {
    StopRoutine(refreshing);
}

engine::Routine CMainWindow::Refresh() {
    auto& manager = core::CGameManager::Instance(GetWorld());
    // The chapter number lies in a per-user file, so it is not read until there is a signed-in
    // user.
    co_await engine::Until([&manager] { return manager.SignedIn(); });
    // Set asks for the chapter's name in the current language, which has to be known by then.
    co_await engine::Until([&manager] { return !manager.localizeString.empty(); });
    LoadCurrentChapterNum();
    if (CChapterImage* image = chapterImage.Get()) {
        image->Set(currentChapterNum);
    }
    // The card is already on screen during this wait; only the bar depends on it. The null test
    // comes first because allDataLoad may not exist yet when the condition is checked.
    co_await engine::Until([&manager] {
        return manager.allDataLoad != nullptr && manager.allDataLoad->achieveLoad.bIsCurrnetAcheiveLoad;
    });
    SetProcessivityBar();
    co_await engine::Seconds(0.5);
}

void CMainWindow::LoadCurrentChapterNum() {
    engine::World& world = GetWorld();
    engine::SaveFile file = core::Game::Of(world).UserFile(kSettingFile);
    engine::ReadResult<int> stored = file.Get<int>(kChapterNumKey);
    if (!stored) {
        // Missing or unreadable: the first chapter, stored so the chapter scene reads the same.
        currentChapterNum = 1;
        SaveCurrentChapterNum();
        return;
    }
    currentChapterNum = *stored;
    // With chapter 2 as the furthest cleared, 1 to 3 are accepted, while 4, 0 or a negative number
    // falls back to 1. Only the member changes here, not the file.
    if (currentChapterNum > core::CGameManager::Instance(world).GetClearChapter() + 1 || currentChapterNum < 1) {
        currentChapterNum = 1;
    }
}

void CMainWindow::SaveCurrentChapterNum() {
    // Uses the file and key that LoadCurrentChapterNum reads, so the two must be changed together.
    core::Game::Of(GetWorld()).UserFile(kSettingFile).Set(kChapterNumKey, currentChapterNum);
}

void CMainWindow::SetProcessivityBar() {
    if (CChapterProcessivityBar* bar = chapterProcessivityBar.Get()) {
        bar->SetBar(currentChapterNum);
    }
}

// Each refusal returns before MinusResource, so the order of the checks decides which message the
// player sees when several apply: closed chapter, then weapon, then energy.
void CMainWindow::PlayGame() {
    engine::World& world = GetWorld();
    auto& manager = core::CGameManager::Instance(world);
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_UI_TOUCH, 1.0f);
    auto& popups = core::CPopupManager::Instance(world);
    // With the present limits of 3 and 7 the second test alone refuses chapter 4 and up. The first
    // matters once kLastPlayableChapter is raised: at 8, chapter 5 would start but 7 would still
    // be refused.
    if (currentChapterNum >= kFirstClosedChapter || currentChapterNum > kLastPlayableChapter) {
        popups.OpenPopup(core::KDefine::POPUP_PREPARE);
        return;
    }
    if (!equipment::CEquipManager::Instance(world).currentEquipments.weaponEquipment) {
        core::ShowToast(world, manager.GetLocalize("NEED_WEAPON", true), kNeedWeaponSeconds);
        if (CLobbyScreenController* pager = controller.Get()) {
            pager->SetScreen(kEquipmentPage);
        }
        return;
    }
    auto& resources = Resources::Instance(world);
    // This only asks whether the energy suffices; the deduction follows once nothing can refuse
    // the run.
    if (!resources.ModulateValueCheck(Resources::E_ENERGY, kPlayEnergy, 0)) {
        popups.OpenPopup(core::KDefine::POPUP_NEE);
        return;
    }
    // Looked up before the energy is taken, so a world without a fader costs the player nothing.
    auto* fader = world.Find<engine::SceneFader>();
    if (fader == nullptr) {
        return;
    }
    resources.MinusResource(Resources::E_ENERGY, kPlayEnergy, 0, true);
    // The map manager is given the chapter before the fade to "ChapterScene" begins.
    run::CMapManager::Instance(world).SetCurrentChapterNum(currentChapterNum);
    fader->FadeTo("ChapterScene", {0.0f, 0.0f, 0.0f, 1.0f}, kSceneFadeSeconds);
    // Runs count towards the achievement and the daily quest only once "DoneTutorial" is in the
    // player's file; the key's presence is tested, not its value.
    if (core::Game::Of(world).UserFile("GameInfo.es3").Has("DoneTutorial")) {
        manager.SetAchieveData(core::KDefine::ACHIEVE_PLAY_CHAPTER, 1);
        manager.AddDailyQuestKeyAmount("PLAY_CHAPTER", 1, true);
    }
    equipment::CEquipManager::Instance(world).SaveIdListInDB();
    // One run per tap: a second tap during the fade would start a second run.
    if (engine::Button* button = playBtn.Get()) {
        button->SetInteractable(false);
    }
}

void CMainWindow::OpenChapterSelectPopup() {
    engine::Object* popup = core::CPopupManager::Instance(GetWorld()).OpenPopup(core::KDefine::POPUP_CHAPTERSELECT);
    if (popup != nullptr) {
        if (auto* map = popup->Get<CChapterSelectPopup>()) {
            // The map receives the number on show and this window itself, so it works on the live
            // page and not on a copy.
            map->SetPopup(currentChapterNum, *this);
        }
    }
}

void CMainWindow::OpenSettingPopup() {
    engine::World& world = GetWorld();
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_UI_TOUCH, 1.0f);
    engine::Object* popup = core::CPopupManager::Instance(world).OpenPopup("Prefabs/Popup/LobbySettingPopup");
    if (popup != nullptr) {
        if (auto* settings = popup->Get<CLobbySettingPopup>()) {
            settings->mainWindow = &GetObject();
        }
    }
}

void CMainWindow::OpenPrepare() {
    engine::World& world = GetWorld();
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_UI_TOUCH, 1.0f);
    core::CPopupManager::Instance(world).OpenPopup(core::KDefine::POPUP_PREPARE);
}

}  // namespace lobby
