#pragma once
// The owned equipment ("Equip.es3") and the owned skills ("Skills.es3") mirrored together in the cloud
// entry "EquipAndSkills", and whether the account already has data (its "FirstUser" record), which the
// start-up load and the resources load consult. Also the nickname check's small state record.
//
// Made once by the start-up data load right after sign-in and held by the game manager.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/status.h"

namespace engine {
class World;
}

namespace playerdata {

class CEquipAndSkillLoad {
public:
    /// Keeps the two file names and fills the cloud slot of the entry.
    CEquipAndSkillLoad(engine::World& world, std::string equipPath, std::string skillPath);

    std::string equipPath;
    std::string skillPath;
    /// The account has a "FirstUser" record: an existing account.
    bool bIsInData = false;
    /// The "FirstUser" read has finished.
    bool bIsFirstUserCheck = false;

    /// The consumer of the "FirstUser" read: the record's JSON text, or nothing when absent.
    void LoadFirstUser(const std::optional<std::string>& json);
    /// Both "Equip.es3" and "Skills.es3" exist, so the local copy can be used.
    bool IsLoadCloud() const;
    /// The entry's JSON text, built from the local files now.
    std::string GetES3ToFBDict() const;
    /// What the cloud read of the entry gave.
    /// False when the entry is damaged and the phone has no readable files of its own to stand in.
    bool CloudEquipAndSkillLoadEnd(const services::Status& status, const std::vector<std::uint8_t>& bytes);

private:
    engine::World& world_;
};

/// The nickname check's state.
struct CIDLoad {
    explicit CIDLoad(std::string path) : filePath(std::move(path)) {}
    std::string filePath;
    /// A nickname is stored on this device.
    bool bIsNameCreate = false;
    /// The database holds no nickname: one must be made.
    bool bIsFirstNameCreate = false;
    /// The database's nickname read has finished.
    bool bIsNameLoadEnd = false;
};

}  // namespace playerdata
