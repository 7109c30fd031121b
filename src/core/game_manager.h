#pragma once
// The central manager: the data tables and localised texts, the pools of objects by name, the achievement
// counters with their delayed write, chapter progress, and the start-up routines that order the loading of
// the player's data after sign-in.
//
// Made first by every scene root's bootstrap; lives as long as the game. Its work is spread over a few files
// by concern: tables and texts (game_manager.cpp), pools, progress and start-up.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/csv_reader.h"
#include "core/object_pool.h"
#include "core/resource_manager.h"
#include "core/singleton.h"
#include "engine/scene/handle.h"

namespace engine {
class Resources;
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
    // --- end of pools ------------------------------------------------------------------------------------

private:
    void OnCreate() override;
};

}  // namespace core
