/*
 * Keeps the daily quests, their progress counters and two receive flags in memory, mirrors them in
 * the user's DailyQuest.es3, and converts them from and to a JSON section. LoadDailyQuest fills
 * the state from such a section, or starts afresh without one, while LoadSameDay reads the local
 * file; both finish by setting bIsLoadEnd. Later changes go to memory first and then to their own
 * entry in the file. GetES3ToFBDict builds the section from the file, except for the receive
 * flags, so a quest change that was not saved is missing from it.
 */
#include "lobby/daily_quest_load.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/game.h"
#include "core/kdefine.h"
#include "engine/scene/world.h"
#include "playerdata/firebase_manager.h"
#include "playerdata/json_values.h"

namespace lobby {

namespace {
using Json = nlohmann::ordered_json;

// The quests of an earlier version: a list or counters holding them restart that part of the day.
bool IsObsolete(const std::string& key) {
    return key == "UPGRADE_RUNE" || key == "ENTER_RUNEDUNGEON";
}

// The single source of quest keys: KeyList and KeyQAList are derived from it, so a quest added
// here also gets a counter. The order here is the order of a fresh list. A reward is one text with
// its amount after the bar, as in "GOLD|1000".
const std::vector<std::pair<std::string, std::string>>& FixedQuests() {
    static const std::vector<std::pair<std::string, std::string>> quests = {{"GACHA_EQUIPMENT", "CRYSTAL|2"},
                                                                            {"UPGRADE_EQUIPMENT", "GOLD|1000"},
                                                                            {"CHANGE_SKILL", "GOLD|1000"},
                                                                            {"USE_SKILL", "ENERGY|5"},
                                                                            {"PLAY_CHAPTER", "ENERGY|5"}};
    return quests;
}

template <class List>
bool Holds(const List& list, const std::string& key) {
    return std::any_of(list.begin(), list.end(), [&key](const auto& entry) { return entry.first == key; });
}
}  // namespace

CDailyQuestLoad::CDailyQuestLoad(engine::World& world, std::string path) : filePath(std::move(path)), world_(world) {}

const std::vector<std::string>& CDailyQuestLoad::KeyList() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> names;
        for (const auto& quest : FixedQuests()) {
            names.push_back(quest.first);
        }
        return names;
    }();
    return keys;
}

// The five quest keys plus CLEAR_COUNT, which has a counter but no quest of its own. Counters must
// be checked against this list, since KeyList would drop CLEAR_COUNT.
const std::vector<std::string>& CDailyQuestLoad::KeyQAList() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> names = KeyList();
        names.push_back("CLEAR_COUNT");
        return names;
    }();
    return keys;
}

// The start of the local day rather than the present moment, so calls at 09:00 and 23:00 on one
// date give the same value.
double CDailyQuestLoad::Today() const {
    return world_.Clock().LocalMidnight(world_.Clock().LocalDate());
}

void CDailyQuestLoad::InitDailyQuestList() {
    dailyQuestList.clear();
    for (const auto& [key, reward] : FixedQuests()) {
        dailyQuestList.emplace_back(key, SDailyQuest{false, {reward}});
    }
    SaveDailyQuestList();
}

void CDailyQuestLoad::InitQuestKeyAmount() {
    questKeyAmount.clear();
    for (const std::string& key : KeyQAList()) {
        questKeyAmount.emplace_back(key, 0);
    }
    SaveCounters();
}

void CDailyQuestLoad::InitReceiveList() {
    bReceiveArray = {false, false};
    SaveReceiveList();
}

// Drops quests that are not in the fixed list. It neither adds missing ones nor saves, so the
// caller decides whether the trimmed list reaches the file.
void CDailyQuestLoad::DailyQuestKeyCheck() {
    std::erase_if(dailyQuestList, [](const auto& quest) {
        const auto& keys = KeyList();
        return std::find(keys.begin(), keys.end(), quest.first) == keys.end();
    });
}

void CDailyQuestLoad::QuestKeyAmountCheck() {
    std::erase_if(questKeyAmount, [](const auto& counter) {
        const auto& keys = KeyQAList();
        return std::find(keys.begin(), keys.end(), counter.first) == keys.end();
    });
}

void CDailyQuestLoad::LoadDailyQuest(const Json* section) {
    if (section == nullptr || !section->is_object()) {
        InitDailyQuestList();
        InitQuestKeyAmount();
        InitReceiveList();
        SaveLastLogin(Today());
        bIsLoadEnd = true;
        return;
    }
    // Both lists must start empty: a part missing from the section then stays empty, which is what
    // triggers its restart near the end.
    dailyQuestList.clear();
    questKeyAmount.clear();
    // contains() has to come first, because operator[] on a const JSON object must not be used
    // with a missing key.
    if (section->contains("DailyQuestList") && (*section)["DailyQuestList"].is_object()) {
        for (const auto& [key, quest] : (*section)["DailyQuestList"].items()) {
            SDailyQuest entry;
            if (quest.is_object()) {
                entry.Item1 = quest.value("Item1", false);
                if (quest.contains("Item2") && quest["Item2"].is_array()) {
                    for (const Json& reward : quest["Item2"]) {
                        if (reward.is_string()) {
                            entry.Item2.push_back(reward.get<std::string>());
                        }
                    }
                }
            }
            dailyQuestList.emplace_back(key, std::move(entry));
        }
        // One obsolete quest restarts the whole list: UPGRADE_RUNE beside USE_SKILL gives five
        // fresh quests, and the state of USE_SKILL is lost. Any other unknown key is merely
        // removed by the check below.
        if (Holds(dailyQuestList, "UPGRADE_RUNE") || Holds(dailyQuestList, "ENTER_RUNEDUNGEON")) {
            InitDailyQuestList();
        }
        DailyQuestKeyCheck();
    }
    if (section->contains("QuestKeyAmountList") && (*section)["QuestKeyAmountList"].is_object()) {
        for (const auto& [key, amount] : (*section)["QuestKeyAmountList"].items()) {
            // An amount that cannot be read as an int is skipped, leaving that key without a
            // counter.
            if (std::optional<int> number = playerdata::JsonInt(amount)) {
                questKeyAmount.emplace_back(key, *number);
            }
        }
        if (std::any_of(questKeyAmount.begin(), questKeyAmount.end(),
                        [](const auto& counter) { return IsObsolete(counter.first); })) {
            InitQuestKeyAmount();
        }
        QuestKeyAmountCheck();
    }
    const Json* received = section->contains("ReceiveList") ? &(*section)["ReceiveList"] : nullptr;
    // The flags are taken only as an exact pair of booleans; [true] or [1, 0] resets both to
    // false.
    if (received != nullptr && received->is_array() && received->size() == 2 && (*received)[0].is_boolean() &&
        (*received)[1].is_boolean()) {
        bReceiveArray = {(*received)[0].get<bool>(), (*received)[1].get<bool>()};
        SaveReceiveList();
    } else {
        InitReceiveList();
    }
    std::optional<engine::UtcTime> last;
    if (section->contains("DailyQuestLastLogin") && (*section)["DailyQuestLastLogin"].is_string()) {
        last = playerdata::ParseIso((*section)["DailyQuestLastLogin"].get<std::string>());
    }
    // A missing or unreadable login time is replaced by the start of today.
    SaveLastLogin(last ? last->seconds : Today());
    // Runs after the key checks, so a list left with no known key is restarted too, and the file
    // receives the trimmed lists.
    if (questKeyAmount.empty()) {
        InitQuestKeyAmount();
    } else {
        SaveCounters();
    }
    if (dailyQuestList.empty()) {
        InitDailyQuestList();
    } else {
        SaveDailyQuestList();
    }
    bIsLoadEnd = true;
}

void CDailyQuestLoad::LoadSameDay() {
    engine::SaveFile file = core::Game::Of(world_).UserFile("DailyQuest.es3");
    if (auto list = file.Get<QuestList>("DailyQuestList")) {
        dailyQuestList = *list;
        if (auto counters = file.Get<Counters>("QuestKeyAmountList")) {
            questKeyAmount = *counters;
        } else {
            InitQuestKeyAmount();
        }
        if (auto flags = file.Get<std::array<bool, 2>>("ReceiveList")) {
            bReceiveArray = *flags;
        } else {
            InitReceiveList();
        }
        // Trims memory only; the file keeps the removed entries until that list is next saved.
        QuestKeyAmountCheck();
        DailyQuestKeyCheck();
    }
    bIsLoadEnd = true;
}

// Adds to the counter, so 3 with a count of 2 becomes 5, and a key without a counter starts at
// `count`. The file is written on each call; isAutoSave decides only about the cloud. A key
// outside KeyQAList is accepted here but dropped by the check at the next load.
void CDailyQuestLoad::AddQuestKeyAmount(const std::string& key, int count, bool isAutoSave) {
    auto it = std::find_if(questKeyAmount.begin(), questKeyAmount.end(),
                           [&key](const auto& counter) { return counter.first == key; });
    if (it == questKeyAmount.end()) {
        questKeyAmount.emplace_back(key, count);
    } else {
        it->second += count;
    }
    SaveCounters();
    if (isAutoSave) {
        SaveCloud();
    }
}

// Here bIsAutoSave governs the local file, not the cloud. With false the change lives in memory
// alone until the list is saved.
void CDailyQuestLoad::ChangeDailyQuestListValue(const SDailyQuest& changeValue, const std::string& key,
                                                bool bIsAutoSave) {
    auto it = std::find_if(dailyQuestList.begin(), dailyQuestList.end(),
                           [&key](const auto& quest) { return quest.first == key; });
    if (it == dailyQuestList.end()) {
        dailyQuestList.emplace_back(key, changeValue);
    } else {
        it->second = changeValue;
    }
    if (bIsAutoSave) {
        SaveDailyQuestList();
    }
}

// Any index other than 0 or 1 is ignored, and nothing is written.
void CDailyQuestLoad::SetReceiveList(int index, bool value) {
    if (index == 0 || index == 1) {
        bReceiveArray[static_cast<std::size_t>(index)] = value;
        SaveReceiveList();
    }
}

// Replaces the whole stored list. The entry name and type must match the reads in LoadSameDay and
// GetES3ToFBDict.
void CDailyQuestLoad::SaveDailyQuestList() {
    core::Game::Of(world_).UserFile("DailyQuest.es3").Set("DailyQuestList", dailyQuestList);
}

void CDailyQuestLoad::SaveCounters() {
    core::Game::Of(world_).UserFile("DailyQuest.es3").Set("QuestKeyAmountList", questKeyAmount);
}

void CDailyQuestLoad::SaveReceiveList() {
    core::Game::Of(world_).UserFile("DailyQuest.es3").Set("ReceiveList", bReceiveArray);
}

// The time is not kept in memory; GetES3ToFBDict reads it back from the file.
void CDailyQuestLoad::SaveLastLogin(double utcSeconds) {
    core::Game::Of(world_).UserFile("DailyQuest.es3").Set("DailyQuestLastLogin", engine::UtcTime{utcSeconds});
}

void CDailyQuestLoad::SaveCloud() {
    playerdata::CFirebaseManager::Instance(world_).SaveCloud(core::KDefine::CLOUD_ALLGAMEINFO,
                                                             playerdata::ECloudType::E_ALLGAMEINFO);
}

// Null means that the key has no counter, which differs from a counter at 0. The pointer leads
// into questKeyAmount, so adding, removing or resetting counters can invalidate it.
const int* CDailyQuestLoad::Counter(const std::string& key) const {
    auto it = std::find_if(questKeyAmount.begin(), questKeyAmount.end(),
                           [&key](const auto& counter) { return counter.first == key; });
    return it == questKeyAmount.end() ? nullptr : &it->second;
}

Json CDailyQuestLoad::GetES3ToFBDict() const {
    Json section = Json::object();
    engine::SaveFile file = core::Game::Of(world_).UserFile("DailyQuest.es3");
    // Without a file the result is an empty object, which LoadDailyQuest turns into a fresh day
    // just as it does a null section.
    if (!file.Exists()) {
        return section;
    }
    if (auto list = file.Get<QuestList>("DailyQuestList")) {
        Json quests = Json::object();
        for (const auto& [key, quest] : *list) {
            // Each inner pair starts with a string, so the braces build an object; the two
            // booleans of ReceiveList below build an array, the form LoadDailyQuest expects.
            quests[key] = {{"Item1", quest.Item1}, {"Item2", quest.Item2}};
        }
        section["DailyQuestList"] = quests;
    }
    if (auto counters = file.Get<Counters>("QuestKeyAmountList")) {
        Json amounts = Json::object();
        for (const auto& [key, amount] : *counters) {
            amounts[key] = amount;
        }
        section["QuestKeyAmountList"] = amounts;
    }
    section["ReceiveList"] = {bReceiveArray[0], bReceiveArray[1]};
    if (auto last = file.Get<engine::UtcTime>("DailyQuestLastLogin")) {
        section["DailyQuestLastLogin"] = playerdata::IsoText(*last);
    }
    return section;
}

}  // namespace lobby
