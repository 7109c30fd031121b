/*
 * Keeps a pool for each effect name and makes it the first time the name is used, whether to take
 * an effect or to give one back. Both GetEffect forms and PushEffect go through Entry, so callers
 * need not register names first. AllPush walks the manager's own children and ends those still
 * shown.
 */
#include "core/effect_manager.h"

#include "core/effect.h"
#include "engine/scene/object.h"

namespace core {

CEffectManager::PoolEntry& CEffectManager::Entry(std::string_view name) {
    auto it = effectObjectDict.find(name);
    if (it == effectObjectDict.end()) {
        PushKeyValue(name);
        // PushKeyValue returns nothing, so the new entry is looked up again.
        it = effectObjectDict.find(name);
    }
    return it->second;
}

void CEffectManager::PushKeyValue(std::string_view name) {
    if (effectObjectDict.find(name) != effectObjectDict.end()) {
        return;
    }
    keyString.assign(kFolder);
    keyString.append(name);
    // The entry gets its own copy of the path, since keyString is a buffer rewritten for the next
    // new name.
    effectObjectDict.try_emplace(std::string(name), PoolEntry{keyString, {}});
}

engine::Object* CEffectManager::GetEffect(std::string_view name, glm::vec3 position, engine::Object* parent) {
    PoolEntry& entry = Entry(name);
    return entry.pool.VisibleObjectFirstSetPosition(GetWorld(), entry.path, parent != nullptr ? parent : &GetObject(),
                                                    position);
}

engine::Object* CEffectManager::GetEffect(std::string_view name, engine::Object* parent) {
    PoolEntry& entry = Entry(name);
    return entry.pool.VisibleObject(GetWorld(), entry.path, parent != nullptr ? parent : &GetObject());
}

void CEffectManager::PushEffect(engine::Object& object, std::string_view name) {
    Entry(name).pool.InVisbileObject(object);
}

void CEffectManager::AllPush() {
    engine::Object& self = GetObject();
    // Ending an effect leaves it where it is, so the list does not change under the walk.
    for (int i = 0; i < self.ChildCount(); ++i) {
        engine::Object* child = self.Child(i);
        if (child == nullptr || !child->ActiveSelf()) {
            continue;
        }
        // The virtual PushEffect lets a derived effect stop its own sounds or children; objects
        // without a CEffect go straight to the pool named before their "(".
        if (CEffect* effect = child->Get<CEffect>()) {
            effect->PushEffect();
        } else {
            PushEffect(*child, PoolName(child->Name()));
        }
    }
}

const CEffectManager::PoolEntry* CEffectManager::FindPool(std::string_view name) const {
    auto it = effectObjectDict.find(name);
    return it == effectObjectDict.end() ? nullptr : &it->second;
}

}  // namespace core
