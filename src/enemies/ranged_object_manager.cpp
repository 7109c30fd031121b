#include "enemies/ranged_object_manager.h"

#include "core/effect.h"
#include "enemies/danger_area.h"
#include "engine/scene/object.h"

namespace enemies {
namespace {

// The most strips a boss puts up at once (a fan of twelve), made ahead so that its first volley does not
// stall on copying templates.
constexpr int kDangerAreasAhead = 12;

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

void CRangedObjectManager::OnCreate() {
    CDangerArea::Prewarm(GetWorld(), kDangerAreasAhead);
}

CRangedObjectManager::PoolEntry& CRangedObjectManager::Entry(std::string_view name) {
    auto it = rangeObjectDict.find(name);
    if (it == rangeObjectDict.end()) {
        keyString.assign(kFolder);
        keyString.append(name);
        it = rangeObjectDict.try_emplace(std::string(name), PoolEntry{keyString, {}}).first;
    }
    return it->second;
}

engine::Object* CRangedObjectManager::GetRangedObject(std::string_view name) {
    PoolEntry& entry = Entry(name);
    return entry.pool.VisibleObject(GetWorld(), entry.path, &GetObject());
}

void CRangedObjectManager::PushRangedObject(std::string_view name, engine::Object& object) {
    PushRangedObject(name, object, glm::vec3(1.0f));
}

void CRangedObjectManager::PushRangedObject(std::string_view name, engine::Object& object, glm::vec3 scale) {
    object.SetLocalScale(scale);
    // Its disable hook asks to be kept too; this pool, under this name, is the one it goes to.
    const bool outer = !pushing_;
    pushing_ = true;
    Entry(name).pool.InVisbileObject(object);
    pushing_ = !outer;
}

void CRangedObjectManager::KeepInPool(std::string_view name, engine::Object& object) {
    core::CObjectPool& pool = Entry(name).pool;
    if (!pushing_ && !pool.Contains(object)) {
        pool.InVisbileObject(object);
    }
}

void CRangedObjectManager::AllPush() {
    engine::Object& self = GetObject();
    // A returned projectile stays where it is among the children, so the walk is not disturbed.
    for (int i = 0; i < self.ChildCount(); ++i) {
        engine::Object* child = self.Child(i);
        if (child == nullptr || !child->ActiveSelf()) {
            continue;
        }
        const std::string name(Trimmed(core::PoolName(child->Name())));
        PushRangedObject(name, *child);
    }
}

const CRangedObjectManager::PoolEntry* CRangedObjectManager::FindPool(std::string_view name) const {
    auto it = rangeObjectDict.find(name);
    return it == rangeObjectDict.end() ? nullptr : &it->second;
}

}  // namespace enemies
