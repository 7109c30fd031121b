#pragma once
// The all-game-info cloud entry ("AllGameManagerData"): five per-user save files mirrored together, one
// section loader each. The start-up data load makes it after sign-in, decides whether the local files are
// used as they are or restored from the entry, and waits until every section reports loaded.
//
// Held by the game manager as `allDataLoad` for the rest of the process.

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "lobby/daily_quest_load.h"
#include "playerdata/section_loads.h"
#include "services/status.h"

namespace engine {
class World;
}

namespace playerdata {

class CGameManagerDataLoad {
public:
    /// Makes the five loaders for the signed-in user and fills the entry's cloud slot.
    explicit CGameManagerDataLoad(engine::World& world);
    ~CGameManagerDataLoad();

    std::string attendancePath, mailPath, dailyQuestPath, achievePath, gameInfoPath;
    CAttendanceLoad attendanceLoad;
    CMailLoad mailLoad;
    CGameInfoLoad gameInfoLoad;
    lobby::CDailyQuestLoad dailyQuestLoad;
    CAchieveLoad achieveLoad;
    /// Per cloud kind 0 to 2: the entry's deletion has completed.
    std::array<bool, 3> deleteEnd{};
    /// The restore is for this device's own files, some of which are missing: only those are taken from the
    /// entry, and the files that are there stay as they are (the entry may be older than they are).
    bool bKeepLocalFiles = false;

    /// One of the five files is missing (the first missing one is logged).
    bool IsLoadCloud() const;
    /// The local files are used as they are: every section counts as loaded, the daily quests filled from
    /// their file first.
    void SetAllLoad();
    bool IsAllLoad() const;
    /// The five files' sections are loaded (the mail read from the database aside): a save may export them.
    bool SectionsLoaded() const;
    bool AllDeleteEnd() const;
    /// The entry's payload from the local files now; sections of an earlier restore that no loader names are
    /// kept.
    Json GetES3ToCloud();
    /// Restores the five files from the entry; a damaged entry leaves the phone's files as they are, used
    /// when they are all there, and is otherwise not taken (false).
    bool CloudLoadAllGameInfoEnd(const services::Status& status, const std::vector<std::uint8_t>& bytes);

private:
    engine::World& world_;
    std::unique_ptr<Json> allDataList;
};

}  // namespace playerdata
