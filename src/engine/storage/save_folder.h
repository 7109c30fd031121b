#pragma once
// The keyed save store: small files of typed values under text keys, kept in one folder.
//
//     engine::SaveFolder saves(dataDir);
//     engine::SaveFile resources = saves.File(userId, "Resources.es3");   // "<userId>/Resources.es3"
//     resources.Set("Money", 1200);
//     int money = resources.GetOr("Money", 0);
//     auto batch = resources.Batch();
//     batch.Set("Energy", 24).Set("EnergyCountTime", engine::UtcTime{clock.UtcNow()});
//     if (!batch.Commit()) { ... }   // the message names the file and the cause; it is in the log too
//
// A read tells apart no file, no key, a value of another type and a damaged file (ReadResult). A damaged
// file is never taken for an empty one, and no write replaces it: it stays for the player's support to
// look at until the game deletes it. Each write replaces the file whole, so a crash or a full disk leaves
// either the old file or the new one. A write is durable when it returns, or, once FlushBeside was called,
// in place at once and made durable by a thread of its own (Drain waits for that). Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/storage/disk_flusher.h"
#include "engine/storage/file_system.h"
#include "engine/storage/save_codec.h"
#include "engine/storage/save_result.h"

namespace engine {

class SaveFile;
class SaveBatch;
class CachedSaveFile;

/// The folder that holds every save file of the device, given to the application at start-up. The
/// application owns it; it must outlive the files opened from it. Paths come from outside (account ids,
/// tables), so each name is checked to keep inside the folder.
class SaveFolder {
public:
    /// Saves on the machine's disk under `root`, which is made when first written.
    explicit SaveFolder(const std::filesystem::path& root);
    /// Saves through another file system; it must outlive the folder.
    SaveFolder(const std::filesystem::path& root, FileSystem& fileSystem);
    ~SaveFolder();
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    /// Told of every write the disk refused (a full disk above all), after the fault was logged, so that
    /// the game can tell the player. The file on the disk is then still the old one.
    void SetWriteFailureListener(std::function<void(const StoreResult&)> listener) {
        writeFailed_ = std::move(listener);
    }
    /// Whether some file's newest contents are only in memory, its write refused by the disk. Reads and
    /// changes of such a file start from those contents.
    bool HasPendingWrites() const { return !pending_.empty(); }
    /// Tries those writes again, durably before it returns; the first that still fails is reported (and
    /// logged), the rest stay kept.
    StoreResult WritePending();

    /// From now on a write puts its new file in place and returns, and a thread of the folder's own waits
    /// for the disk to make it durable (the file flushed, then its folder), in the order written. A killed
    /// process still leaves every file whole and as last written: the kernel holds the bytes. Until the
    /// flush a power cut may take the newest writes back. A flush the disk refuses is reported and kept as
    /// a refused write is, when Collect or Drain next runs.
    void FlushBeside();
    /// Takes what the flushing thread finished since the last call; the application calls it every frame.
    void Collect();
    /// Waits until every write so far is durable, then collects; for a quit, a pause, and whoever needs the
    /// files to survive a power cut from here on.
    void Drain();

    /// A file of the whole device, such as "Language.es3".
    SaveFile File(std::string_view name);
    /// A file of one player, "<userId>/<name>", such as the signed-in user's "GameInfo.es3".
    SaveFile File(std::string_view userId, std::string_view name);

private:
    friend class SaveFile;
    friend class SaveBatch;
    friend class CachedSaveFile;

    struct Change {
        std::string key;
        bool remove = false;
        SaveValue value = SaveValue::Int(0);
    };

    std::filesystem::path FullPath(const SaveFile& file) const;
    bool Exists(const SaveFile& file);
    StoreResult Remove(const SaveFile& file);
    StoreResult MoveAside(const SaveFile& file, std::string_view suffix);
    /// The file's keys and values as a record; NoFile when it is not there. Faults are logged if asked.
    ReadResult<SaveValue> Load(const SaveFile& file, bool logFaults = true);
    /// Reads the file, applies the changes in order and writes it back, or changes nothing.
    StoreResult Apply(const SaveFile& file, const std::vector<Change>& changes);
    /// Replaces the file by one holding `entries`, through a temporary file, durably.
    StoreResult Write(const SaveFile& file, const SaveValue& entries);
    /// `beside`: the flushes are left to the flusher, when there is one.
    StoreResult WriteNow(const SaveFile& file, const SaveValue& entries, bool beside = true);
    /// Makes the folder's entries durable, beside the frame when the flusher runs; `fault` says what was done
    /// that a failure would undo after a power cut.
    StoreResult SyncFolderOf(const SaveFile& file, const std::filesystem::path& folder, std::string fault);

    /// What a flush in the flusher is for: the write's contents, to be kept as a refused write is if the
    /// flush fails; none for a deletion or a move, whose failure is only told.
    struct Unsettled {
        std::string path;
        std::optional<SaveValue> entries;
        std::string fault;
    };

    std::filesystem::path root_;
    std::unique_ptr<FileSystem> ownFileSystem_;
    FileSystem* fileSystem_;
    std::function<void(const StoreResult&)> writeFailed_;
    std::map<std::string, SaveValue> pending_;      // by file path, the contents a refused write was to give
    std::map<std::uint64_t, Unsettled> unsettled_;  // by job, what the flusher has not yet finished
    std::map<std::string, std::uint64_t> latest_;   // by file path, the job of its newest write
    std::uint64_t nextJob_ = 1;
    std::unique_ptr<DiskFlusher> flusher_;  // last, so that it finishes before the rest goes
};

namespace detail {
/// Logs and returns the fault of a value that did not read as the type asked for.
StoreResult WrongType(const std::string& path, std::string_view key, const std::string& why);

template <class T>
ReadResult<T> Decode(const ReadResult<SaveValue>& stored, const std::string& path, std::string_view key) {
    if (!stored) {
        return ReadResult<T>(stored.Status(), stored.Message());
    }
    T value{};
    std::string why;
    if (!SaveCodec<T>::Read(*stored, value, why)) {
        return ReadResult<T>(WrongType(path, key, why));
    }
    return value;
}
}  // namespace detail

/// One save file, read and written at once on every call; several SaveFile values for one file see the
/// same contents. A light value made by SaveFolder::File, to keep or to make anew each time.
class SaveFile {
public:
    /// "Language.es3" or "<userId>/GameInfo.es3".
    const std::string& Path() const { return path_; }

    bool Exists() const;
    /// Deletes the file; deleting a file that is not there succeeds.
    StoreResult DeleteFile();
    /// Renames the file to its name plus `suffix` ("GameInfo.es3.damaged"), replacing an older one of that
    /// name, so that a damaged file is kept for support while the game makes a new one; a missing file
    /// succeeds with nothing moved.
    StoreResult MoveAside(std::string_view suffix);

    /// Whether the key is there; false for a missing or damaged file (a damaged one is also logged).
    bool Has(std::string_view key) const;
    /// The keys in stored order; none for a missing or damaged file.
    std::vector<std::string> Keys() const;
    /// Every key and value, as a record in stored order.
    ReadResult<SaveValue> Values() const;

    template <class T>
    ReadResult<T> Get(std::string_view key) const {
        detail::CheckStorable<T>();
        return detail::Decode<T>(GetValue(key), path_, key);
    }
    /// The value, or the fallback when there is none; a fault is still logged.
    template <class T>
    detail::StoredType<T> GetOr(std::string_view key, const T& fallback) const {
        using Stored = detail::StoredType<T>;
        return Get<Stored>(key).ValueOr(Stored(fallback));
    }
    /// Stores one value now; the file and its user folder are made when needed.
    template <class T>
    StoreResult Set(std::string_view key, const T& value);
    StoreResult Delete(std::string_view key);
    /// Changes that are written together by Commit.
    SaveBatch Batch();

private:
    friend class SaveFolder;
    friend class SaveBatch;
    friend class CachedSaveFile;
    SaveFile(SaveFolder& folder, std::string path, std::string refusal)
        : folder_(&folder), path_(std::move(path)), refusal_(std::move(refusal)) {}
    ReadResult<SaveValue> GetValue(std::string_view key) const;
    /// BadPath, logged, when the path was refused.
    StoreResult CheckPath() const;

    SaveFolder* folder_;
    std::string path_;
    std::string refusal_;  // Why the path was refused; empty when it is sound.
};

/// Changes to one file written in one go: all of them or none. Made by SaveFile::Batch and used at once.
/// Commit writes what was set or deleted since the last Commit; changes dropped without one are not
/// written, and that is logged as an error.
class SaveBatch {
public:
    explicit SaveBatch(SaveFile file) : file_(std::move(file)) {}
    SaveBatch(SaveBatch&& other) noexcept;
    SaveBatch& operator=(SaveBatch&&) = delete;
    SaveBatch(const SaveBatch&) = delete;
    ~SaveBatch();

    template <class T>
    SaveBatch& Set(std::string_view key, const T& value) {
        return SetValue(key, detail::ToSaveValue(value));
    }
    SaveBatch& Delete(std::string_view key);
    StoreResult Commit();

private:
    SaveBatch& SetValue(std::string_view key, SaveValue value);

    SaveFile file_;
    std::vector<SaveFolder::Change> changes_;
    std::string refusal_;  // The first value that could not be stored.
};

template <class T>
StoreResult SaveFile::Set(std::string_view key, const T& value) {
    return Batch().Set(key, value).Commit();
}

}  // namespace engine
