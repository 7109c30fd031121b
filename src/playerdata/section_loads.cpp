/*
 * Carries attendance, mail, game info and achievements between the local save files and JSON
 * sections. The dictionary getters build a section from the keys that can be read, and the load
 * functions write a section back, skipping or defaulting members they cannot use. Loaders raise
 * their flags when the attempt is over, even if there was nothing to restore, so a flag does not
 * prove that data arrived. Mail also takes separate JSON texts, which fill the game manager's post
 * number and two mail maps.
 */
#include "playerdata/section_loads.h"

#include <nlohmann/json.hpp>

#include "core/game.h"
#include "core/game_manager.h"
#include "core/kdefine.h"
#include "core/popup_manager.h"
#include "engine/log.h"
#include "engine/storage/cached_save_file.h"
#include "playerdata/firebase_manager.h"
#include "playerdata/game_manager_data_load.h"
#include "playerdata/json_values.h"

namespace playerdata {

namespace {
engine::SaveFile File(engine::World& world, const std::string& name) {
    return core::Game::Of(world).UserFile(name);
}

// Serves as the default for LastLogin: it can never equal today's midnight, so a player without a
// stored date still gets the attendance popup.
engine::UtcTime Yesterday(engine::World& world) {
    engine::WallClock& clock = world.Clock();
    return engine::UtcTime{clock.LocalMidnight(clock.LocalDate().AddDays(-1))};
}

// Entries that JsonInt cannot read are dropped, so the result may be shorter than the array; a
// value that is no array gives an empty list.
std::vector<int> IntList(const Json& value) {
    std::vector<int> numbers;
    if (value.is_array()) {
        for (const Json& item : value) {
            if (std::optional<int> number = JsonInt(item)) {
                numbers.push_back(*number);
            }
        }
    }
    return numbers;
}

/// The members of a JSON object, each as JSON text.
core::CGameManager::MailMembers Members(const Json& mail) {
    core::CGameManager::MailMembers members;
    for (const auto& [name, value] : mail.items()) {
        // dump() keeps JSON quoting, so a text member is stored with its quotes and has to be
        // parsed again before it is shown.
        members.emplace_back(name, value.dump());
    }
    return members;
}
}  // namespace

// Attendance.

CAttendanceLoad::CAttendanceLoad(engine::World& world, std::string path) : filePath(std::move(path)), world_(world) {}

Json CAttendanceLoad::GetES3ToFBDict() const {
    Json section = Json::object();
    engine::SaveFile file = File(world_, "Attendance.es3");
    if (!file.Exists()) {
        return section;
    }
    if (auto last = file.Get<engine::UtcTime>("LastLogin")) {
        section["LastLogin"] = IsoText(*last);
    }
    if (auto flags = file.Get<engine::SaveValue>("ReceiveCheckList");
        flags && flags->Is(engine::SaveValue::Kind::List)) {
        // Finds the end of the unbroken run of true flags from the start: true, true, false, true
        // gives 1, and a list starting with false gives -1.
        int index = -1;
        for (std::size_t i = 0; i < flags->Size(); ++i) {
            const engine::SaveValue& flag = flags->At(i);
            if (!flag.Is(engine::SaveValue::Kind::Bool) || !flag.AsBool()) {
                break;
            }
            index = static_cast<int>(i);
        }
        section["Index"] = std::to_string(index);
    }
    return section;
}

void CAttendanceLoad::LoadAttendance(const Json* section) {
    engine::SaveFile file = File(world_, "Attendance.es3");
    auto batch = file.Batch();
    std::optional<engine::UtcTime> last;
    if (section != nullptr && section->contains("LastLogin") && (*section)["LastLogin"].is_string()) {
        last = ParseIso((*section)["LastLogin"].get<std::string>());
    }
    // The date is written even without a section, whereas the flags stay as the file has them
    // unless an index can be read.
    batch.Set("LastLogin", last.value_or(Yesterday(world_)));
    if (section != nullptr && section->contains("Index")) {
        if (std::optional<int> index = JsonInt((*section)["Index"])) {
            std::array<bool, 7> flags{};
            for (int i = 0; i < 7; ++i) {
                // Reverses the index made by GetES3ToFBDict: 1 gives two true flags and five
                // false, -1 gives seven false, and 6 or more gives seven true.
                flags[static_cast<std::size_t>(i)] = i <= *index;
            }
            batch.Set("ReceiveCheckList", flags);
        }
    }
    // The file must be written before the flag goes up, because OpenAttendance reads LastLogin
    // from it as soon as the flag allows.
    batch.Commit();
    bIsLoadEnd = true;
}

engine::Object* CAttendanceLoad::OpenAttendance() {
    // A call before loading has ended returns here without using up the single automatic opening,
    // so the caller can try again.
    if (bIsAutoOpen || !bIsLoadEnd) {
        return nullptr;
    }
    engine::SaveFile file = File(world_, "Attendance.es3");
    if (!file.Exists()) {
        file.Set("LastLogin", Yesterday(world_));
    }
    // Set before the date is compared, so the one attempt is spent even when today's attendance is
    // already stamped.
    bIsAutoOpen = true;
    const engine::UtcTime today{world_.Clock().LocalMidnight(world_.Clock().LocalDate())};
    // The match is exact: only a stamp of today's local midnight counts as attended, and one
    // carrying a time of day would open the popup.
    if (file.GetOr("LastLogin", engine::UtcTime{}) == today) {
        return nullptr;
    }
    return core::CPopupManager::Instance(world_).OpenPopup(core::KDefine::POPUP_ATTENDANCE);
}

// Mail.

CMailLoad::CMailLoad(engine::World& world, std::string path) : filePath(std::move(path)), world_(world) {}

Json CMailLoad::GetES3ToFBDict() const {
    Json section = Json::object();
    engine::SaveFile file = File(world_, "MailInfo.es3");
    if (auto number = file.Get<int>("PostNumber")) {
        section["PostNumber"] = *number;
    }
    if (auto received = file.Get<std::vector<int>>("ReceiveList")) {
        section["ReceiveList"] = *received;
    }
    return section;
}

void CMailLoad::CreateES3FileFromCloudData(const Json& section) {
    // Both helpers run even for a missing member, since each raises a flag that IsAllLoad needs;
    // the defaults are -1 and an empty list.
    CreateES3SavePostNumber(section.contains("PostNumber") ? &section["PostNumber"] : nullptr);
    CreateES3SaveReceiveList(section.contains("ReceiveList") ? &section["ReceiveList"] : nullptr);
}

void CMailLoad::CreateES3SavePostNumber(const Json* value) {
    std::optional<int> number = value == nullptr ? std::nullopt : JsonInt(*value);
    File(world_, "MailInfo.es3").Set("PostNumber", number.value_or(-1));
    bIsES3PostNumberLoad = true;
}

void CMailLoad::CreateES3SaveReceiveList(const Json* value) {
    File(world_, "MailInfo.es3").Set("ReceiveList", value == nullptr ? std::vector<int>() : IntList(*value));
    bIsES3PostReceiveListLoad = true;
}

void CMailLoad::MailCurrentPostNumber(const std::optional<std::string>& json) {
    if (json) {
        std::optional<Json> value = ParseJson(*json);
        std::optional<int> number = value ? JsonInt(*value) : std::nullopt;
        if (number) {
            core::CGameManager::Instance(world_).nPostNumber = *number;
        }
        // An existing local file stands in for the cloud section, so both file flags go up.
        // Without one they wait for CreateES3FileFromCloudData or SetAllLoad.
        if (File(world_, "MailInfo.es3").Exists()) {
            bIsES3PostNumberLoad = true;
            bIsES3PostReceiveListLoad = true;
        }
    }
    // Raised without a usable number too, so that a failed download does not hold up IsAllLoad;
    // nPostNumber then keeps its earlier value.
    bIsPostNumberLoad = true;
}

void CMailLoad::MailContentList(const std::optional<std::string>& json) {
    auto& contents = core::CGameManager::Instance(world_).mailContentDict;
    // Cleared before parsing, so absent or unreadable text leaves the map empty instead of keeping
    // earlier mail.
    contents.clear();
    std::optional<Json> value = json ? ParseJson(*json) : std::nullopt;
    if (value && value->is_object()) {
        for (const auto& [key, mail] : value->items()) {
            // The number is the text between the first two quotes of the key: in a"12" they stand
            // at 1 and 4, so two characters from 2 give 12. A missing quote leaves npos, and the
            // mail is skipped.
            const std::size_t first = key.find('"');
            const std::size_t second = first == std::string::npos ? first : key.find('"', first + 1);
            std::optional<int> number =
                second == std::string::npos ? std::nullopt : JsonInt(Json(key.substr(first + 1, second - first - 1)));
            if (!number || !mail.is_object()) {
                engine::log::Warning("Public mail {} is skipped: its key holds no quoted number or it is no mail", key);
                continue;
            }
            // Two keys holding the same number share one entry, and the one visited later replaces
            // the other.
            contents[*number] = Members(mail);
        }
    }
    bIsMailContentLoad = true;
}

void CMailLoad::PrivateMailContentList(const std::optional<std::string>& json) {
    auto& contents = core::CGameManager::Instance(world_).mailPrivateContentDict;
    contents.clear();
    std::optional<Json> value = json ? ParseJson(*json) : std::nullopt;
    if (value && value->is_object()) {
        for (const auto& [key, mail] : value->items()) {
            if (mail.is_object()) {
                // Private mail is stored under its whole key, so no number is needed here.
                contents[key] = Members(mail);
            }
        }
    }
    // The first flag tells whether text arrived, even if it did not parse; the second only that
    // the attempt is over.
    bIsPrivateContentLoad = json.has_value();
    bIsCheckPrivateContent = true;
}

// Raises the two file flags without touching the file; the three flags of the downloaded texts
// must still come from their own handlers.
void CMailLoad::SetAllLoad() {
    bIsES3PostNumberLoad = true;
    bIsES3PostReceiveListLoad = true;
}

bool CMailLoad::IsAllLoad() const {
    // Waits for bIsCheckPrivateContent and not bIsPrivateContentLoad, so failed private mail does
    // not block the rest.
    return bIsES3PostNumberLoad && bIsES3PostReceiveListLoad && bIsMailContentLoad && bIsPostNumberLoad &&
           bIsCheckPrivateContent;
}

// Game info.

CGameInfoLoad::CGameInfoLoad(engine::World& world, std::string path) : filePath(std::move(path)), world_(world) {}

Json CGameInfoLoad::GetGameInfoDict() const {
    Json section = Json::object();
    engine::SaveFile file = File(world_, "GameInfo.es3");
    if (auto done = file.Get<bool>("DoneTutorial")) {
        section["DoneTutorial"] = *done;
    }
    if (auto name = file.Get<std::string>("Name")) {
        section["Name"] = *name;
    }
    if (auto chapter = file.Get<int>("ClearChapterNum")) {
        section["ClearChapterNum"] = *chapter;
    }
    return section;
}

void CGameInfoLoad::LoadGameInfo(const Json* section) {
    if (section != nullptr && section->is_object()) {
        auto batch = File(world_, "GameInfo.es3").Batch();
        // Each member is checked on its own, and a missing or mistyped one leaves the file's value
        // alone, unlike mail, where defaults overwrite it.
        if (section->contains("DoneTutorial") && (*section)["DoneTutorial"].is_boolean()) {
            batch.Set("DoneTutorial", (*section)["DoneTutorial"].get<bool>());
        }
        if (section->contains("Name") && (*section)["Name"].is_string()) {
            batch.Set("Name", (*section)["Name"].get<std::string>());
        }
        if (section->contains("ClearChapterNum")) {
            if (std::optional<int> chapter = JsonInt((*section)["ClearChapterNum"])) {
                batch.Set("ClearChapterNum", *chapter);
            }
        }
        batch.Commit();
    }
    // Raised for a null section as well, in which case the file is left untouched.
    bLoadGameInfo = true;
}

// Achievements.

CAchieveLoad::CAchieveLoad(engine::World& world) : world_(world) {}

Json CAchieveLoad::GetES3ToFBDict() const {
    Json section = Json::object();
    engine::CachedSaveFile& file = core::CGameManager::Instance(world_).GetES3AchieveFile();
    // Goes by the keys present in the file, so a new counter is carried along without a change
    // here.
    for (const std::string& key : file.Keys()) {
        if (key == "ClearList") {
            if (auto list = file.Get<std::vector<std::string>>(key)) {
                section[key] = *list;
            }
        } else if (auto value = file.Get<engine::SaveValue>(key)) {
            // The stored kind is not known in advance, so the value passes through JSON and
            // JsonInt decides; what it cannot read as an integer is left out.
            std::optional<int> number = JsonInt(ToJson(*value));
            if (number) {
                section[key] = *number;
            }
        }
    }
    return section;
}

void CAchieveLoad::CreateES3AchieveFile(const Json* section) {
    if (section != nullptr && section->is_object()) {
        engine::CachedSaveFile& file = core::CGameManager::Instance(world_).GetES3AchieveFile();
        for (const auto& [key, value] : section->items()) {
            if (key == "ClearList") {
                std::vector<std::string> claimed;
                if (value.is_array()) {
                    for (const Json& item : value) {
                        // An entry that is no string is kept as its JSON text, so the number 12
                        // becomes "12" and the list remains one of strings.
                        claimed.push_back(item.is_string() ? item.get<std::string>() : item.dump());
                    }
                }
                file.Set(key, claimed);
            } else if (std::optional<int> number = JsonInt(value)) {
                file.Set(key, *number);
            }
        }
        // One save after the loop covers all the keys set above; keys the section does not name
        // keep their values.
        file.Save();
    }
    bIsCurrnetAcheiveLoad = true;
}

void CAchieveLoad::ES3ToFirebase() {
    // The section is not handed over here; the call only names the all-game-info entry to be
    // saved.
    CFirebaseManager::Instance(world_).SaveCloud(core::KDefine::CLOUD_ALLGAMEINFO, ECloudType::E_ALLGAMEINFO);
}

}  // namespace playerdata
