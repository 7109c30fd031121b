#pragma once
// A save file kept in memory and written only when asked.

#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/save_folder.h"

namespace engine {

/// One save file loaded once, then read and changed in memory and written whole by Save. For a file that
/// changes often and is written a moment later, such as achievement counters bumped on every kill. Its
/// owner (usually a manager) keeps it as long as it likes; the values stay in memory when the file is
/// deleted, and the next Save makes the file again.
///
/// When the file cannot be loaded (damaged, or the disk fails) the fault is logged once and every call
/// reports it; Save writes nothing, so the damaged file stays, until a Reload succeeds (for example after
/// the game deleted the file).
class CachedSaveFile {
public:
    /// Loads the file now; a missing file gives an empty cache.
    explicit CachedSaveFile(SaveFile file);
    CachedSaveFile(CachedSaveFile&&) = default;
    CachedSaveFile& operator=(CachedSaveFile&&) = default;
    CachedSaveFile(const CachedSaveFile&) = delete;
    CachedSaveFile& operator=(const CachedSaveFile&) = delete;

    const SaveFile& File() const { return file_; }
    /// How the last load went.
    const StoreResult& Loaded() const { return loaded_; }
    /// Drops what is in memory and loads the file again.
    StoreResult Reload();

    bool Has(std::string_view key) const;
    /// The keys in stored order, new ones last.
    std::vector<std::string> Keys() const;
    template <class T>
    ReadResult<T> Get(std::string_view key) const {
        detail::CheckStorable<T>();
        return detail::Decode<T>(GetValue(key), file_.Path(), key);
    }
    template <class T>
    detail::StoredType<T> GetOr(std::string_view key, const T& fallback) const {
        using Stored = detail::StoredType<T>;
        return Get<Stored>(key).ValueOr(Stored(fallback));
    }
    /// Changes the value in memory only.
    template <class T>
    StoreResult Set(std::string_view key, const T& value) {
        return SetValue(key, detail::ToSaveValue(value));
    }
    StoreResult Delete(std::string_view key);

    /// Writes every value to the file, durably, making the file and its folder when needed.
    StoreResult Save();

private:
    ReadResult<SaveValue> GetValue(std::string_view key) const;
    StoreResult SetValue(std::string_view key, SaveValue value);

    SaveFile file_;
    SaveValue entries_ = SaveValue::Record();
    StoreResult loaded_;
    bool hasFile_ = false;  // Loaded from a file, or given a value since: a missing key is then NoKey.
};

}  // namespace engine
