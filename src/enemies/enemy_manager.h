#pragma once
// Owns every enemy of a run: a pool per enemy template ("Prefabs/Enemy/" + name), the enemy stat table,
// the stat pass that scales the live enemies to the chapter and floor, and the count of live enemies that
// decides when a room is clear. Every enemy is a child of the manager's object for its whole life; the
// live enemies are exactly its active children.

#include <string>

#include <glm/vec3.hpp>

#include "core/singleton.h"

namespace engine {
class Object;
}

namespace enemies {

class CEnemyManager : public core::CSingleton<CEnemyManager> {
public:
    static constexpr const char* kName = "CEnemyManager";

    /// An enemy of that template from its pool, shown under the manager.
    engine::Object* GetEnemyObject(const std::string& name);
    /// The same, placed at `position` before it is shown.
    engine::Object* GetEnemyObject(const std::string& name, glm::vec3 position);
    /// Back into the pool of that name, facing right again.
    void PushEnemyObject(const std::string& name, engine::Object& enemy, glm::vec3 localScale);
    void PushEnemyObject(const std::string& name, engine::Object& enemy);
    /// Every live enemy back into its pool.
    void AllPush();
    /// The stat pass over every live enemy.
    void CalculateStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                       int powerUpCount);
    /// Re-aims the last-enemy arrow; every brain calls it when it is hidden.
    void CheckIndicatorActive();
    /// The live enemies; a room is clear at 0.
    int GetActiveChildCount();
};

}  // namespace enemies
