#pragma once
// The central manager: the data tables and localised texts, the pools of objects by name, the achievement
// counters with their delayed write, chapter progress, and the start-up routines that order the loading of
// the player's data after sign-in.
//
// Made first by every scene root's bootstrap; lives as long as the game. Its work is spread over a few files
// by concern: tables and texts (game_manager.cpp), pools, progress and start-up.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "core/csv_reader.h"
#include "core/object_pool.h"
#include "core/resource_manager.h"
#include "core/singleton.h"
#include "engine/scene/handle.h"
#include "run/drop_kind.h"
#include "run/run_loot.h"

namespace engine {
class CachedSaveFile;
class Resources;
class SaveBatch;
class SaveFile;
}  // namespace engine

namespace playerdata {
class CEquipAndSkillLoad;
class CGameManagerDataLoad;
struct CIDLoad;
}  // namespace playerdata

namespace skills {
class CSkillButtons;
}

namespace run {
class CGoldView;
class CMagnetic;
}  // namespace run

namespace engine {
struct Sprite;
}

namespace core {

/// Rows of a table by the text (or number) of their key column, kept in the table's row order.
template <class Key>
class KeyedRows {
public:
    void Put(Key key, CsvRow row) {
        auto [it, added] = index_.try_emplace(key, rows_.size());
        if (added) {
            rows_.emplace_back(std::move(key), std::move(row));
        } else {
            rows_[it->second].second = std::move(row);
        }
    }
    const CsvRow* Find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &rows_[it->second].second;
    }
    bool Contains(const Key& key) const { return index_.count(key) != 0; }
    const std::vector<std::pair<Key, CsvRow>>& InOrder() const { return rows_; }
    std::size_t Size() const { return rows_.size(); }

private:
    std::vector<std::pair<Key, CsvRow>> rows_;
    std::unordered_map<Key, std::size_t> index_;
};

class CGameManager : public CSingleton<CGameManager> {
public:
    static constexpr const char* kName = "CGameManager";

    /// The tables the game manager keeps, read and checked. A table that cannot be used throws a
    /// DataError naming its file, row and column; the application checks them before the first scene.
    struct Tables {
        KeyedRows<std::string> localizeDict;
        KeyedRows<std::string> achieveData;
        KeyedRows<std::string> dailyQusetCSV;
        std::unordered_map<std::string, std::pair<int, int>> equipReinforceDict;  // [gold, stones]
        KeyedRows<int> chapterData;
        KeyedRows<int> dropData;
    };
    static Tables ReadTables(engine::Resources& resources);

    // Tables and language.
    KeyedRows<std::string> localizeDict;
    KeyedRows<std::string> achieveData;
    KeyedRows<std::string> dailyQusetCSV;
    std::unordered_map<std::string, std::pair<int, int>> equipReinforceDict;
    KeyedRows<int> chapterData;
    KeyedRows<int> dropData;
    /// The language suffix in use: "_KO", "_EN" or "_TH"; empty until the language is known.
    std::string localizeString;
    std::string font_TH = "<font=NotoSansThai_Condensed-Bold SDF><material=NotoSansThai_Condensed-Bold SDF_Shadow>";

    /// The key's text in the current language; empty for a key the table lacks. With `addFontInfo` a
    /// Thai text gets the Thai font tag in front.
    std::string GetLocalize(std::string_view key, bool addFontInfo) const;

    // --- What items cost (game_manager_reinforce.cpp) -------------------------------------------------
    // One table prices every upgrade, whatever the item's grade or category: row "UPGRADE<n>" is the gold
    // and stones of the item's own category that take it from level n to n + 1. Disassembly gives back what
    // the levels cost plus "REWARD0" tripled for each grade above the first; evolution refunds the levels.
    /// The gold to upgrade from level `lv`; -1 when the table has no such row (the item is at its top).
    int GetNeedRFMoney(int lv, int rare, int category) const;
    /// The stones to upgrade from level `lv`; -1 when the table has no such row.
    int GetNeedRFStone(int lv, int rare, int category) const;
    int CalculateDisAssembleMoney(int lv, int rare) const;
    /// At least one stone more than the levels cost, even when "REWARD0" gives none.
    int CalculateDisAssembleRFStone(int lv, int rare) const;
    int CalculateEvolutionRecallMoney(int lv, int rare) const;
    int CalculateEvolutionRecallRFStone(int lv, int rare) const;

    // --- Pools by name (game_manager_pools.cpp) ---------------------------------------------------------
    // Objects shown during play are taken from a pool by name and given back, never destroyed; a pool
    // keeps the template path it was first used with. Pooled objects are children of the game manager
    // (or of the parent given when they were given back), so they survive scene loads.
    struct PoolEntry {
        std::string path;
        CObjectPool pool;
    };
    TextMap<PoolEntry> objectDict;
    /// Objects put out of the way under a name; nothing takes them out again.
    TextMap<CObjectPool> notUseFilepathDict;

    /// Component::GetObject() stays reachable beside the pool getter below.
    using engine::Component::GetObject;
    /// An object of the pool `name`, made from `path` when the pool has none; under `parent`, or under the
    /// game manager when none is given. nullptr when the pool is empty and its path names no template.
    engine::Object* GetObject(std::string_view name, std::string_view path, engine::Object* parent = nullptr);
    /// Adds an empty pool of that name for the template at `path`; a name in use keeps its first path.
    void PushKeyValue(std::string_view name, std::string_view path);
    /// Gives an object back to the pool `name` (made for `path` when new), with a local scale of 1; with
    /// `reparent` it is moved under `parent`, or under the game manager when none is given.
    void PushObject(std::string_view name, engine::Object& object, std::string_view path,
                    engine::Object* parent = nullptr, bool reparent = true);
    /// Puts an object out of the way under a name, hidden; with a parent it is moved there first.
    void NotUseFilePathPushObject(std::string_view name, engine::Object& object, engine::Object* parent = nullptr);
    /// Every shown child of the game manager goes out of the way under its own name: leaving a run
    /// returns everything that was out.
    void AllPush();
    /// Leaving a run for the lobby: every pooled enemy, HP bar, effect and object of the game manager goes
    /// back, so nothing of the run stays shown.
    void ReturnLobby();
    // --- end of pools ------------------------------------------------------------------------------------
    // Start-up: the player's data after sign-in (game_manager_startup.cpp).
    CGameManager();
    ~CGameManager() override;

    /// The five section loaders of the all-game-info cloud entry; made after sign-in.
    std::unique_ptr<playerdata::CGameManagerDataLoad> allDataLoad;
    /// The equipment-and-skills entry's loader; made with `allDataLoad`.
    std::unique_ptr<playerdata::CEquipAndSkillLoad> equipAndSkillLoad;
    /// The nickname check's state; made at the first lobby entry.
    std::unique_ptr<playerdata::CIDLoad> idLoad;
    bool bIsBan = false;
    bool bIsBanCheckEnd = false;
    /// The account's stored device id belongs to another device (or a restore from the cloud is still
    /// pending on this one).
    bool bIsDifferentDevice = false;
    bool bIsCheckDifferentDevice = false;
    /// The database's current public post number; 0 until read.
    int nPostNumber = 0;
    /// A mail's members by name, each as JSON text.
    using MailMembers = std::vector<std::pair<std::string, std::string>>;
    std::map<int, MailMembers> mailContentDict;
    std::map<std::string, MailMembers> mailPrivateContentDict;

    /// Sets `localizeString` from "Language.es3", or chooses it from the device's language and stores it.
    void LoadLanguage();
    /// Every section of the player's game data is loaded; false before sign-in.
    bool IsAllLoad() const;
    void IdCheckStart();
    bool CheckIdLoad() const { return idLoad != nullptr; }
    /// The stored device id (as text) has been read.
    void CheckDifferDevice(const std::string& storedId);
    /// The device comparison's outcome. A restore from the cloud that an earlier start left unfinished
    /// counts as another device, so that it is made again before anything is pushed.
    void SetDeviceCheck(bool differs);
    void SetBan(bool ban);
    /// Stores the nickname in "GameInfo.es3", saves the all-game-info entry and marks the name made.
    void CreateIdInES3(const std::string& name);
    void MailCurrentPostNumber(const std::optional<std::string>& json);
    void MailContentList(const std::optional<std::string>& json);
    /// The "FirstUser" read's answer (JSON text, or nothing when the account has no record).
    void FirstUserRead(const std::optional<std::string>& json);
    /// The per-user mark kept from the device id's write until the three cloud entries are restored.
    static constexpr const char* RESTORE_PENDING_FILE = "RestorePending.es3";

    // Progress: achievement counters, chapter progress, drop rarity (game_manager_progress.cpp).
    /// Chapter progress, read at start-up from "PROCESSIVITY" (at least 100).
    int nProcessivity = 100;
    /// The highest cleared chapter; -1 until read.
    int ClearChapter = -1;
    /// Unscaled seconds until the achievements file is written.
    float fES3SyncTimer = 2.0f;

    /// Adds to an achievement counter ("PROCESSIVITY" is set) in memory; the file is written 1.3 s of
    /// unscaled time after the last change, and on quit or pause.
    void SetAchieveData(const std::string& key, int amount);
    /// The cached per-user "Achieve.es3", opened on first use.
    engine::CachedSaveFile& GetES3AchieveFile();
    /// Writes the achievements file now and saves the all-game-info entry.
    void ES3ToFirebase();
    void SaveClearChapter(int chapter);
    int GetClearChapter();
    /// A player is signed in and the game knows whose files to use.
    bool SignedIn() const;
    /// 1 (common) or 2 (uncommon) from the chapter's drop weights; 0 or less uses the selected chapter.
    int GetDropItemRarity(int chapter);
    void AddDailyQuestKeyAmount(const std::string& key, int count, bool isAutoSave);
    /// The new-account wipe is over (the old data gone, "FirstUser" recorded), or none was needed: what a
    /// new account's files may be made after.
    bool NewAccountWipeDone() const { return bWipeEnd; }
    /// Writes a pending achievements change now.
    void WriteAchieveFile();

    // The run's loot (game_manager_loot.cpp).
    /// A drop of that kind at a world position: num is the grade of equipment, the amount of money (used
    /// when above 0) and the kind of a reinforce stone. Null for a kind outside the six, and for equipment
    /// of a grade below 1 or from an empty catalogue.
    engine::Object* CreateMonsterDropItem(run::EDropItem kind, glm::vec3 position, int num);
    /// A skill chip, reinforce stone (kind `cate`) or skill book from the shared "DropItem" pool, placed.
    engine::Object* DropItemSetting(run::EDropItem kind, glm::vec3 position, int cate);
    /// What the run has collected so far, and the equipment ids the stored run keeps.
    run::RunLoot runLoot;
    /// Adds a collected drop to the run's loot; gold also moves the HUD's counter.
    void AddDropList(int key, run::EDropItem value, int cate);
    int GetDropAmount(run::EDropItem key, int cate) const { return runLoot.GetDropAmount(key, cate); }
    /// Empties the equipment list and the totals.
    void ClearDropList() { runLoot.ClearDropList(); }
    /// The run is over and paid: the stored run and its loot keys go in one write, and the store is emptied.
    void InitTempStorage();
    /// The end of a run, paid once whenever the game is killed: the result first deletes the stored run
    /// (EndStoredRun), so that it can never be taken back, keeping its loot; then pays the loot into the
    /// items' file and the resources' file, each in one write that also marks the loot paid there
    /// ("RunLootPaid"); then deletes the loot, then the marks (PayRunLoot). A start that finds an ended
    /// run's loot pays what its marks say is still owed (PayEndedRunLoot).
    static constexpr const char* RUN_LOOT_PAID = "RunLootPaid";
    void EndStoredRun();
    void PayRunLoot();
    void PayEndedRunLoot();
    void ForgetRunLootPaid();
    /// Hits the player character took in this run, evaded ones included.
    int nDamageCount = 0;
    /// The run's skill panel while it is shown: the skill offer and the run's save find it here.
    engine::Handle<skills::CSkillButtons> skillButtons;
    /// Adds the run's loot keys to the write that stores the run, so that the two are kept together.
    void SaveTempStorage(engine::SaveBatch& batch);
    /// The run's loot back from the stored run's file, in place of whatever the store held; a key that is
    /// missing reads as no loot.
    void LoadTempStorage(const engine::SaveFile& file);
    /// The drops that came into the room since the last pull, in the order they came.
    std::vector<engine::Handle<run::CMagnetic>> magneticItems;
    void AddMageticList(run::CMagnetic& drop);
    /// The room is clear: every drop registered flies to the hero, in the order registered.
    void PlayMagetic();
    /// The run's gold counter while it is shown.
    engine::Handle<run::CGoldView> goldViewer;
    /// The reinforce stones' icons (entry kind - 1) and the gold's, loaded on first use.
    std::vector<std::shared_ptr<const engine::Sprite>> rfStonesprites;
    std::shared_ptr<const engine::Sprite> moneySprites;
    /// The icon of a stone kind 1 to 6; nullptr for another kind or a missing sheet.
    std::shared_ptr<const engine::Sprite> StoneSprite(int kind);
    std::shared_ptr<const engine::Sprite> MoneySprite();

private:
    static constexpr double kSaveRetrySeconds = 5.0;
    void OnCreate() override;
    void OnApplicationPause() override;
    void OnApplicationQuit() override;

    engine::Routine CheckAllDataLoad();
    engine::Routine CheckBan();
    engine::Routine CheckMailLoad();
    engine::Routine CheckID();
    engine::Routine AchieveSync();
    /// While the disk refuses the saves (a full phone), tells the player and writes them again every few
    /// seconds until they are on the disk.
    engine::Routine KeepSavesWritten();
    void StartStartupRoutines();
    /// Deletes the new account's cloud entries, then its local files, then writes "FirstUser" and waits for
    /// the write's confirmation.
    engine::Routine WipeNewAccount();
    /// Damaged files of the player's data are kept aside, so that they are restored from the cloud.
    void SetAsideDamagedFiles();
    void MakeEquipAndSkillLoad();
    void LoadEquipAndSkills();
    bool EquipAndSkillFilesExist() const;
    bool EquipAndSkillsLoaded() const;
    bool ResourcesLoaded() const;
    bool RestorePending() const;

    std::unique_ptr<engine::CachedSaveFile> achieveFile;
    bool bAchieveSyncRunning = false;
    bool bAchieveDirty = false;
    /// A save was refused since the player was last told.
    bool bSaveRefused = false;
    /// The new-account wipe has finished and "FirstUser" is confirmed, or no wipe was needed.
    bool bWipeEnd = false;
    /// The cloud restores and local loads are chosen and started: the mail check may use its file.
    bool bSourcesChosen = false;
    /// The "FirstUser" read has answered, and whether the account had the record.
    bool bFirstUserCheck_ = false;
    bool bFirstUserInData_ = false;
};

}  // namespace core
