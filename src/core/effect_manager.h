#pragma once
// The effect pool: one pool of inactive copies per effect name, each copied from "Prefabs/Effects/" + name.
// Effects are taken here, given back when they end and never destroyed during play, so each pool grows to
// the largest number of copies of its effect that were ever shown at once. Lives as long as the game; made
// by its first use.
//
// It also carries the damage of a skill hit (SkillDamage): the run's player manager sets it when it is
// made, so that effects deal damage without knowing the run.

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "core/object_pool.h"
#include "core/resource_manager.h"
#include "core/singleton.h"

namespace core {

class CEffectManager : public CSingleton<CEffectManager> {
public:
    static constexpr const char* kName = "CEffectManager";
    static constexpr const char* kFolder = "Prefabs/Effects/";

    struct PoolEntry {
        std::string path;
        CObjectPool pool;
    };

    /// Deals a skill hit: the living entity hit, the effect's damage scale, whether it is a skill hit and
    /// the element.
    using SkillDamage = std::function<void(engine::Component& target, float damageScale, bool skill, int element)>;

    /// Takes an effect placed before it is shown, so its hooks run at `position`; under the manager when no
    /// parent is given. nullptr (and an error) when the name has no template.
    engine::Object* GetEffect(std::string_view name, glm::vec3 position, engine::Object* parent = nullptr);
    /// Takes an effect shown where it was left, then moved under `parent` (the manager when none).
    engine::Object* GetEffect(std::string_view name, engine::Object* parent = nullptr);
    /// Gives an effect back: no world rotation, hidden, on the pool of `name`. It stays under its parent.
    void PushEffect(engine::Object& object, std::string_view name);
    /// Makes the pool of `name` when it has none.
    void PushKeyValue(std::string_view name);
    /// Ends every shown effect under the manager; effects taken under another parent return when they end.
    void AllPush();

    /// The pool of a name, or nullptr.
    const PoolEntry* FindPool(std::string_view name) const;

    SkillDamage skillDamage;

private:
    PoolEntry& Entry(std::string_view name);

    TextMap<PoolEntry> effectObjectDict;
    std::string keyString;
};

}  // namespace core
