#pragma once
// Resources by path: sprites, sounds, templates, tables, found under the baked assets folder.
//
// Paths are case-sensitive, have no extension and may hold blanks and parentheses ("Prefabs/Popup/Shop
// (New)"). Each kind of resource has a loader that a facility registers; results are cached for the life of
// the application, a missing resource included, which loads as nothing.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Resources {
public:
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    /// A folder searched before the root for the given file extensions: debug builds and the driver read
    /// hand-edited text content straight from the sources, so an edited template needs no rebuild.
    void AddOverlay(std::filesystem::path folder, std::vector<std::string> extensions);

    using Loader = std::function<std::shared_ptr<const void>(Resources&, const std::string& path)>;
    /// Registers how to load a kind; `type` is the C++ type the loader returns.
    void AddKind(std::string kind, std::type_index type, Loader loader);
    template <class T>
    void AddKind(std::string kind, std::function<std::shared_ptr<const T>(Resources&, const std::string&)> loader) {
        AddKind(std::move(kind), std::type_index(typeid(T)),
                [loader = std::move(loader)](Resources& r, const std::string& p) -> std::shared_ptr<const void> {
                    return loader(r, p);
                });
    }
    bool HasKind(std::string_view kind) const;

    /// The cached resource, loading it on first use; nullptr when there is none.
    std::shared_ptr<const void> LoadAny(std::string_view kind, std::string_view path);
    template <class T>
    std::shared_ptr<const T> Load(std::string_view kind, std::string_view path) {
        CheckType(kind, std::type_index(typeid(T)));
        return std::static_pointer_cast<const T>(LoadAny(kind, path));
    }
    /// Puts a resource in the cache, for resources made at run time (a sheet's sprites, a test's template).
    void Put(std::string_view kind, std::string_view path, std::shared_ptr<const void> resource);

    /// The file for a resource path with one of the given extensions, if it exists.
    std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                  std::initializer_list<const char*> extensions) const;
    /// Resource paths (no extension) of the files in a folder with the extension, sorted by name.
    std::vector<std::string> ListFolder(std::string_view folder, std::string_view extension) const;
    /// Every cached path of a kind under a folder, sorted; for kinds that come in sheets.
    std::vector<std::string> CachedUnder(std::string_view kind, std::string_view folder) const;

private:
    struct Kind {
        std::type_index type = typeid(void);
        Loader loader;
        std::unordered_map<std::string, std::shared_ptr<const void>> cache;
    };
    void CheckType(std::string_view kind, std::type_index type) const;

    struct Overlay {
        std::filesystem::path folder;
        std::vector<std::string> extensions;
    };
    std::filesystem::path root_;
    std::vector<Overlay> overlays_;
    std::unordered_map<std::string, Kind> kinds_;
};

}  // namespace engine
