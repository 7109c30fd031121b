/*
 * Loads the enemy stat table, hands enemies out of pools keyed by template name, and takes them
 * back. No separate list of live enemies is kept: the stat pass, the mass return, the last-enemy
 * arrow and the live count each walk the manager's children and take the active ones. That makes
 * parenting and the active flag the shared state to protect, since an enemy moved under another
 * parent drops out of all four.
 */
#include "enemies/enemy_manager.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "core/csv_reader.h"
#include "core/game.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_indicator.h"
#include "engine/log.h"
#include "engine/scene/object.h"
#include "run/map.h"
#include "run/map_manager.h"

namespace enemies {
namespace {

// Inclusive: 5 itself is accepted.
constexpr int kLastElement = 5;

// A NaN passes this test, because comparing it with 0 is false; the speed therefore gets its own
// finite check in ReadTables.
void RequireNotNegative(const core::CsvTable& table, const core::CsvRow& row, const char* column, float value) {
    if (value < 0.0f) {
        table.Fail(row, column, "an enemy's numbers cannot be negative");
    }
}

}  // namespace

// The rows go into a local map that is returned only when every row has passed, so a failure part
// way through never leaves a half-filled table behind.
std::map<std::string, stEnemyStat> CEnemyManager::ReadTables(engine::Resources& resources) {
    const core::CsvTable table = core::CSVReader::Read(resources, kStatTable);
    std::map<std::string, stEnemyStat> stats;
    for (const core::CsvRow& row : table.Rows()) {
        const std::string name = table.RequireText(row, "NAME");
        stEnemyStat stat;
        stat.nElement = table.RequireInt(row, "ELEMENT");
        stat.nMaxHp = table.RequireInt(row, "MAXHP");
        stat.nAtk = table.RequireInt(row, "ATK");
        stat.fMoveSpeed = table.RequireFloat(row, "MOVESPEED");
        if (stat.nElement < 0 || stat.nElement > kLastElement) {
            table.Fail(row, "ELEMENT", fmt::format("{} is not an element (0 to {})", stat.nElement, kLastElement));
        }
        RequireNotNegative(table, row, "MAXHP", static_cast<float>(stat.nMaxHp));
        RequireNotNegative(table, row, "ATK", static_cast<float>(stat.nAtk));
        RequireNotNegative(table, row, "MOVESPEED", stat.fMoveSpeed);
        if (!std::isfinite(stat.fMoveSpeed)) {
            table.Fail(row, "MOVESPEED", "the speed is not a number");
        }
        // emplace leaves an existing entry alone and reports false, which is how a repeated name
        // is noticed.
        if (!stats.emplace(name, stat).second) {
            table.Fail(row, "NAME", fmt::format("\"{}\" has a row already", name));
        }
    }
    return stats;
}

void CEnemyManager::OnCreate() {
    try {
        // When reading throws, the assignment never happens: the map stays empty and
        // GetEnemyStatus answers nullptr for each name.
        enemyStatData = ReadTables(core::Game::Of(GetWorld()).Resources());
    } catch (const core::DataError& error) {
        // Checked before the first scene, so this is a table edited while the game runs: enemies fall back
        // on their template values rather than the game falling over.
        engine::log::Error("{}", error.what());
    }
}

const stEnemyStat* CEnemyManager::GetEnemyStatus(const std::string& name) const {
    auto it = enemyStatData.find(name);
    return it == enemyStatData.end() ? nullptr : &it->second;
}

// The path is built only when the name is first seen. References into a std::map stay valid as
// other names are added, so callers can hold the entry while they use its pool.
CEnemyManager::PoolEntry& CEnemyManager::Pool(const std::string& name) {
    auto [it, added] = enemyDict.try_emplace(name);
    if (added) {
        it->second.path = kTemplateFolder + name;
    }
    return it->second;
}

engine::Object* CEnemyManager::GetEnemyObject(const std::string& name) {
    PoolEntry& entry = Pool(name);
    return entry.pool.VisibleObject(GetWorld(), entry.path, &GetObject());
}

engine::Object* CEnemyManager::GetEnemyObject(const std::string& name, glm::vec3 position) {
    PoolEntry& entry = Pool(name);
    return entry.pool.VisibleObjectFirstSetPosition(GetWorld(), entry.path, &GetObject(), position);
}

// The name selects the pool, so it must be the one the enemy was taken out under; an unknown name
// would quietly start a new pool. A scale of (-1.5, 1, 1) is stored as (1.5, 1, 1).
void CEnemyManager::PushEnemyObject(const std::string& name, engine::Object& enemy, glm::vec3 localScale) {
    enemy.SetLocalScale({std::abs(localScale.x), localScale.y, localScale.z});
    // An enemy may have been moved elsewhere while live; it has to be a child here again for the
    // walks over the children to find it on its next use.
    if (enemy.Parent() != &GetObject()) {
        enemy.SetParent(&GetObject());
    }
    Pool(name).pool.InVisbileObject(enemy);
}

void CEnemyManager::PushEnemyObject(const std::string& name, engine::Object& enemy) {
    PushEnemyObject(name, enemy, enemy.LocalScale());
}

void CEnemyManager::AllPush() {
    // Gathered first, so the child list is not being walked while enemies are hidden or
    // reparented. A handle that has emptied by its turn is skipped.
    std::vector<engine::Handle<engine::Object>> live;
    for (engine::Object* child : GetObject().Children()) {
        if (child->ActiveSelf()) {
            live.emplace_back(child);
        }
    }
    for (auto& handle : live) {
        if (engine::Object* enemy = handle.Get()) {
            // The object's own name serves as the pool key, so a live enemy must still carry its
            // template name.
            PushEnemyObject(enemy->Name(), *enemy);
        }
    }
}

void CEnemyManager::CalculateStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                                  int powerUpCount) {
    // Handles are collected before the first SetStat for the same reason as in AllPush. Active
    // children without a brain are passed over here, though GetActiveChildCount still counts them.
    std::vector<engine::Handle<CBaseEnemyAI>> brains;
    for (engine::Object* child : GetObject().Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        if (CBaseEnemyAI* brain = child->Get<CBaseEnemyAI>()) {
            brains.emplace_back(brain);
        }
    }
    for (auto& handle : brains) {
        if (CBaseEnemyAI* brain = handle.Get()) {
            brain->SetStat(fBasePercent, fPercentAmount, fAtkPercent, fBaseAtkPercent, powerUpCount);
        }
    }
}

void CEnemyManager::CheckIndicatorActive() {
    CEnemyIndicator* indicator = enemyIndicator.Get();
    if (indicator == nullptr) {
        return;
    }
    int count = 0;
    engine::Object* last = nullptr;
    for (engine::Object* child : GetObject().Children()) {
        if (child->ActiveSelf()) {
            ++count;
            last = child;
        }
    }
    // With three enemies left, hiding one leaves two and clears the target; hiding another leaves
    // one, which becomes the target if the room is a normal one.
    if (count != 1) {
        indicator->SetTarget(nullptr);
        return;
    }
    // Only a normal room points at its straggler; a boss keeps its own bar and summons.
    const run::CMap* room = run::CMapManager::Instance(GetWorld()).CurrentMap();
    if (room != nullptr && room->roomType == run::MapData::ERoomType::NORMAL) {
        indicator->SetTarget(last);
    }
}

int CEnemyManager::GetActiveChildCount() {
    int count = 0;
    for (const engine::Object* child : GetObject().Children()) {
        count += child->ActiveSelf() ? 1 : 0;
    }
    return count;
}

}  // namespace enemies
