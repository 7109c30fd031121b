/*
 * Forwards the calls of the data owners to the online manager and to the start-up state in the
 * game manager. Cloud calls are translated from a kind to the entry's name, and the state queries
 * answer null or false while there is no game manager, so start-up routines can poll them from the
 * first frame.
 */
#include "playerdata/online_link.h"

#include "core/game_manager.h"
#include "core/kdefine.h"
#include "engine/log.h"
#include "playerdata/firebase_manager.h"

namespace playerdata::online {
namespace {

// Settings have no entry name here and get an empty text, as does a value outside the enum.
const char* EntryName(ECloudType type) {
    switch (type) {
        case ECloudType::E_ALLGAMEINFO:
            return core::KDefine::CLOUD_ALLGAMEINFO;
        case ECloudType::E_EQUIPANDSKILL:
            return core::KDefine::CLOUD_EQUIPANDSKILLS;
        case ECloudType::E_RESOURCES:
            return core::KDefine::CLOUD_PLAYERRESOURCES;
        case ECloudType::E_SETTING:
            break;
    }
    return "";
}

}  // namespace

void SetCloudSlot(engine::World& world, ECloudType type, std::function<std::optional<std::string>()> buildBundle,
                  std::function<bool(const services::Status&, const std::vector<std::uint8_t>&)> readComplete) {
    CFirebaseManager::CloudSlot slot;
    slot.buildBundle = std::move(buildBundle);
    slot.readComplete = std::move(readComplete);
    // The handler captures the kind by value, because it runs long after this call has returned. A
    // failed save is only logged.
    slot.writtenComplete = [type](const services::Status& status) {
        if (status.ok()) {
            engine::log::Info("{} Save Complete", EntryName(type));
        } else {
            engine::log::Warning("{} Save Failed: {}", EntryName(type), status.message);
        }
    };
    CFirebaseManager::Instance(world).SetCloudSlot(type, std::move(slot));
}

void SaveCloud(engine::World& world, ECloudType type) {
    CFirebaseManager::Instance(world).SaveCloud(EntryName(type), type);
}

void LoadCloud(engine::World& world, ECloudType type) {
    CFirebaseManager::Instance(world).LoadCloud(EntryName(type), type);
}

void UpdateSkillLevel(engine::World& world, int skillId, int level) {
    // The level goes out as text, the skill id as a number.
    CFirebaseManager::Instance(world).UpdateSkillUserInfo("Sk", std::to_string(level), skillId);
}

CEquipAndSkillLoad* EquipAndSkillLoad(engine::World& world) {
    auto* manager = core::CGameManager::Existing(world);
    return manager == nullptr ? nullptr : manager->equipAndSkillLoad.get();
}

// False also means "not known yet", which is why LoadResources waits for this to turn true.
bool IsCheckDifferentDevice(engine::World& world) {
    auto* manager = core::CGameManager::Existing(world);
    return manager != nullptr && manager->bIsCheckDifferentDevice;
}

// Before the comparison has been made, false says nothing about the device: wait for
// IsCheckDifferentDevice first.
bool IsDifferentDevice(engine::World& world) {
    auto* manager = core::CGameManager::Existing(world);
    return manager != nullptr && manager->bIsDifferentDevice;
}

bool AllCloudDeleted(engine::World& world) {
    auto* manager = core::CGameManager::Existing(world);
    // Not only the cloud deletions: the local files go after them, so a new file is made only once the
    // whole wipe is over.
    return manager != nullptr && manager->NewAccountWipeDone();
}

void AddAchievement(engine::World& world, const std::string& key, int amount) {
    // Unlike the queries above, this uses Instance and has no null case.
    core::CGameManager::Instance(world).SetAchieveData(key, amount);
}

}  // namespace playerdata::online
