/*
 * Keeps one save file's entries as a record in memory. Reload fills it from the folder, lookups
 * and changes work on that copy, and Save hands the whole copy back to the folder. The result of
 * the last load, `loaded_`, gates this: after a failed load no value is read or changed, and Save
 * refuses to write.
 */
#include "engine/storage/cached_save_file.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/storage/save_text.h"

namespace engine {

CachedSaveFile::CachedSaveFile(SaveFile file) : file_(std::move(file)) {
    Reload();
}

StoreResult CachedSaveFile::Reload() {
    entries_ = SaveValue::Record();
    ReadResult<SaveValue> loaded = file_.folder_->Load(file_);
    hasFile_ = static_cast<bool>(loaded);
    if (loaded) {
        entries_ = *loaded;
    }
    const bool missing = loaded.Status() == StoreStatus::NoFile;
    // The condition groups as (loaded || missing): a missing file counts as a good load with no
    // entries, so a first Set and Save can go through.
    loaded_ = loaded || missing ? StoreResult() : StoreResult(loaded.Status(), loaded.Message());
    return loaded_;
}

ReadResult<SaveValue> CachedSaveFile::GetValue(std::string_view key) const {
    if (!loaded_) {
        return ReadResult<SaveValue>(loaded_);
    }
    const SaveValue* value = entries_.Find(key);
    if (value != nullptr) {
        return *value;
    }
    // The key is known to be absent here; this only picks the reason to report.
    if (!hasFile_) {
        return {StoreStatus::NoFile, fmt::format("Save file \"{}\" does not exist", file_.Path())};
    }
    return {StoreStatus::NoKey, fmt::format("Save file \"{}\" has no key \"{}\"", file_.Path(), key)};
}

bool CachedSaveFile::Has(std::string_view key) const {
    return loaded_ && entries_.Find(key) != nullptr;
}

std::vector<std::string> CachedSaveFile::Keys() const {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < entries_.Size(); ++i) {
        keys.push_back(entries_.NameAt(i));
    }
    return keys;
}

StoreResult CachedSaveFile::SetValue(std::string_view key, SaveValue value) {
    if (!loaded_) {
        return loaded_;
    }
    const std::string why =
        save_text::IsValidText(key) ? save_text::Unstorable(value) : "a key that is not valid UTF-8";
    if (!why.empty()) {
        std::string message =
            fmt::format("Could not keep key {:?} of save file \"{}\": it holds {}", key, file_.Path(), why);
        log::Error("{}", message);
        return {StoreStatus::BadValue, std::move(message)};
    }
    entries_.Put(std::string(key), std::move(value));
    // Set before anything is on disk, so that looking up another key now answers NoKey instead of
    // NoFile.
    hasFile_ = true;
    return {};
}

StoreResult CachedSaveFile::Delete(std::string_view key) {
    if (!loaded_) {
        return loaded_;
    }
    entries_.Remove(key);
    return {};
}

StoreResult CachedSaveFile::Save() {
    if (!loaded_) {
        std::string message = loaded_.Message() + "; nothing is written until it loads";
        log::Error("{}", message);
        return {loaded_.Status(), std::move(message)};
    }
    StoreResult written = file_.folder_->Write(file_, entries_);
    // An empty cache can be written too, and from then on there is a file, so a missing key must
    // answer NoKey.
    if (written) {
        hasFile_ = true;
    }
    return written;
}

}  // namespace engine
