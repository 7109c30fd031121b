/*
 * Answers a path from one of four caches and goes to a loader only on a miss. Sprites, materials
 * and clips share one lookup over the game's resources, while templates take the same steps over
 * the game's template loader. Callers share ownership of the very object the cache holds, and may
 * only read it.
 */
#include "core/resource_manager.h"

#include "core/game.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/content/template.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace core {

template <class T>
std::shared_ptr<const T> CResourceManager::Lookup(TextMap<std::shared_ptr<const T>>& cache, const char* kind,
                                                  std::string_view path, bool autoCreate) {
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    // Asking without loading leaves no entry behind, so a later call with the flag set still
    // searches for the path.
    if (!autoCreate) {
        return nullptr;
    }
    engine::Resources& resources = Game::Of(GetWorld()).Resources();
    // A world without that kind of resource (a test without sound) has none of it: remember nothing.
    std::shared_ptr<const T> loaded = resources.HasKind(kind) ? resources.Load<T>(kind, path) : nullptr;
    // The search above needs no std::string; the key is made only here, once per path. A null
    // result is stored as well, so a path that failed stays null for the rest of the game.
    cache.emplace(std::string(path), loaded);
    return loaded;
}

std::shared_ptr<const engine::Sprite> CResourceManager::GetSpriteForKey(std::string_view path, bool bIsAutoCreate) {
    return Lookup(spriteDict, engine::ResourceKindOf<engine::Sprite>::Kind(), path, bIsAutoCreate);
}

std::shared_ptr<const engine::Material> CResourceManager::GetMaterialForKey(std::string_view path, bool bIsAutoCreate) {
    return Lookup(materialDict, engine::ResourceKindOf<engine::Material>::Kind(), path, bIsAutoCreate);
}

std::shared_ptr<const engine::AudioClip> CResourceManager::GetAudioClipForKey(std::string_view path,
                                                                              bool bIsAutoCreate) {
    return Lookup(audioClipDict, engine::ResourceKindOf<engine::AudioClip>::Kind(), path, bIsAutoCreate);
}

std::shared_ptr<const engine::Template> CResourceManager::GetObjectForKey(std::string_view path, bool bIsAutoCreate) {
    if (auto it = objectDict.find(path); it != objectDict.end()) {
        return it->second;
    }
    if (!bIsAutoCreate) {
        return nullptr;
    }
    std::shared_ptr<const engine::Template> loaded = Game::Of(GetWorld()).Templates().Load(path);
    objectDict.emplace(std::string(path), loaded);
    return loaded;
}

}  // namespace core
