#pragma once
// The online manager: sign-in (platform, then the hosted account), the version gate, the one-device rule,
// the realtime database records and the cloud saved games. Every per-user file and start-up routine waits
// for its signed-in account.
//
// The database and cloud layer answer through the services' completion queue, on the main thread in a later
// frame; each answer stores its value and raises the flag that a waiting routine checks once per frame.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "playerdata/cloud_type.h"
#include "services/status.h"

namespace playerdata {

class CFirebaseAuth;
class CFirebaseDatabase;

class CFirebaseManager : public core::CSingleton<CFirebaseManager> {
public:
    static constexpr const char* kName = "CFirebaseManager";

    CFirebaseManager();
    ~CFirebaseManager() override;

    /// The signed-in account's user id; empty before the account sign-in completes.
    std::string GetUser() const;
    CFirebaseAuth& Auth() const;
    CFirebaseDatabase& GetDatabase() const;

    /// Writes this device's id to the account's "Device ID" and then watches it for another device.
    void OverlapDeviceCheck(const std::string& deviceId, std::function<void(const std::string& json)> changed);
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
    /// Writes the JSON text of a value to "Users"/<user id>/<childKey>; not awaited.
    void UpdateDBUserInfo(const std::string& childKey, const std::string& json);
    /// Writes a value to "Users"/<user id>/<childKey>/<skillId>; not awaited.
    void UpdateSkillUserInfo(const std::string& childKey, const std::string& json, int skillId);
    void DeleteAllSkill(const std::string& childKey);
    /// Removes the node at the path joined from the parts.
    void RemoveDB(const std::vector<std::string>& parts);
    void NameDBUpdate(const std::string& name);
    /// Makes a unique nickname through the shared counter "SharpName"; ends in CGameManager::CreateIdInES3.
    void AddName(const std::string& name);

    // The cloud saved games.
    /// Reads an entry and hands (status, bytes) to the owner's read slot of that kind.
    void LoadCloud(const std::string& name, ECloudType type);
    /// Builds the kind's bundle when the entry has been opened and commits it.
    void SaveCloud(const std::string& name, ECloudType type);
    void DeleteCloud(const std::string& name, ECloudType type);

    /// The owners of each kind of entry register here when they are made: how to build the bundle (JSON
    /// text), what to do with what was read, and with the outcome of a write.
    struct CloudSlot {
        std::function<std::string()> buildBundle;
        std::function<void(const services::Status& status, const std::vector<std::uint8_t>& bytes)> readComplete;
        std::function<void(const services::Status& status)> writtenComplete;
    };
    void SetCloudSlot(ECloudType type, CloudSlot slot);

private:
    void OnCreate() override;

    std::unique_ptr<CFirebaseDatabase> oDatabase;
    engine::Handle<CFirebaseAuth> oAuth;
};

}  // namespace playerdata
