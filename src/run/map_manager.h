#pragma once
// Keeps the chapter being played, the room object shown and the running chapter scene, for the other
// classes of the run.

#include "core/singleton.h"
#include "engine/scene/handle.h"

namespace run {

class CMap;
class CMapMaker;

class CMapManager : public core::CSingleton<CMapManager> {
public:
    static constexpr const char* kName = "CMapManager";

    /// The chapter of the run: the stored choice, or 1 when it is missing or not yet unlocked.
    int LoadCurrentChpaterNum();
    int GetCurrentChapterNum();
    void SetCurrentChapterNum(int num);

    CMap* CurrentMap() const;
    void SetCurrentMap(CMap* map);
    CMapMaker* ChapterScene() const;

    engine::Handle<CMap> currentMap;
    int nChapterNumber = 0;
    engine::Handle<CMapMaker> chapterScene;
};

}  // namespace run
