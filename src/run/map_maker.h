#pragma once
// The chapter scene's root: after the shared bootstrap it builds the floors of rooms, moves the player
// through them, saves the run at every room entry and restores it when the scene starts again.
//
// It owns the room templates of the chapter (loaded from the chapter's folder of drawings) and the current
// floor; the one room object (CMap) shows the room of the cell entered. CMapManager points at it for the
// rest of the run.

#include <string>
#include <vector>

#include "core/scene_manager.h"
#include "engine/content/schema.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "run/floor_generation.h"
#include "run/map.h"
#include "run/progress_data.h"

namespace engine {
class Label;
}

namespace core {
class CAlphaVariation;
}

namespace run {

class CTutorial;

class CMapMaker : public core::CSceneManager {
public:
    static void Describe(engine::Schema<CMapMaker>& schema);

    /// Shows the room of a cell of the floor, or builds the next floor for the stairs cell.
    void EnterRoom(int index);
    /// Scales the live enemies to the chapter and the floor; the spawner calls it after a spawn.
    void CalculateStat();
    /// The run has ended: no room exit or room-choice map follows, and the room's pending steps stop.
    void StopMove();
    bool bIsStopGame() const { return bStopGame; }
    /// The two title toasts, on real time.
    void OnText(const std::string& title1, const std::string& title2);
    /// The room is cleared: after a moment the room-choice map opens, or the victory result.
    void Clear();
    /// A cell's doors for the log: right, left, down, up as "0"/"1".
    static std::string DoorNum(const stRoom& room);

    /// Sorts templates into the lists of their kind and looks up their enemies' templates.
    void SetTemplates(std::vector<MapData> rooms);
    /// The template of a cell of the current floor; null for an empty cell and the stairs.
    const MapData* TemplateOf(int cell) const;
    /// What the floors are grown from, as the fields and template lists stand.
    FloorSettings Settings() const;
    /// Builds floors until one is made (the next floor of the run).
    void MakeFloor();
    /// Writes the run at a room entry (or, at the first entry after a restore, deletes the stored one).
    void SaveProgressData();
    /// Takes the run back from the stored record; false (and the record dropped) when it does not fit.
    bool LoadProgressData();
    /// The guided first run: its one floor of three rooms, the first entered and its guide made in it.
    void SetTutorial();
    const Floor& CurrentFloor() const { return floor; }

    bool bNoActive = false;
    float fBaseHPScale = 1;
    float fSquareHP = 1;
    float fBaseAtkScale = 1;
    float fSquareAtk = 1;
    int nChapterNumber = 1;
    std::vector<MapData> normalMapList;
    std::vector<MapData> finalBossMapList;
    std::vector<MapData> buffMap;
    std::vector<MapData> chestMap;
    std::vector<int> nBuffMapIndexList;
    /// The atlases a run shows only later (the enemies, the loot, the effects, the skills, the room-choice map,
    /// the blessings, the result), decoded in the scene's first frames, while its fade still covers the screen:
    /// decoded at first sight, the enemies' sheet alone would hold up the frame in which the first room's
    /// enemies come out.
    std::vector<std::string> preloadAtlases;
    /// The atlases only some chapters show, loaded the same way: entry N for chapter N, entry 0 for the guided
    /// run (a chapter's own enemies, its room-choice map's backdrops). A chapter past the list, or a run made
    /// before anyone signed in, loads every entry.
    std::vector<std::vector<std::string>> chapterAtlases;
    bool bAutoLoadMap = true;
    std::vector<int> route;
    int nCurrentFloorNum = 0;
    int roomPerFloor = 7;
    int nMaxFloorNum = 4;
    int mainRouteLength = 6;
    engine::Handle<CMap> map;
    engine::Handle<engine::Label> mapInfo;
    int mapArrayXSize = 3;
    int mapArrayYSize = 4;
    std::vector<int> copyMap;
    int nCurrentRoomIndex = 0;
    engine::Handle<engine::Object> player;
    int bossRoomIdx = -1;
    int stairIdx = -1;
    int bossRoomPerFloor = 1;
    /// The floor's cells (templates by index into the list of their kind, and doors) and cell codes.
    Floor floor;
    SProgressData struProgressData;
    engine::Handle<core::CAlphaVariation> titleText;
    engine::Handle<core::CAlphaVariation> titleText2;
    /// The guided run's guide; empty in an ordinary run.
    engine::Handle<CTutorial> tutorialObj;
    bool bIsLoaded = false;
    int nSkillMonSummonCount = 2;
    bool bStopGame = false;

protected:
    void OnCreate() override;
    void OnApplicationPause() override;
    void OnApplicationResume() override;

private:
    engine::Routine StartSequence();
    engine::Routine RoomExit();
    engine::Routine PreloadAtlases();
    bool SignedIn() const;
    /// preloadAtlases and the entry of chapterAtlases for the run about to start.
    std::vector<std::string> AtlasesToPreload();
    bool DoneTutorial() const;
    void FindSceneObjects();
    void PlayChapterMusic();
    void ReadChapterScaling();
    void StartNewRun();
    /// A run starts with nothing collected, whatever an earlier run left in memory.
    void ForgetLoot();
    void LogFloor() const;
    void OpenPauseIfPlaying();
    int PlayerHp() const;
    /// The stored run's blessings, given again in the order taken, on the numbers of a fresh run.
    void ApplyStoredBuffs();

    engine::RoutineId roomExit_;
};

}  // namespace run
