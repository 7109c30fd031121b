/*
 * Maps a kind name and a path to a shared, cached object. Callers come in through Load, which has
 * CheckType confirm the C++ type before LoadAny answers from the kind's cache or runs its loader.
 * A loader gets this same object back, so it can turn its path into a file with FindFile or add
 * further entries with Put. ListFolder looks at the disk, while CachedUnder sees just what loaders
 * and Put have already stored.
 */
#include "engine/assets/resources.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "engine/log.h"

namespace engine {

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

// Registering a kind again replaces its type and loader but keeps its cache. A kind first created
// by Put has type void, so Load throws for it until this sets the real type.
void Resources::AddKind(std::string kind, std::type_index type, Loader loader) {
    Kind& entry = kinds_[std::move(kind)];
    entry.type = type;
    entry.loader = std::move(loader);
}

void Resources::AddOverlay(std::filesystem::path folder, std::vector<std::string> extensions) {
    overlays_.push_back({std::move(folder), std::move(extensions)});
}

bool Resources::HasKind(std::string_view kind) const {
    return kinds_.contains(std::string(kind));
}

// Load casts from a void pointer, which checks nothing itself, so a mismatch has to be stopped
// here.
void Resources::CheckType(std::string_view kind, std::type_index type) const {
    auto it = kinds_.find(std::string(kind));
    if (it == kinds_.end()) {
        throw std::logic_error("no loader for resources of kind \"" + std::string(kind) + "\"");
    }
    if (it->second.type != type) {
        throw std::logic_error("resources of kind \"" + std::string(kind) + "\" are of another type");
    }
}

std::shared_ptr<const void> Resources::LoadAny(std::string_view kind, std::string_view path) {
    auto it = kinds_.find(std::string(kind));
    if (it == kinds_.end()) {
        log::Error("no loader for resources of kind \"{}\" (asked for \"{}\")", kind, path);
        return nullptr;
    }
    Kind& entry = it->second;
    const std::string key(path);
    // A null entry counts as a hit: a path that failed once is not tried again unless Put replaces
    // the entry.
    if (auto cached = entry.cache.find(key); cached != entry.cache.end()) {
        return cached->second;
    }
    std::shared_ptr<const void> loaded = entry.loader ? entry.loader(*this, key) : nullptr;
    // A loader may have put resources of its own kind meanwhile (a sheet); do not invalidate `entry`.
    kinds_[std::string(kind)].cache[key] = loaded;
    return loaded;
}

void Resources::Put(std::string_view kind, std::string_view path, std::shared_ptr<const void> resource) {
    kinds_[std::string(kind)].cache[std::string(path)] = std::move(resource);
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path,
                                                         std::initializer_list<const char*> extensions) const {
    // Resource paths come from content and tables: refuse anything that would leave the assets folder.
    const std::filesystem::path relative{std::string(path)};
    // Joining an absolute path would discard the folder on its left, and an empty one would leave
    // the bare extension as the file name.
    if (path.empty() || relative.is_absolute()) {
        return std::nullopt;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    // The order of extensions outranks the overlays: a root file with the first extension wins
    // over an overlay file with the second.
    for (const char* extension : extensions) {
        for (const Overlay& overlay : overlays_) {
            if (std::find(overlay.extensions.begin(), overlay.extensions.end(), extension) ==
                overlay.extensions.end()) {
                continue;
            }
            std::filesystem::path candidate = overlay.folder / relative;
            // Appends instead of replacing an extension, so a dot in the name survives: "Shop.v2"
            // becomes "Shop.v2.ogg".
            candidate += extension;
            std::error_code error;
            if (std::filesystem::is_regular_file(candidate, error)) {
                return candidate;
            }
        }
        std::filesystem::path candidate = root_ / relative;
        candidate += extension;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::vector<std::string> Resources::ListFolder(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> paths;
    std::error_code error;
    const std::filesystem::path dir = root_ / std::string(folder);
    // With the error argument, a folder that can't be opened gives an empty list instead of an
    // exception. Overlays and subfolders are not searched.
    for (const auto& item : std::filesystem::directory_iterator(dir, error)) {
        if (item.is_regular_file() && item.path().extension() == extension) {
            std::string stem = item.path().filename().string();
            // The extension includes its dot: "SE_Dash.ogg" is 11 characters, less 4 leaves
            // "SE_Dash".
            stem.resize(stem.size() - extension.size());
            paths.push_back(std::string(folder) + "/" + stem);
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> Resources::CachedUnder(std::string_view kind, std::string_view folder) const {
    std::vector<std::string> paths;
    auto it = kinds_.find(std::string(kind));
    if (it == kinds_.end()) {
        return paths;
    }
    // The slash keeps "UI/Shop" from matching "UI/ShopOld/Icon".
    const std::string prefix = std::string(folder) + "/";
    for (const auto& [path, resource] : it->second.cache) {
        if (resource && path.starts_with(prefix)) {
            paths.push_back(path);
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace engine
