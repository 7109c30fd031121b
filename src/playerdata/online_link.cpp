#include "playerdata/online_link.h"

#include "engine/log.h"

// The online manager and the game manager's start-up state are being built beside this; until they are in,
// each request says once what it could not reach, and the start-up state reads as not ready, so the
// routines that wait on it keep waiting as they would for a slow sign-in.

namespace playerdata::online {

namespace {
void NotConnected(const char* what) {
    engine::log::Info("Online layer not connected: {}", what);
}
}  // namespace

void SetCloudSlot(engine::World&, ECloudType, std::function<std::string()>,
                  std::function<void(const services::Status&, const std::vector<std::uint8_t>&)>) {
    NotConnected("cloud slot");
}

void SaveCloud(engine::World&, ECloudType) {
    NotConnected("cloud save");
}

void LoadCloud(engine::World&, ECloudType) {
    NotConnected("cloud load");
}

void UpdateSkillLevel(engine::World&, int, int) {
    NotConnected("skill level record");
}

CEquipAndSkillLoad* EquipAndSkillLoad(engine::World&) {
    return nullptr;
}

bool IsCheckDifferentDevice(engine::World&) {
    return false;
}

bool IsDifferentDevice(engine::World&) {
    return false;
}

bool AllCloudDeleted(engine::World&) {
    return false;
}

void AddAchievement(engine::World&, const std::string&, int) {
    NotConnected("achievement counter");
}

}  // namespace playerdata::online
