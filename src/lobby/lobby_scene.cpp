#include "lobby/lobby_scene.h"

#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"

namespace lobby {

void CLobbyScene::OnCreate() {
    CSceneManager::OnCreate();
    auto& manager = core::CGameManager::Instance(GetWorld());
    if (!manager.CheckIdLoad()) {
        manager.IdCheckStart();
    }
    core::CSoundManager::Instance(GetWorld()).PlayBackgroundSound(core::KDefine::SFP_BGM_LOBBY, true);
}

}  // namespace lobby
