#pragma once
// The chapter scene's root: after the shared bootstrap it builds the floors of rooms, moves the player
// through them, saves the run at every room entry and restores it when the scene starts again.

#include <string>
#include <vector>

#include "core/scene_manager.h"
#include "engine/content/schema.h"

namespace run {

class CMapMaker : public core::CSceneManager {
public:
    static void Describe(engine::Schema<CMapMaker>& schema);

    /// Shows the room of a cell of the floor, or builds the next floor for the stairs cell.
    void EnterRoom(int index);
    /// Scales the live enemies to the chapter and the floor; the spawner calls it after a spawn.
    void CalculateStat();
    /// The run has ended: no room exit or room-choice map follows.
    void StopMove() { bStopGame = true; }
    bool bIsStopGame() const { return bStopGame; }
    /// The two title toasts, on real time.
    void OnText(const std::string& title1, const std::string& title2);

    int nChapterNumber = 1;
    int nCurrentFloorNum = 0;
    int nMaxFloorNum = 4;
    int roomPerFloor = 7;
    int mainRouteLength = 6;
    int nCurrentRoomIndex = 0;
    std::vector<int> route;
    float fBaseHPScale = 1;
    float fSquareHP = 1;
    float fBaseAtkScale = 1;
    float fSquareAtk = 1;
    bool bStopGame = false;
};

}  // namespace run
