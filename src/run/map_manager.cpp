/*
 * Caches the played chapter in memory over the user's settings file, reading it on first need and
 * writing it when the choice changes, and hands out the current room and chapter scene through
 * handles.
 */
#include "run/map_manager.h"

#include "core/game.h"
#include "core/game_manager.h"
#include "engine/storage/save_folder.h"
#include "run/map.h"
#include "run/map_maker.h"

namespace run {

namespace {
constexpr const char* kSettingFile = "Setting.es3";
constexpr const char* kChapterKey = "ChapterNum";
}  // namespace

CMap* CMapManager::CurrentMap() const {
    return currentMap.Get();
}

void CMapManager::SetCurrentMap(CMap* map) {
    currentMap = map;
}

CMapMaker* CMapManager::ChapterScene() const {
    return chapterScene.Get();
}

int CMapManager::LoadCurrentChpaterNum() {
    engine::World& world = GetWorld();
    engine::SaveFile file = core::Game::Of(world).UserFile(kSettingFile);
    auto stored = file.Get<int>(kChapterKey);
    if (stored.Missing()) {
        nChapterNumber = 1;
        file.Set(kChapterKey, 1);
        return nChapterNumber;
    }
    // A damaged or odd value plays the first chapter, and stays stored as it is for the chapter select.
    nChapterNumber = stored ? *stored : 1;
    // The chapter after the last cleared one is open too: with 2 cleared, 1 to 3 pass and a stored
    // 4 plays as 1.
    if (nChapterNumber < 1 || nChapterNumber > core::CGameManager::Instance(world).GetClearChapter() + 1) {
        nChapterNumber = 1;
    }
    return nChapterNumber;
}

int CMapManager::GetCurrentChapterNum() {
    // Zero, the initial value, means not loaded yet, so the file is read.
    return nChapterNumber > 0 ? nChapterNumber : LoadCurrentChpaterNum();
}

void CMapManager::SetCurrentChapterNum(int num) {
    if (num == 0) {
        num = 1;
    }
    // An unchanged number skips the file write.
    if (num != nChapterNumber) {
        nChapterNumber = num;
        core::Game::Of(GetWorld()).UserFile(kSettingFile).Set(kChapterKey, num);
    }
}

}  // namespace run
