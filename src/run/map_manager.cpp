#include "run/map_manager.h"

#include "run/map.h"
#include "run/map_maker.h"

// Reading and storing the chosen chapter is still to come: every run is chapter 1.

namespace run {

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
    nChapterNumber = 1;
    return nChapterNumber;
}

int CMapManager::GetCurrentChapterNum() {
    return nChapterNumber > 0 ? nChapterNumber : LoadCurrentChpaterNum();
}

void CMapManager::SetCurrentChapterNum(int num) {
    nChapterNumber = num == 0 ? 1 : num;
}

}  // namespace run
