#pragma once
// What the resources, skills and equipment ask of the online manager and of the start-up state the game
// manager holds: cloud entries, the skill levels' database record, the first-user and device checks, and
// achievement counters. One place, so that the owners of those entries need not know how the online layer
// and the start-up load are built.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "playerdata/cloud_type.h"
#include "services/status.h"

namespace engine {
class World;
}

namespace playerdata {

class CEquipAndSkillLoad;

namespace online {

/// Registers the owner of a kind of cloud entry: how to build its JSON text, and what to do with a read.
void SetCloudSlot(engine::World& world, ECloudType type, std::function<std::optional<std::string>()> buildBundle,
                  std::function<bool(const services::Status&, const std::vector<std::uint8_t>&)> readComplete);
/// Saves the whole entry, built when the saved game has been opened.
void SaveCloud(engine::World& world, ECloudType type);
/// Reads the entry; the answer goes to the read handler of its slot.
void LoadCloud(engine::World& world, ECloudType type);
/// Writes an owned skill's level to the account's "Sk" record; not awaited.
void UpdateSkillLevel(engine::World& world, int skillId, int level);

/// The start-up load's equipment-and-skills loader; nullptr until it has been made.
CEquipAndSkillLoad* EquipAndSkillLoad(engine::World& world);
/// The account's stored device id has been compared with this device's.
bool IsCheckDifferentDevice(engine::World& world);
/// The account's stored device id belongs to another device.
bool IsDifferentDevice(engine::World& world);
/// The new-account wipe is over: the three cloud entries and the local files are gone.
bool AllCloudDeleted(engine::World& world);
/// Adds to an achievement counter.
void AddAchievement(engine::World& world, const std::string& key, int amount);

}  // namespace online
}  // namespace playerdata
