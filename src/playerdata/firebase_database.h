#pragma once
// The database and cloud layer of the online manager.
//
// Database: one read pattern that hands a node's value (JSON text, or nothing when the node is absent) to
// its consumer, writes and removals nobody waits for, and the nickname counter's transaction. Start-up reads
// are bounded (CStartupTasks): a failed or stalled read is retried and never passes for an absent node.
//
// Cloud saved games: per kind of entry a slot where its owner registers how to build the bundle and what to
// do with a read and with a write's outcome. A save builds its bundle when the entry has been opened, so
// overlapping saves each write the state of their own moment.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playerdata/cloud_type.h"
#include "services/database.h"
#include "services/status.h"

namespace engine {
class World;
}

namespace playerdata {

class CStartupTasks;

class CFirebaseDatabase {
public:
    using Consumer = std::function<void(const std::optional<std::string>& json)>;
    struct CloudSlot {
        /// The bundle's JSON text; nothing while the owner's data are not loaded (the save is skipped).
        std::function<std::optional<std::string>()> buildBundle;
        /// False when the entry is damaged and nothing on the phone can stand in for it: the read then
        /// counts as failed, is tried again and at last told to the player, and nothing is written over.
        std::function<bool(const services::Status& status, const std::vector<std::uint8_t>& bytes)> readComplete;
        std::function<void(const services::Status& status)> writtenComplete;
    };

    CFirebaseDatabase(engine::World& world, CStartupTasks& tasks);
    ~CFirebaseDatabase();

    /// Takes the root of the hosted database.
    void Init();

    // Reads; each hands the node's value, or nothing when absent, to its consumer.
    void LoadVersion();
    void LoadDeviceId(const std::string& keyId, const std::string& childKey);
    void LoadDBFirstUser(const std::string& keyId, const std::string& childKey);
    void LoadBan(const std::string& keyId, const std::string& childKey);
    void LoadDBUserName(const std::string& keyId, const std::string& childKey);
    void LoadDBMailPrivateReceiveList(const std::string& keyId, const std::string& childKey);
    void LoadMailPostNumber();
    void LoadMailContent();
    /// A bounded read of any node.
    void Read(const services::NodePath& path, Consumer consumer, std::function<void()> giveUp = {});

    // Writes and removals; `done` reports the outcome where someone waits for it.
    void UpdateDbUserInfo(const std::string& keyId, const std::string& childKey, const std::string& json,
                          std::function<void(services::Status)> done = {});
    void UpdateSkillUserInfo(const std::string& keyId, const std::string& childKey, const std::string& json,
                             int skillId);
    void DeleteAllSkillInfo(const std::string& keyId, const std::string& childKey);
    void RemoveDBInfo(const std::vector<std::string>& parts);
    /// The nickname transaction on "SharpName"; the committed nickname goes to CGameManager::CreateIdInES3.
    /// `failed` runs when the request ends without one.
    void AddName(const std::string& keyId, const std::string& name, std::function<void()> failed = {});
    /// Writes this device's id, then, once the write has answered, subscribes the handler to the node.
    void OverlapDeviceCheck(const std::string& keyId, const std::string& id,
                            std::function<void(const services::NodeValue& value)> handler);
    /// The JSON text of a value; for a JSON string, the text between its first two double quotes.
    static std::string ReturnJsonString(const std::string& json);
    /// The nickname made from a requested name and the counter's text: the name before any "#", "#", the
    /// counter's tag.
    static std::string MakeNickname(const std::string& name, const std::string& counter);

    // Cloud saved games.
    void SetSlot(ECloudType type, CloudSlot slot);
    /// Reads the entry (bounded) and hands its bytes to the kind's read slot.
    void LoadCloud(const std::string& name, ECloudType type);
    void SaveCloud(const std::string& name, ECloudType type);
    /// Deletes the entry (bounded); `deleted` runs once the entry reads as empty afterwards.
    void DeleteCloud(const std::string& name, ECloudType type, std::function<void()> deleted = {});

private:
    services::Database* Db() const;
    std::weak_ptr<int> Alive() const { return life_; }

    engine::World& world_;
    CStartupTasks& tasks_;
    bool bInit_ = false;
    std::array<CloudSlot, 4> slots_;
    services::ListenerId deviceListener_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace playerdata
