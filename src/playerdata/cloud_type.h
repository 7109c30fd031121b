#pragma once
// The kinds of cloud saved-game entry; the value indexes the cloud layer's completion slots.

namespace playerdata {

enum class ECloudType { E_ALLGAMEINFO = 0, E_EQUIPANDSKILL = 1, E_RESOURCES = 2, E_SETTING = 3 };

}  // namespace playerdata
