#include "run/map_maker.h"

#include "enemies/enemy_manager.h"

// The scene's start, the floors and the room entries are still to come.

namespace run {

void CMapMaker::Describe(engine::Schema<CMapMaker>& /*schema*/) {}

void CMapMaker::EnterRoom(int index) {
    nCurrentRoomIndex = index;
}

void CMapMaker::CalculateStat() {
    enemies::CEnemyManager::Instance(GetWorld())
        .CalculateStat(fBaseHPScale, fSquareHP, fSquareAtk, fBaseAtkScale, nCurrentFloorNum - 1);
}

void CMapMaker::OnText(const std::string& /*title1*/, const std::string& /*title2*/) {}

}  // namespace run
