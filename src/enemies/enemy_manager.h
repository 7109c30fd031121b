#pragma once
// Owns every enemy of a run: a pool per enemy template ("Prefabs/Enemy/" + name), the enemy stat table,
// the stat pass that scales the live enemies to the chapter and floor, and the count of live enemies that
// decides when a room is clear. Every enemy is a child of the manager's object for its whole life; the
// live enemies are exactly its active children. It also aims the last-enemy arrow of a normal room.

#include <map>
#include <string>
#include <utility>

#include <glm/vec3.hpp>

#include "core/object_pool.h"
#include "core/singleton.h"
#include "engine/scene/handle.h"

namespace engine {
class Object;
class Resources;
}  // namespace engine

namespace enemies {

class CEnemyIndicator;

/// One row of the enemy stat table "CSV/EnemyStat": an enemy's numbers before the chapter scales them.
struct stEnemyStat {
    int nElement = 0;
    int nMaxHp = 0;
    int nAtk = 0;
    float fMoveSpeed = 0;
};

class CEnemyManager : public core::CSingleton<CEnemyManager> {
public:
    static constexpr const char* kName = "CEnemyManager";
    static constexpr const char* kStatTable = "CSV/EnemyStat";
    static constexpr const char* kTemplateFolder = "Prefabs/Enemy/";

    /// The enemy stat table by template name, read and checked: a missing table, a repeated name, a cell
    /// that is not a number, a fractional hit point or attack, an element outside 0 to 5 or a negative
    /// number throws a DataError naming the file, line and column.
    static std::map<std::string, stEnemyStat> ReadTables(engine::Resources& resources);

    /// The stat row of that template, or nullptr.
    const stEnemyStat* GetEnemyStatus(const std::string& name) const;
    /// An enemy of that template from its pool, shown under the manager; nullptr when there is no such
    /// template.
    engine::Object* GetEnemyObject(const std::string& name);
    /// The same, placed at `position` before it is shown.
    engine::Object* GetEnemyObject(const std::string& name, glm::vec3 position);
    /// Back into the pool of that name with the x of `localScale` made positive: a left-facing enemy
    /// comes out facing right next time.
    void PushEnemyObject(const std::string& name, engine::Object& enemy, glm::vec3 localScale);
    void PushEnemyObject(const std::string& name, engine::Object& enemy);
    /// Every live enemy back into its pool.
    void AllPush();
    /// The stat pass over every live enemy, in child order.
    void CalculateStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                       int powerUpCount);
    /// Re-aims the last-enemy arrow; every brain calls it when it is hidden.
    void CheckIndicatorActive();
    /// The live enemies; a room is clear at 0.
    int GetActiveChildCount();

    /// The arrow toward the last enemy, while one is shown; it registers itself.
    engine::Handle<CEnemyIndicator> enemyIndicator;

    struct PoolEntry {
        std::string path;
        core::CObjectPool pool;
    };
    std::map<std::string, PoolEntry> enemyDict;
    std::map<std::string, stEnemyStat> enemyStatData;

private:
    void OnCreate() override;
    PoolEntry& Pool(const std::string& name);
};

}  // namespace enemies
