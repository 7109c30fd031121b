#pragma once
// The resources the game has loaded, by resource path: sprites, materials, sound clips and templates. A
// path is loaded once; one with nothing behind it is remembered as nothing, so asking again costs no
// second search. Nothing is ever dropped. Made by the popup manager's creation, the first to copy a
// template; lives as long as the game.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/singleton.h"

namespace engine {
struct AudioClip;
class Material;
class Sprite;
class Template;
}  // namespace engine

namespace core {

/// Lets maps keyed by text be searched with a string_view, without making a string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <class V>
using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

class CResourceManager : public CSingleton<CResourceManager> {
public:
    static constexpr const char* kName = "CResourceManager";

    // Each getter loads the path when `bIsAutoCreate` is set and it is not cached yet; nullptr for nothing.
    std::shared_ptr<const engine::Sprite> GetSpriteForKey(std::string_view path, bool bIsAutoCreate = true);
    std::shared_ptr<const engine::Material> GetMaterialForKey(std::string_view path, bool bIsAutoCreate = true);
    std::shared_ptr<const engine::AudioClip> GetAudioClipForKey(std::string_view path, bool bIsAutoCreate = true);
    std::shared_ptr<const engine::Template> GetObjectForKey(std::string_view path, bool bIsAutoCreate = true);

private:
    template <class T>
    std::shared_ptr<const T> Lookup(TextMap<std::shared_ptr<const T>>& cache, const char* kind, std::string_view path,
                                    bool autoCreate);

    TextMap<std::shared_ptr<const engine::Sprite>> spriteDict;
    TextMap<std::shared_ptr<const engine::Material>> materialDict;
    TextMap<std::shared_ptr<const engine::AudioClip>> audioClipDict;
    TextMap<std::shared_ptr<const engine::Template>> objectDict;
};

}  // namespace core
