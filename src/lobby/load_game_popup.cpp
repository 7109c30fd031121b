/*
 * Asks whether to resume the stored run and carries out the answer. Show fills in the question
 * once the texts are there. Continuing leaves the stored data untouched and fades to the chapter
 * scene, while declining deletes it; both then close the popup by its path.
 */
#include "lobby/load_game_popup.h"

#include <fmt/format.h>

#include "core/game.h"
#include "core/game_manager.h"
#include "core/popup_manager.h"
#include "engine/log.h"
#include "engine/scene/scene_fader.h"
#include "engine/scene/world.h"
#include "engine/storage/save_folder.h"
#include "engine/ui/label.h"

namespace lobby {
namespace {
constexpr const char* kChapterScene = "ChapterScene";
constexpr const char* kGameInfoFile = "GameInfo.es3";
// Has to match the key the lobby looks for in the same file when it decides whether to open this
// popup.
constexpr const char* kProgressKey = "ProgressData";
}  // namespace

void CLoadGamePopup::Describe(engine::Schema<CLoadGamePopup>& schema) {
    schema.Field("infoText", &CLoadGamePopup::infoText);
    schema.Operation("LoadGame", &CLoadGamePopup::LoadGame);
    schema.Operation("Cancel", &CLoadGamePopup::Cancel);
}

void CLoadGamePopup::OnEnable() {
    StopRoutine(showing);
    showing = StartRoutine(Show());
}

void CLoadGamePopup::OnDisable() {
    StopRoutine(showing);
}

engine::Routine CLoadGamePopup::Show() {
    core::CGameManager& manager = core::CGameManager::Instance(GetWorld());
    // The wait ends at once when the texts are already loaded; until then the label keeps its text
    // from content.
    co_await engine::Until([&manager] { return !manager.localizeString.empty(); });
    if (engine::Label* label = infoText.Get()) {
        label->SetText(manager.GetLocalize("LOAD_GAME", true));
    }
}

void CLoadGamePopup::LoadGame() {
    engine::World& world = GetWorld();
    if (auto* fader = world.Find<engine::SceneFader>()) {
        fader->FadeTo(kChapterScene, {0.0f, 0.0f, 0.0f, 1.0f}, kFadeSeconds);
    }
    core::CPopupManager::Instance(world).ExitPopup(kPath);
}

void CLoadGamePopup::Cancel() {
    engine::World& world = GetWorld();
    engine::SaveFile file = core::Game::Of(world).UserFile(kGameInfoFile);
    // Removes this one key and leaves the rest of the file alone. A failed delete is logged, and
    // the popup closes all the same.
    if (auto deleted = file.Delete(kProgressKey); !deleted) {
        // The run stays stored and is offered again at the next visit.
        engine::log::Error("{}", fmt::format("the unfinished run could not be forgotten: {}", deleted.Message()));
    }
    core::CPopupManager::Instance(world).ExitPopup(kPath);
}

}  // namespace lobby
