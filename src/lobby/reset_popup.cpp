/*
 * Carries out the confirmed account reset. Init is the entry point: it has ClearSetting do the
 * erasing, then closes the two popups and shows the toast. ClearSetting works from the outside in,
 * with files first, then database nodes and cloud entries, and last the lists held in memory.
 */
#include "lobby/reset_popup.h"

#include "core/game.h"
#include "core/game_manager.h"
#include "core/info_text_popup.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "engine/log.h"
#include "equipment/equip_manager.h"
#include "playerdata/cloud_type.h"
#include "playerdata/firebase_manager.h"
#include "skills/skill_manager.h"

namespace lobby {
namespace {
constexpr float kRestartToastSeconds = 3.0f;
}

void CResetPopup::Init() {
    engine::World& world = GetWorld();
    ClearSetting();
    core::CPopupManager& popups = core::CPopupManager::Instance(world);
    popups.ExitPopup(core::KDefine::POPUP_RESET);
    // Hiding the settings saves the volumes, which the reset keeps.
    popups.ExitPopup(core::KDefine::POPUP_LOBBYSETTING);
    core::ShowToast(world, core::CGameManager::Instance(world).GetLocalize("RESET_DONE", true), kRestartToastSeconds);
}

void CResetPopup::Close() {
    core::CPopupManager::Instance(GetWorld()).ExitPopup(core::KDefine::POPUP_RESET);
}

void CResetPopup::ClearSetting() {
    engine::World& world = GetWorld();
    core::Game& game = core::Game::Of(world);
    if (game.UserId().empty()) {
        // No account to erase: nothing is touched, rather than the files of no one.
        engine::log::Warning("The account reset needs a signed-in player; nothing was erased");
        return;
    }
    // The list in the header decides what is deleted here, so a new progress file has to be added
    // there to be part of the reset.
    for (const char* name : kResetFiles) {
        engine::SaveFile file = game.UserFile(name);
        if (file.Exists()) {
            file.DeleteFile();
        }
    }
    playerdata::CFirebaseManager& online = playerdata::CFirebaseManager::Instance(world);
    const std::string user = online.GetUser();
    for (const char* node : {"Attendance", "Name", "Achieve", "FirstUser"}) {
        // Each pass removes one child under the user's node; whatever else is stored beside these
        // four stays.
        online.RemoveDB({"Users", user, node});
    }
    if (engine::SaveFile mail = game.UserFile("MailInfo.es3"); mail.Exists()) {
        mail.DeleteFile();
    }
    online.DeleteAllSkill("HavingSkills");
    online.DeleteAllSkill("Sk");
    online.DeleteCloud(core::KDefine::CLOUD_PLAYERRESOURCES, playerdata::ECloudType::E_RESOURCES);
    online.DeleteCloud(core::KDefine::CLOUD_ALLGAMEINFO, playerdata::ECloudType::E_ALLGAMEINFO);
    online.DeleteCloud(core::KDefine::CLOUD_EQUIPANDSKILLS, playerdata::ECloudType::E_EQUIPANDSKILL);
    // The managers live on after this popup closes. Lists left filled would keep the erased items
    // in play and could be written out again by a later save in the same session.
    skills::CSkillManager::Instance(world).havingDictionary.clear();
    equipment::CEquipManager& equip = equipment::CEquipManager::Instance(world);
    equip.ownedIdList.clear();
    equip.currentEquipments.CurrentEquipmentClear();
}

}  // namespace lobby
