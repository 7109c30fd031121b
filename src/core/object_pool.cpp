/*
 * Hands out waiting objects, the last returned first, and copies a template when none is left. An
 * object that is taken leaves the stack, so the caller has to give it back through InVisbileObject
 * for it to be reused. The path is read only when a copy is made, so one pool must be used with
 * one template throughout.
 */
#include "core/object_pool.h"

#include "core/resource_manager.h"
#include "engine/content/template.h"
#include "engine/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace core {
namespace {

engine::Object* CopyTemplate(engine::World& world, std::string_view path, engine::Object* parent,
                             const glm::vec3* position) {
    std::shared_ptr<const engine::Template> templ = CResourceManager::Instance(world).GetObjectForKey(path, true);
    if (templ == nullptr) {
        engine::log::Error("no template \"{}\" to make a pooled object from", path);
        return nullptr;
    }
    engine::CopyOptions options;
    options.parent = parent;
    if (position != nullptr) {
        options.position = *position;
    }
    engine::Object* copy = world.GetTemplates().Copy(world, *templ, options);
    // Only a copy made for a given position has its rotation cleared; without one it stays as Copy
    // made it.
    if (copy != nullptr && position != nullptr) {
        copy->SetRotation(0.0f);
        copy->SetPosition(*position);
    }
    return copy;
}

}  // namespace

engine::Object* CObjectPool::Pop() {
    // Handles to destroyed objects are thrown away on the way down: if the top two are gone and a
    // third is alive, the third is returned and all three leave the stack.
    while (!objectPool.empty()) {
        engine::Object* top = objectPool.back().Get();
        objectPool.pop_back();
        if (top != nullptr) {
            return top;
        }
    }
    return nullptr;
}

engine::Object* CObjectPool::VisibleObject(engine::World& world, std::string_view path, engine::Object* parent) {
    if (engine::Object* reused = Pop()) {
        // Shown where it was left, then moved: its enable hooks run at its old place.
        reused->SetActive(true);
        reused->SetParent(parent);
        return reused;
    }
    return CopyTemplate(world, path, parent, nullptr);
}

engine::Object* CObjectPool::VisibleObjectFirstSetPosition(engine::World& world, std::string_view path,
                                                           engine::Object* parent, glm::vec3 position) {
    if (engine::Object* reused = Pop()) {
        reused->SetParent(parent);
        reused->SetPosition(position);
        reused->SetActive(true);
        return reused;
    }
    return CopyTemplate(world, path, parent, &position);
}

void CObjectPool::InVisbileObject(engine::Object& object) {
    object.SetRotation(0.0f);
    object.SetActive(false);
    if (!Contains(object)) {
        objectPool.emplace_back(&object);
    }
}

int CObjectPool::Count() const {
    int count = 0;
    // Destroyed objects keep their entries until Pop reaches them, so the stack's size can be
    // larger than this count.
    for (const auto& entry : objectPool) {
        count += entry ? 1 : 0;
    }
    return count;
}

bool CObjectPool::Contains(const engine::Object& object) const {
    for (const auto& entry : objectPool) {
        // A destroyed entry gives nullptr, which cannot equal the address of a real object.
        if (entry.Get() == &object) {
            return true;
        }
    }
    return false;
}

}  // namespace core
