#include "playerdata/game_manager_data_load.h"

#include <nlohmann/json.hpp>

#include "core/game.h"
#include "core/kdefine.h"
#include "engine/log.h"
#include "playerdata/firebase_manager.h"
#include "playerdata/json_values.h"

namespace playerdata {

namespace {
std::string PathOf(engine::World& world, const char* name) {
    return core::Game::Of(world).UserFile(name).Path();
}

const Json* Section(const Json& bundle, const char* name) {
    return bundle.is_object() && bundle.contains(name) ? &bundle[name] : nullptr;
}

/// Far beyond any chapter the game will ever have: a cleared chapter above it is damage, not progress.
constexpr std::int64_t kMaxChapter = 999;

/// Why the entry's sections cannot be restored, or nothing: each section there is an object, and the
/// game info's numbers are whole numbers in their range.
std::string SectionDamage(const Json& bundle) {
    for (const char* name : {"Attendance", "Mail", "GameInfo", "DailyQuest", "Achieve"}) {
        if (const Json* section = Section(bundle, name); section != nullptr && !section->is_object()) {
            return std::string("its section ") + name + " is not an object";
        }
    }
    if (const Json* info = Section(bundle, "GameInfo")) {
        if (auto it = info->find("ClearChapterNum"); it != info->end()) {
            if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > kMaxChapter) {
                return "its GameInfo.ClearChapterNum is " + it->dump() + ", not a chapter";
            }
        }
        if (auto it = info->find("Name"); it != info->end() && !it->is_string()) {
            return "its GameInfo.Name is " + it->dump() + ", not a text";
        }
    }
    return {};
}
}  // namespace

CGameManagerDataLoad::CGameManagerDataLoad(engine::World& world)
    : attendancePath(PathOf(world, "Attendance.es3")),
      mailPath(PathOf(world, "MailInfo.es3")),
      dailyQuestPath(PathOf(world, "DailyQuest.es3")),
      achievePath(PathOf(world, "Achieve.es3")),
      gameInfoPath(PathOf(world, "GameInfo.es3")),
      attendanceLoad(world, attendancePath),
      mailLoad(world, mailPath),
      gameInfoLoad(world, gameInfoPath),
      dailyQuestLoad(world, dailyQuestPath),
      achieveLoad(world),
      world_(world) {
    CFirebaseManager::CloudSlot slot;
    slot.buildBundle = [this]() -> std::optional<std::string> {
        // Until every section is loaded the local files may be a restore's half: never push them.
        if (!SectionsLoaded()) {
            return std::nullopt;
        }
        return GetES3ToCloud().dump();
    };
    slot.readComplete = [this](const services::Status& status, const std::vector<std::uint8_t>& bytes) {
        return CloudLoadAllGameInfoEnd(status, bytes);
    };
    slot.writtenComplete = [](const services::Status& status) {
        if (status.ok()) {
            engine::log::Info("All Game Info Save Complete");
        } else {
            engine::log::Warning("All Game Info Save Failed: {}", status.message);
        }
    };
    CFirebaseManager::Instance(world).SetCloudSlot(ECloudType::E_ALLGAMEINFO, std::move(slot));
}

CGameManagerDataLoad::~CGameManagerDataLoad() = default;

bool CGameManagerDataLoad::IsLoadCloud() const {
    core::Game& game = core::Game::Of(world_);
    for (const char* name : {"Achieve.es3", "MailInfo.es3", "DailyQuest.es3", "GameInfo.es3", "Attendance.es3"}) {
        if (!game.UserFile(name).Exists()) {
            engine::log::Info("{} is missing", game.UserFile(name).Path());
            return true;
        }
    }
    return false;
}

void CGameManagerDataLoad::SetAllLoad() {
    achieveLoad.bIsCurrnetAcheiveLoad = true;
    gameInfoLoad.bLoadGameInfo = true;
    // The day's counters, claims and bonus flags come back from their file, so that a restart keeps them.
    dailyQuestLoad.LoadSameDay();
    attendanceLoad.bIsLoadEnd = true;
    mailLoad.SetAllLoad();
    allDataList.reset();
}

bool CGameManagerDataLoad::IsAllLoad() const {
    return mailLoad.IsAllLoad() && achieveLoad.bIsCurrnetAcheiveLoad && gameInfoLoad.bLoadGameInfo &&
           dailyQuestLoad.bIsLoadEnd && attendanceLoad.bIsLoadEnd;
}

bool CGameManagerDataLoad::SectionsLoaded() const {
    return mailLoad.bIsES3PostNumberLoad && mailLoad.bIsES3PostReceiveListLoad && achieveLoad.bIsCurrnetAcheiveLoad &&
           gameInfoLoad.bLoadGameInfo && dailyQuestLoad.bIsLoadEnd && attendanceLoad.bIsLoadEnd;
}

bool CGameManagerDataLoad::AllDeleteEnd() const {
    return deleteEnd[0] && deleteEnd[1] && deleteEnd[2];
}

Json CGameManagerDataLoad::GetES3ToCloud() {
    if (!allDataList || !allDataList->is_object()) {
        allDataList = std::make_unique<Json>(Json::object());
    }
    Json& bundle = *allDataList;
    bundle["Attendance"] = attendanceLoad.GetES3ToFBDict();
    bundle["Mail"] = mailLoad.GetES3ToFBDict();
    bundle["GameInfo"] = gameInfoLoad.GetGameInfoDict();
    bundle["DailyQuest"] = dailyQuestLoad.GetES3ToFBDict();
    bundle["Achieve"] = achieveLoad.GetES3ToFBDict();
    return bundle;
}

bool CGameManagerDataLoad::CloudLoadAllGameInfoEnd(const services::Status& status,
                                                   const std::vector<std::uint8_t>& bytes) {
    if (!status.ok()) {
        engine::log::Warning("All Data Load Failed!! {}", status.message);
        return false;
    }
    std::optional<Json> payload;
    if (!bytes.empty()) {
        payload = ParseJson(std::string(bytes.begin(), bytes.end()));
        std::string damage = !payload || !payload->is_object() ? "it is not a JSON object" : SectionDamage(*payload);
        if (!damage.empty()) {
            // Defaults in its place would be pushed over it and taken by the player's other phones: the
            // phone's own files stand in when they are all there, and the next save mends the entry.
            if (IsLoadCloud()) {
                engine::log::Error(
                    "The cloud save AllGameManagerData is damaged ({}), and this phone's files "
                    "are not all there to stand in",
                    damage);
                return false;
            }
            engine::log::Error(
                "The cloud save AllGameManagerData is damaged ({}); this phone's files are kept "
                "and put in its place",
                damage);
            SetAllLoad();
            CFirebaseManager::Instance(world_).SaveCloud(core::KDefine::CLOUD_ALLGAMEINFO, ECloudType::E_ALLGAMEINFO);
            return true;
        }
    }
    const bool empty = !payload;
    if (empty) {
        engine::log::Info("AllGameInfo Load Success But Empty.");
        payload = Json::object();
    }
    allDataList = std::make_unique<Json>(std::move(*payload));
    const Json& bundle = *allDataList;
    core::Game& game = core::Game::Of(world_);
    // On this device's own restore a file that is there is newer than the entry or as new: taking the
    // entry's older day of attendance or mail over it would pay that day or that mail again.
    auto keep = [&](const char* name) { return bKeepLocalFiles && game.UserFile(name).Exists(); };
    if (keep("Attendance.es3")) {
        attendanceLoad.bIsLoadEnd = true;
    } else {
        attendanceLoad.LoadAttendance(Section(bundle, "Attendance"));
    }
    if (keep("MailInfo.es3")) {
        mailLoad.SetAllLoad();
    } else if (const Json* mail = Section(bundle, "Mail"); mail != nullptr && mail->is_object()) {
        mailLoad.CreateES3FileFromCloudData(*mail);
    } else {
        mailLoad.CreateES3SavePostNumber(nullptr);
        mailLoad.CreateES3SaveReceiveList(nullptr);
    }
    if (keep("Achieve.es3")) {
        achieveLoad.bIsCurrnetAcheiveLoad = true;
    } else {
        achieveLoad.CreateES3AchieveFile(Section(bundle, "Achieve"));
    }
    if (keep("DailyQuest.es3")) {
        dailyQuestLoad.LoadSameDay();
    } else {
        dailyQuestLoad.LoadDailyQuest(Section(bundle, "DailyQuest"));
    }
    if (keep("GameInfo.es3")) {
        gameInfoLoad.bLoadGameInfo = true;
    } else {
        gameInfoLoad.LoadGameInfo(Section(bundle, "GameInfo"));
    }
    if (empty) {
        SetAllLoad();
    }
    return true;
}

}  // namespace playerdata
