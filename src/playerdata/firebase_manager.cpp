/*
 * Builds the online parts and passes calls on to them, filling in the signed-in user id where a
 * node is per-user. OnCreate starts two routines that wait side by side: CheckOpenPopup waits for
 * the version check, then opens the update popup or starts sign-in, and AuthChk waits for a user
 * before it turns analytics collection on. OnFrame ticks the start-up tasks, whose failure
 * callback leads to ShowLoadFail, and RetryLoad starts them again. The forwarding methods need
 * OnCreate to have run, since the objects they use are made there.
 */
#include "playerdata/firebase_manager.h"

#include <nlohmann/json.hpp>

#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "engine/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "playerdata/firebase_auth.h"
#include "playerdata/firebase_messaging.h"
#include "playerdata/firebase_remote_config.h"
#include "playerdata/game_manager_data_load.h"
#include "playerdata/startup_tasks.h"

namespace playerdata {

CFirebaseManager::CFirebaseManager() = default;

CFirebaseManager::~CFirebaseManager() = default;

void CFirebaseManager::OnCreate() {
    engine::World& world = GetWorld();
    core::Game& game = core::Game::Of(world);
    // Made before the database, which keeps a reference to it; its member is also declared first,
    // so it is destroyed after the database.
    tasks_ = std::make_unique<CStartupTasks>(world);
    tasks_->onFailure = [this] { ShowLoadFail(); };
    oDatabase = std::make_unique<CFirebaseDatabase>(world, *tasks_);
    oMessage = std::make_unique<CFirebaseMessaging>();
    services::Device* device = game.Services().device;
    oRemoteConfig = std::make_unique<CFirebaseRemoteConfig>(device == nullptr ? "" : device->AppVersion());
    // The auth part is a component on the same scene object and may already be attached, so one is
    // added only when Get finds none. The manager holds a handle to it and does not own it.
    CFirebaseAuth* auth = GetObject().Get<CFirebaseAuth>();
    oAuth = auth != nullptr ? auth : &GetObject().Add<CFirebaseAuth>();
    oDatabase->Init();
    oMessage->Subscribe(game.Services().messaging);
    // oRemoteConfig must exist by now, because CheckOpenPopup, started next, polls its flag.
    oDatabase->LoadVersion();
    StartRoutine(CheckOpenPopup());
    StartRoutine(AuthChk());
}

void CFirebaseManager::OnFrame() {
    tasks_->Tick();
}

engine::Routine CFirebaseManager::CheckOpenPopup() {
    co_await engine::Until([this] { return oRemoteConfig->bIsUpdateCheckEnd; });
    if (oRemoteConfig->bIsOpen) {
        // The start stops here: nothing signs in, so every start-up routine stays at its first wait.
        core::CPopupManager::Instance(GetWorld()).OpenPopup(core::KDefine::POPUP_UPDATECHECK);
        co_return;
    }
    // Reached only when no update is required, so this Init never runs behind the update popup.
    Auth().Init();
}

engine::Routine CFirebaseManager::AuthChk() {
    co_await engine::Until([this] { return Auth().GetUser() != nullptr; });
    if (services::Analytics* analytics = core::Game::Of(GetWorld()).Services().analytics) {
        analytics->SetCollectionEnabled(true);
    }
}

// Checks the component and then its user, and returns a copy: a caller that stores the id does not
// see a later change of account.
std::string CFirebaseManager::GetUser() const {
    CFirebaseAuth* auth = oAuth.Get();
    return auth != nullptr && auth->GetUser() != nullptr ? *auth->GetUser() : std::string();
}

// Dereferences the handle without a check, so the component must be alive.
CFirebaseAuth& CFirebaseManager::Auth() const {
    return *oAuth.Get();
}

CFirebaseDatabase& CFirebaseManager::GetDatabase() const {
    return *oDatabase;
}

CFirebaseRemoteConfig& CFirebaseManager::RemoteConfig() const {
    return *oRemoteConfig;
}

CStartupTasks& CFirebaseManager::Startup() const {
    return *tasks_;
}

void CFirebaseManager::OverlapDeviceCheck(const std::string& deviceId,
                                          std::function<void(const services::NodeValue& value)> changed) {
    oDatabase->OverlapDeviceCheck(GetUser(), deviceId, std::move(changed));
}

void CFirebaseManager::SendFirebaseEventOnlyName(const std::string& eventName) {
    if (services::Analytics* analytics = core::Game::Of(GetWorld()).Services().analytics) {
        analytics->LogEvent(eventName);
    }
}

void CFirebaseManager::ClickGuestLogin() {
    Auth().InitializeGuestAuth();
}

void CFirebaseManager::ClickGoogleLogin() {
    Auth().GoogleLogin();
}

void CFirebaseManager::ClickGoogleOut() {
    Auth().GoogleLogOut();
}

// Each known key has its own database method because each value goes to a different consumer. The
// user id is taken at the moment of the call, so sign-in must be complete before it.
void CFirebaseManager::LoadDBUserInfo(const std::string& childKey) {
    const std::string user = GetUser();
    if (childKey == "Name") {
        oDatabase->LoadDBUserName(user, childKey);
    } else if (childKey == "FirstUser") {
        oDatabase->LoadDBFirstUser(user, childKey);
    } else if (childKey == "Device ID") {
        oDatabase->LoadDeviceId(user, childKey);
    } else if (childKey == "Ban") {
        oDatabase->LoadBan(user, childKey);
    } else if (childKey == "Mail") {
        oDatabase->LoadDBMailPrivateReceiveList(user, childKey);
    }
}

void CFirebaseManager::LoadDBMailInfo(const std::string& key) {
    if (key == "CurrentPostNumber") {
        oDatabase->LoadMailPostNumber();
    } else if (key == "MailContent") {
        oDatabase->LoadMailContent();
    }
}

void CFirebaseManager::UpdateDBUserInfo(const std::string& childKey, const std::string& json,
                                        std::function<void(services::Status)> done) {
    oDatabase->UpdateDbUserInfo(GetUser(), childKey, json, std::move(done));
}

void CFirebaseManager::UpdateSkillUserInfo(const std::string& childKey, const std::string& json, int skillId) {
    oDatabase->UpdateSkillUserInfo(GetUser(), childKey, json, skillId);
}

void CFirebaseManager::DeleteAllSkill(const std::string& childKey) {
    oDatabase->DeleteAllSkillInfo(GetUser(), childKey);
}

void CFirebaseManager::RemoveDB(const std::vector<std::string>& parts) {
    oDatabase->RemoveDBInfo(parts);
}

void CFirebaseManager::NameDBUpdate(const std::string& name) {
    // The database takes JSON text, so dump adds the quotes and escapes that a bare name lacks:
    // Al"x is sent as "Al\"x".
    UpdateDBUserInfo("Name", nlohmann::ordered_json(name).dump());
}

void CFirebaseManager::AddName(const std::string& name, std::function<void()> failed) {
    oDatabase->AddName(GetUser(), name, std::move(failed));
}

void CFirebaseManager::LoadCloud(const std::string& name, ECloudType type) {
    oDatabase->LoadCloud(name, type);
}

void CFirebaseManager::SaveCloud(const std::string& name, ECloudType type) {
    oDatabase->SaveCloud(name, type);
}

void CFirebaseManager::DeleteCloud(const std::string& name, ECloudType type) {
    engine::World& world = GetWorld();
    // The answer can come in a later frame, so the callback keeps its own copy of the name and
    // looks the game manager up again when it runs.
    oDatabase->DeleteCloud(name, type, [&world, name] {
        core::CGameManager* game = core::CGameManager::Existing(world);
        if (game == nullptr || !game->allDataLoad) {
            return;
        }
        // AllDeleteEnd needs all three flags. The entry's name picks the flag, not its type, so a
        // name outside these three raises none.
        auto& flags = game->allDataLoad->deleteEnd;
        if (name == core::KDefine::CLOUD_ALLGAMEINFO) {
            flags[0] = true;
        } else if (name == core::KDefine::CLOUD_EQUIPANDSKILLS) {
            flags[1] = true;
        } else if (name == core::KDefine::CLOUD_PLAYERRESOURCES) {
            flags[2] = true;
        }
    });
}

void CFirebaseManager::SetCloudSlot(ECloudType type, CloudSlot slot) {
    oDatabase->SetSlot(type, std::move(slot));
}

void CFirebaseManager::ShowLoadFail() {
    core::CPopupManager::Instance(GetWorld()).OpenPopup(POPUP_LOADFAIL);
}

void CFirebaseManager::RetryLoad() {
    // The message closes before the requests restart, so a failure raised during Retry can open it
    // anew instead of having it closed straight away.
    core::CPopupManager::Instance(GetWorld()).ExitPopup(POPUP_LOADFAIL);
    tasks_->Retry();
}

}  // namespace playerdata
