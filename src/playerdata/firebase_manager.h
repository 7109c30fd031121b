#pragma once
// The online manager: sign-in (platform, then the hosted account), the version gate, the one-device rule,
// the realtime database records and the cloud saved games. Every per-user file and start-up routine waits
// for its signed-in account.
//
// The database and cloud layer answer through the services' completion queue, on the main thread in a later
// frame; each answer stores its value and raises the flag that a waiting routine checks once per frame.
// Every start-up wait is bounded (CStartupTasks) and ends in success or the load-failure message.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "playerdata/cloud_type.h"
#include "playerdata/firebase_database.h"
#include "services/status.h"

namespace playerdata {

class CFirebaseAuth;
class CFirebaseMessaging;
class CFirebaseRemoteConfig;
class CStartupTasks;

class CFirebaseManager : public core::CSingleton<CFirebaseManager> {
public:
    static constexpr const char* kName = "CFirebaseManager";
    /// The start-up failure message, with retry and quit.
    static constexpr const char* POPUP_LOADFAIL = "Prefabs/Popup/LoadFailPopup";

    CFirebaseManager();
    ~CFirebaseManager() override;

    /// The signed-in account's user id; empty before the account sign-in completes.
    std::string GetUser() const;
    CFirebaseAuth& Auth() const;
    CFirebaseDatabase& GetDatabase() const;
    CFirebaseRemoteConfig& RemoteConfig() const;
    /// The bounded start-up requests.
    CStartupTasks& Startup() const;

    /// Writes this device's id to the account's "Device ID" and then watches it for another device.
    void OverlapDeviceCheck(const std::string& deviceId, std::function<void(const services::NodeValue& value)> changed);
    void SendFirebaseEventOnlyName(const std::string& eventName);
    void ClickGuestLogin();
    void ClickGoogleLogin();
    void ClickGoogleOut();

    // The realtime database, for the signed-in account where the node is per-user.
    /// Reads "Users"/<user id>/<childKey> for "Name", "FirstUser", "Device ID", "Ban" and "Mail" and hands
    /// the value to its consumer; any other key does nothing.
    void LoadDBUserInfo(const std::string& childKey);
    /// Reads "Mail"/"CurrentPostNumber" or "Mail"/"MailContent" for the mail loader.
    void LoadDBMailInfo(const std::string& key);
    /// Writes the JSON text of a value to "Users"/<user id>/<childKey>; not awaited unless `done` is given.
    void UpdateDBUserInfo(const std::string& childKey, const std::string& json,
                          std::function<void(services::Status)> done = {});
    /// Writes a value to "Users"/<user id>/<childKey>/<skillId>; not awaited.
    void UpdateSkillUserInfo(const std::string& childKey, const std::string& json, int skillId);
    void DeleteAllSkill(const std::string& childKey);
    /// Removes the node at the path joined from the parts.
    void RemoveDB(const std::vector<std::string>& parts);
    void NameDBUpdate(const std::string& name);
    /// Makes a unique nickname through the shared counter "SharpName"; ends in CGameManager::CreateIdInES3.
    /// `failed` runs instead when the request ends without a nickname (no database, the counter not
    /// updated), so that the player can ask again.
    void AddName(const std::string& name, std::function<void()> failed = {});

    // The cloud saved games.
    /// Reads an entry and hands (status, bytes) to the owner's read slot of that kind.
    void LoadCloud(const std::string& name, ECloudType type);
    /// Builds the kind's bundle when the entry has been opened and commits it.
    void SaveCloud(const std::string& name, ECloudType type);
    /// Deletes an entry; the start-up's deletion flag of its kind is set once it has completed.
    void DeleteCloud(const std::string& name, ECloudType type);

    /// The owners of each kind of entry register here when they are made: how to build the bundle (JSON
    /// text, or nothing while their data are not loaded), what to do with what was read, and with the
    /// outcome of a write.
    using CloudSlot = CFirebaseDatabase::CloudSlot;
    void SetCloudSlot(ECloudType type, CloudSlot slot);

    /// Opens the load-failure message (once; it stays until retry or quit).
    void ShowLoadFail();
    /// The message's retry: the failed requests start again.
    void RetryLoad();

private:
    void OnCreate() override;
    void OnFrame() override;
    engine::Routine CheckOpenPopup();
    engine::Routine AuthChk();

    std::unique_ptr<CStartupTasks> tasks_;
    std::unique_ptr<CFirebaseDatabase> oDatabase;
    std::unique_ptr<CFirebaseMessaging> oMessage;
    std::unique_ptr<CFirebaseRemoteConfig> oRemoteConfig;
    engine::Handle<CFirebaseAuth> oAuth;
};

}  // namespace playerdata
