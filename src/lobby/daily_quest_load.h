#pragma once
// The daily-quest store: the day's five quests with their claims, the counters other features raise, the
// two clear-bonus flags and the date of the last day reset, kept in the per-user "DailyQuest.es3" and as
// the section "DailyQuest" of the all-game-info cloud entry. Every change saves its key at once.
//
// Owned by the all-game-info loader (CGameManagerDataLoad); made empty, filled from the file or the cloud
// before it counts as loaded, so no count and no export ever starts from an empty store.

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/save_codec.h"

namespace engine {
class World;
}

namespace lobby {

/// One quest of the day: claimed, and its reward texts ("CRYSTAL|2").
struct SDailyQuest {
    bool Item1 = false;
    std::vector<std::string> Item2;
    static void Describe(engine::SaveRecord<SDailyQuest>& record) {
        record.Field("Item1", &SDailyQuest::Item1);
        record.Field("Item2", &SDailyQuest::Item2);
    }
    friend bool operator==(const SDailyQuest&, const SDailyQuest&) = default;
};

class CDailyQuestLoad {
public:
    using QuestList = std::vector<std::pair<std::string, SDailyQuest>>;
    using Counters = std::vector<std::pair<std::string, int>>;

    CDailyQuestLoad(engine::World& world, std::string path);

    std::string filePath;
    bool bIsLoadEnd = false;
    QuestList dailyQuestList;
    Counters questKeyAmount;
    std::array<bool, 2> bReceiveArray{};

    /// The five quests in their fixed order, and the counters' keys (the five and "CLEAR_COUNT").
    static const std::vector<std::string>& KeyList();
    static const std::vector<std::string>& KeyQAList();

    /// Restores from the cloud section; nullptr for none (a fresh day).
    void LoadDailyQuest(const nlohmann::ordered_json* section);
    /// The same-day load from the file, when the local files are used as they are.
    void LoadSameDay();
    void InitDailyQuestList();
    void InitQuestKeyAmount();
    void InitReceiveList();
    void DailyQuestKeyCheck();
    void QuestKeyAmountCheck();
    /// Raises a counter (made at `count` when missing), saves the counters, and with `isAutoSave` the
    /// all-game-info cloud entry.
    void AddQuestKeyAmount(const std::string& key, int count, bool isAutoSave);
    void ChangeDailyQuestListValue(const SDailyQuest& changeValue, const std::string& key, bool bIsAutoSave);
    void SetReceiveList(int index, bool value);
    void SaveDailyQuestList();
    /// The cloud section: empty without the file.
    nlohmann::ordered_json GetES3ToFBDict() const;
    /// A counter's value, or nothing when it has none.
    const int* Counter(const std::string& key) const;

private:
    void SaveCounters();
    void SaveReceiveList();
    void SaveLastLogin(double utcSeconds);
    void SaveCloud();
    double Today() const;

    engine::World& world_;
};

}  // namespace lobby
