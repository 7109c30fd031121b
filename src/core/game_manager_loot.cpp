#include "core/game_manager.h"

#include "engine/storage/save_folder.h"

// The drops and the run's loot store are still to come: nothing drops yet.

namespace core {

engine::Object* CGameManager::CreateMonsterDropItem(run::EDropItem /*kind*/, glm::vec3 /*position*/, int /*num*/) {
    return nullptr;
}

void CGameManager::SaveTempStorage(engine::SaveBatch& batch) {
    batch.Set("DamageCount", nDamageCount);
}

void CGameManager::LoadTempStorage(const engine::SaveFile& file) {
    nDamageCount = file.GetOr("DamageCount", 0);
}

}  // namespace core
