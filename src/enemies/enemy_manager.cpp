#include "enemies/enemy_manager.h"

#include "engine/scene/object.h"

// The pools, the stat table and the stat pass are still to come: no enemy comes out yet, so every room
// counts as clear.

namespace enemies {

engine::Object* CEnemyManager::GetEnemyObject(const std::string& /*name*/) {
    return nullptr;
}
engine::Object* CEnemyManager::GetEnemyObject(const std::string& /*name*/, glm::vec3 /*position*/) {
    return nullptr;
}
void CEnemyManager::PushEnemyObject(const std::string& /*name*/, engine::Object& enemy, glm::vec3 /*localScale*/) {
    enemy.SetActive(false);
}
void CEnemyManager::PushEnemyObject(const std::string& /*name*/, engine::Object& enemy) {
    enemy.SetActive(false);
}
void CEnemyManager::AllPush() {}
void CEnemyManager::CalculateStat(float /*fBasePercent*/, float /*fPercentAmount*/, float /*fAtkPercent*/,
                                  float /*fBaseAtkPercent*/, int /*powerUpCount*/) {}
void CEnemyManager::CheckIndicatorActive() {}
int CEnemyManager::GetActiveChildCount() {
    return 0;
}

}  // namespace enemies
