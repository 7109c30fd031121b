#include "run/map.h"

#include "enemies/enemy_manager.h"

// Drawing a room, its spawn and its clear check are still to come.

namespace run {

void CMap::Describe(engine::Schema<CMap>& /*schema*/) {}

glm::vec2 CMap::GetSummonablePos(glm::vec2 defaultPoint) {
    return defaultPoint;
}

bool CMap::IsAllClear() {
    return enemies::CEnemyManager::Instance(GetWorld()).GetActiveChildCount() == 0;
}

glm::vec3 CMap::GetTLPoint() {
    return mapData != nullptr ? glm::vec3(mapData->topLeft, 0) : glm::vec3(0);
}

glm::vec3 CMap::GetBRPoint() {
    return mapData != nullptr ? glm::vec3(mapData->bottomRight, 0) : glm::vec3(0);
}

}  // namespace run
