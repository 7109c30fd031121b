// The game manager's pools by name.

#include "core/effect_manager.h"
#include "core/game_manager.h"
#include "enemies/enemy_manager.h"
#include "enemies/ranged_object_manager.h"
#include "engine/scene/object.h"
#include "run/hp_bar.h"

namespace core {

// The path matters only on the first use of a name: it is stored with the new pool, and later
// calls build from that stored path whatever they pass. A null parent means the manager's own
// object.
engine::Object* CGameManager::GetObject(std::string_view name, std::string_view path, engine::Object* parent) {
    auto it = objectDict.find(name);
    if (it == objectDict.end()) {
        PushKeyValue(name, path);
        it = objectDict.find(name);
    }
    PoolEntry& entry = it->second;
    return entry.pool.VisibleObject(GetWorld(), entry.path, parent != nullptr ? parent : &GetObject());
}

// A name that is already registered keeps its entry, so registering "A" with a second path leaves
// the first path and its pool untouched.
void CGameManager::PushKeyValue(std::string_view name, std::string_view path) {
    objectDict.try_emplace(std::string(name), PoolEntry{std::string(path), {}});
}

// Giving back also creates the pool if the name is new. With reparent false the parent argument is
// ignored and the object stays where it is.
void CGameManager::PushObject(std::string_view name, engine::Object& object, std::string_view path,
                              engine::Object* parent, bool reparent) {
    auto it = objectDict.find(name);
    if (it == objectDict.end()) {
        PushKeyValue(name, path);
        it = objectDict.find(name);
    }
    if (reparent) {
        object.SetParent(parent != nullptr ? parent : &GetObject());
    }
    // The scale is reset here so that the next taker does not inherit a size set by the last user.
    object.SetLocalScale(glm::vec3(1.0f));
    it->second.pool.InVisbileObject(object);
}

// These pools hold no path and live in their own dictionary, apart from the one GetObject draws
// on. Unlike in PushObject, a null parent leaves the object under its present one.
void CGameManager::NotUseFilePathPushObject(std::string_view name, engine::Object& object, engine::Object* parent) {
    auto it = notUseFilepathDict.find(name);
    if (it == notUseFilepathDict.end()) {
        it = notUseFilepathDict.try_emplace(std::string(name)).first;
    }
    if (parent != nullptr) {
        object.SetParent(parent);
    }
    it->second.InVisbileObject(object);
}

void CGameManager::AllPush() {
    engine::Object& self = GetObject();
    // Giving back keeps each child where it is, so the list does not change under the walk.
    for (int i = 0; i < self.ChildCount(); ++i) {
        engine::Object* child = self.Child(i);
        if (child != nullptr && child->ActiveSelf()) {
            NotUseFilePathPushObject(child->Name(), *child);
        }
    }
}

void CGameManager::ReturnLobby() {
    engine::World& world = GetWorld();
    enemies::CEnemyManager::Instance(world).AllPush();
    run::CHPBarManager::Instance(world).AllPush();
    enemies::CRangedObjectManager::Instance(world).AllPush();
    CEffectManager::Instance(world).AllPush();
    AllPush();
}

}  // namespace core
