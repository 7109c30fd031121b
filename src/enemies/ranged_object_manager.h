#pragma once
// The pools of enemy projectiles: one pool of inactive copies per projectile name, each copied from
// "Prefabs/EnemyAtkObject/" + name. Projectiles live under the manager's object, are taken by the brains
// that fire them, return when they hit, and are never destroyed during play. Entering a room, the result
// screen and the way back to the lobby return every one still flying (AllPush). Lives as long as the game;
// made by the start-up bootstrap or its first use.

#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "core/object_pool.h"
#include "core/resource_manager.h"
#include "core/singleton.h"

namespace enemies {

class CRangedObjectManager : public core::CSingleton<CRangedObjectManager> {
public:
    static constexpr const char* kName = "CRangedObjectManager";
    static constexpr const char* kFolder = "Prefabs/EnemyAtkObject/";

    struct PoolEntry {
        std::string path;
        core::CObjectPool pool;
    };

    /// A projectile of that name, shown under the manager; nullptr (and an error) without its template.
    engine::Object* GetRangedObject(std::string_view name);
    /// Gives a projectile back: local scale (1, 1, 1), no rotation, hidden, on the pool of `name`.
    void PushRangedObject(std::string_view name, engine::Object& object);
    /// The same, storing `scale` as its local scale.
    void PushRangedObject(std::string_view name, engine::Object& object, glm::vec3 scale);
    /// Returns every projectile still shown under the manager to the pool of its plain name.
    void AllPush();

    /// Puts an object on its pool without touching its scale; projectiles hidden some other way use it.
    void KeepInPool(std::string_view name, engine::Object& object);
    /// The pool of a name, or nullptr.
    const PoolEntry* FindPool(std::string_view name) const;

private:
    void OnCreate() override;
    PoolEntry& Entry(std::string_view name);

    core::TextMap<PoolEntry> rangeObjectDict;
    std::string keyString;
    bool pushing_ = false;
};

}  // namespace enemies
