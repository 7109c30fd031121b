#include "core/scene_manager.h"

#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "core/resource_manager.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/ranged_object_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "equipment/equip_manager.h"
#include "playerdata/firebase_manager.h"
#include "playerdata/google_ads_manager.h"
#include "playerdata/player_resource_manager.h"
#include "run/damage_floating.h"
#include "run/hp_bar.h"
#include "run/player_manager.h"
#include "skills/skill_manager.h"

namespace core {

CSceneManager* CSceneManager::CurrentSceneManager(engine::World& world) {
    engine::Object* root = world.FindActive(KDefine::NAME_SCENE_MANAGER);
    return root == nullptr ? nullptr : root->GetInChildren<CSceneManager>();
}

void CSceneManager::OnCreate() {
    engine::World& world = GetWorld();
    Game& game = Game::Of(world);
    if (game.Services().device != nullptr) {
        game.Services().device->KeepScreenOn(true);
    }
    // The managers, in the order the game relies on: each may use the ones made before it.
    CGameManager::Create(world);
    CPopupManager::Create(world);
    playerdata::CFirebaseManager::Create(world);
    CResourceManager::Create(world);
    playerdata::CGoogleAdsManager::Create(world);
    skills::CSkillManager::Create(world);
    equipment::CEquipManager::Create(world);
    enemies::CRangedObjectManager::Create(world);
    enemies::CEnemyPatternManager::Create(world);
    run::CPlayerManager::Create(world);
    playerdata::CPlayerResourceManager::Create(world);
    // The back key arrives as an event of the UI; the frame step acts on it.
    if (auto* ui = world.Find<engine::UiSystem>()) {
        ui->BackKey().Add([this] { bBackPressed = true; }, this);
    }
    // The surviving popup canvas draws through this scene's camera.
    CPopupManager::Instance(world).CanvasSetting();
    // The surviving world canvases of the bars and the numbers go back under their managers.
    run::CHPBarManager::Instance(world).CanvasSetting();
    run::CDamageFloatingManager::Instance(world).CanvasSetting();
}

void CSceneManager::OnFrame() {
    if (!bBackPressed) {
        return;
    }
    bBackPressed = false;
    Game& game = Game::Of(GetWorld());
    if (game.Services().device == nullptr || game.Services().device->GetPlatform() != services::Platform::Android) {
        return;
    }
    CPopupManager& popups = CPopupManager::Instance(GetWorld());
    if (popups.GetPopupActive(KDefine::POPUP_GAMEQUIT)) {
        popups.ExitPopup(KDefine::POPUP_GAMEQUIT);
    } else {
        popups.OpenPopup(KDefine::POPUP_GAMEQUIT);
    }
}

}  // namespace core
