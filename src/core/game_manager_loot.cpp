#include "core/game_manager.h"

// The drops and the run's loot store are still to come: nothing drops yet.

namespace core {

engine::Object* CGameManager::CreateMonsterDropItem(run::EDropItem /*kind*/, glm::vec3 /*position*/, int /*num*/) {
    return nullptr;
}

}  // namespace core
