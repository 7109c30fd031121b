/*
 * Turns reads and changes of keyed save files into whole-file operations on a FileSystem. SaveFile
 * and SaveBatch carry a path, a possible refusal and changes, while SaveFolder does the work:
 * Commit goes through Apply, Load and Write to WriteNow. Contents the disk refused wait in
 * pending_, which Load consults before the disk and WritePending tries to empty. Once a flusher
 * exists, each flush is a numbered job: unsettled_ holds what it was for and latest_ names a
 * file's newest write, until Collect settles it. A failed flush is noticed only when Collect runs,
 * directly or through Drain.
 */
#include "engine/storage/save_folder.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/storage/save_text.h"

namespace engine {
namespace {

// The new copy of "GameInfo.es3" is written as "GameInfo.es3.new" beside it, then renamed over it.
constexpr std::string_view kNewCopySuffix = ".new";

// The message goes in as an argument, not as the format string, so braces in a file name or key
// are printed as they are. It is logged before it is moved into the result.
StoreResult Fault(StoreStatus status, std::string message) {
    log::Error("{}", message);
    return {status, std::move(message)};
}

// User ids and file names come from accounts and tables: each must be one plain name inside the folder.
std::string CheckPlainName(std::string_view what, std::string_view name) {
    // An empty result means the name is accepted. An empty name is refused first, since joining it
    // to a folder would name the folder itself.
    if (name.empty()) {
        return fmt::format("the {} is empty", what);
    }
    if (name == "." || name == "..") {
        return fmt::format("the {} {:?} {}", what, name,
                           name == ".." ? "would lead out of the save folder" : "names no folder of its own");
    }
    // The explicit length 3 keeps the NUL in the searched set; without it the view would end
    // before the NUL and look for the two separators only.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return fmt::format("the {} {:?} holds a path separator or a NUL character", what, name);
    }
    return "";
}

// A save named "A.es3.new" would share its path with the new copy of "A.es3", and writing the
// latter would overwrite it, hence the extra rule for file names. User ids skip it, as they name
// folders.
std::string CheckName(std::string_view name) {
    std::string refusal = CheckPlainName("file name", name);
    if (refusal.empty() && name.size() >= kNewCopySuffix.size() &&
        name.substr(name.size() - kNewCopySuffix.size()) == kNewCopySuffix) {
        refusal = fmt::format("the file name {:?} ends in {:?}, which is kept for new copies", name, kNewCopySuffix);
    }
    return refusal.empty() ? "" : "Save file refused: " + refusal;
}

// "saves/" and "./saves" name the folder "saves", whose parent is "." (its entry for the folder is synced).
std::filesystem::path PlainFolder(const std::filesystem::path& root) {
    std::filesystem::path plain = root.lexically_normal();
    // After normalizing, "saves/" still ends in a separator and so has no filename; its
    // parent_path is "saves". A bare root such as "/" has no filename either, but is left as it
    // is.
    if (!plain.has_filename() && plain != plain.root_path()) {
        plain = plain.parent_path();
    }
    return plain;
}

// For "data/saves" this gives "data"; for the single name "saves", whose parent_path is empty, it
// gives "." so that there is a folder to sync.
std::filesystem::path ParentOf(const std::filesystem::path& folder) {
    return folder.has_parent_path() ? folder.parent_path() : std::filesystem::path(".");
}

}  // namespace

const char* StatusName(StoreStatus status) {
    switch (status) {
        case StoreStatus::Ok:
            return "ok";
        case StoreStatus::NoFile:
            return "no file";
        case StoreStatus::NoKey:
            return "no key";
        case StoreStatus::WrongType:
            return "wrong type";
        case StoreStatus::Corrupt:
            return "damaged file";
        case StoreStatus::IoFailure:
            return "disk failure";
        case StoreStatus::BadPath:
            return "refused path";
        case StoreStatus::BadValue:
            return "refused value";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "?";
}

StoreResult detail::WrongType(const std::string& path, std::string_view key, const std::string& why) {
    return Fault(StoreStatus::WrongType, fmt::format("Save file \"{}\", key \"{}\": {}", path, key, why));
}

// ownFileSystem_ is declared before fileSystem_ in the class, so it is already set when get() is
// called here. Swapping the two members would break this.
SaveFolder::SaveFolder(const std::filesystem::path& root)
    : root_(PlainFolder(root)), ownFileSystem_(MakeDiskFileSystem()), fileSystem_(ownFileSystem_.get()) {}

// ownFileSystem_ stays null here: the file system is borrowed and is not destroyed with the
// folder.
SaveFolder::SaveFolder(const std::filesystem::path& root, FileSystem& fileSystem)
    : root_(PlainFolder(root)), fileSystem_(&fileSystem) {}

SaveFolder::~SaveFolder() {
    if (flusher_ != nullptr) {
        // Whoever listened may be gone by now: a failure at the end is only logged.
        writeFailed_ = nullptr;
        Drain();
    }
}

// A second call keeps the running flusher and its queued jobs. From here on WriteNow and
// SyncFolderOf hand their flushes over instead of waiting for them.
void SaveFolder::FlushBeside() {
    if (flusher_ == nullptr) {
        flusher_ = std::make_unique<DiskFlusher>(*fileSystem_);
    }
}

void SaveFolder::Drain() {
    if (flusher_ != nullptr) {
        // The wait comes first, so that Collect then finds the outcome of every job submitted so
        // far.
        flusher_->Drain();
        Collect();
    }
}

void SaveFolder::Collect() {
    if (flusher_ == nullptr) {
        return;
    }
    for (const DiskFlusher::Done& done : flusher_->TakeFinished()) {
        const auto found = unsettled_.find(done.id);
        if (found == unsettled_.end()) {
            continue;
        }
        // The entry is taken out of the map before its outcome is handled, so each job is settled
        // once and the listener called below finds the maps already up to date.
        Unsettled unsettled = std::move(found->second);
        unsettled_.erase(found);
        const auto latest = latest_.find(unsettled.path);
        // If a file is written as job 4 and again as job 5 before 4 is flushed, latest_ holds 5. A
        // failure of 4 is then only logged, while a failure of 5 puts its contents into pending_.
        const bool newest = latest != latest_.end() && latest->second == done.id;
        if (newest) {
            latest_.erase(latest);
        }
        if (done.io.Ok()) {
            continue;
        }
        // A job without entries is a deletion or a move. There are no contents to keep, so its
        // prepared message is logged and the listener is not told.
        if (!unsettled.entries) {
            Fault(StoreStatus::IoFailure, fmt::format("{}: {}", unsettled.fault, done.io.cause));
            continue;
        }
        StoreResult result = Fault(StoreStatus::IoFailure, fmt::format("Could not save \"{}\": {}: {}", unsettled.path,
                                                                       done.step, done.io.cause));
        if (newest) {
            // As a refused write: the file in place may not survive a power cut, so its contents are kept and
            // written again. A newer write of the file, still in the flusher, stands for itself.
            pending_.insert_or_assign(unsettled.path, std::move(*unsettled.entries));
            if (writeFailed_) {
                writeFailed_(result);
            }
        }
    }
}

StoreResult SaveFolder::SyncFolderOf(const SaveFile& file, const std::filesystem::path& folder, std::string fault) {
    latest_.erase(file.path_);  // the file is gone or moved: an older write's flush no longer speaks for it
    if (flusher_ != nullptr) {
        const std::uint64_t id = nextJob_++;
        unsettled_.emplace(id, Unsettled{file.path_, std::nullopt, std::move(fault)});
        // The handle -1 stands for no file to flush, only the folder. The Ok returned next means
        // the change was handed over; a failure shows up later in Collect.
        flusher_->Submit({id, -1, folder});
        return {};
    }
    const IoStatus io = fileSystem_->SyncFolder(folder);
    if (!io.Ok()) {
        return Fault(StoreStatus::IoFailure, fmt::format("{}: {}", fault, io.cause));
    }
    return {};
}

// A refused name still gives a SaveFile. The refusal travels with it and is reported as BadPath by
// CheckPath when the file is used.
SaveFile SaveFolder::File(std::string_view name) {
    return SaveFile(*this, std::string(name), CheckName(name));
}

SaveFile SaveFolder::File(std::string_view userId, std::string_view name) {
    std::string refusal = CheckPlainName("user id", userId);
    // A bad user id is reported ahead of a bad file name. The path is joined with '/' on each
    // platform, which MoveAside relies on to find the name part.
    refusal = refusal.empty() ? CheckName(name) : "Save file refused: " + refusal;
    return SaveFile(*this, fmt::format("{}/{}", userId, name), std::move(refusal));
}

std::filesystem::path SaveFolder::FullPath(const SaveFile& file) const {
    return root_ / file.path_;
}

bool SaveFolder::Exists(const SaveFile& file) {
    if (!file.CheckPath()) {
        return false;
    }
    // Contents the disk refused count as an existing file, even if no file was ever put in place,
    // in keeping with what Load returns.
    if (pending_.count(file.path_) != 0) {
        return true;
    }
    const IoStatus io = fileSystem_->Probe(FullPath(file));
    if (io.Ok() || io.NotFound()) {
        return io.Ok();
    }
    // Taking an unreadable file as absent could lead the game to start afresh over it.
    Fault(StoreStatus::IoFailure,
          fmt::format("Could not tell whether save file \"{}\" exists ({}); taking it as there", file.path_, io.cause));
    return true;
}

StoreResult SaveFolder::Remove(const SaveFile& file) {
    if (StoreResult refused = file.CheckPath(); !refused) {
        return refused;
    }
    // Kept contents must go too, or Load would still return them and the next WritePending would
    // bring the deleted file back.
    pending_.erase(file.path_);
    const std::filesystem::path target = FullPath(file);
    IoStatus io = fileSystem_->Remove(target);
    if (io.NotFound()) {
        return {};
    }
    if (!io.Ok()) {
        return Fault(StoreStatus::IoFailure,
                     fmt::format("Could not delete save file \"{}\": {}", file.path_, io.cause));
    }
    return SyncFolderOf(file, target.parent_path(),
                        fmt::format("Deleted save file \"{}\", but it may come back after a power cut", file.path_));
}

// Kept contents win over the disk, which may hold an older file. A missing file is an ordinary
// answer and is not logged, whatever logFaults says; read and decoding faults are logged only when
// it is set.
ReadResult<SaveValue> SaveFolder::Load(const SaveFile& file, bool logFaults) {
    if (StoreResult refused = file.CheckPath(); !refused) {
        return ReadResult<SaveValue>(refused);
    }
    auto fault = [logFaults](StoreStatus status, std::string message) {
        return ReadResult<SaveValue>(logFaults ? Fault(status, std::move(message)) : StoreResult(status, message));
    };
    if (auto pending = pending_.find(file.path_); pending != pending_.end()) {
        return pending->second;
    }
    std::string bytes;
    const IoStatus io = fileSystem_->Read(FullPath(file), bytes);
    if (io.NotFound()) {
        return {StoreStatus::NoFile, fmt::format("Save file \"{}\" does not exist", file.path_)};
    }
    if (!io.Ok()) {
        return fault(StoreStatus::IoFailure, fmt::format("Could not read save file \"{}\": {}", file.path_, io.cause));
    }
    SaveValue entries = SaveValue::Record();
    std::string why;
    if (!save_text::Decode(bytes, entries, why)) {
        return fault(StoreStatus::Corrupt, fmt::format("Save file \"{}\" is damaged: {}", file.path_, why));
    }
    return entries;
}

StoreResult SaveFolder::Apply(const SaveFile& file, const std::vector<Change>& changes) {
    if (changes.empty()) {
        return {};
    }
    // Logging is left to the next step, so that a fault appears once, with the note that the
    // change was not written. NoFile is no obstacle: the changes then start from an empty record.
    // A damaged file stops the change here and stays untouched.
    ReadResult<SaveValue> loaded = Load(file, false);
    if (!loaded && loaded.Status() != StoreStatus::NoFile) {
        return Fault(loaded.Status(), loaded.Message() + "; the change is not written");
    }
    SaveValue entries = loaded ? *loaded : SaveValue::Record();
    bool changed = false;
    for (const Change& change : changes) {
        if (change.remove) {
            // Remove must stand to the left of ||, or it would be skipped once changed is true and
            // the key would stay. Deleting only absent keys leaves changed false, so nothing is
            // written and no file is made.
            changed = entries.Remove(change.key) || changed;
        } else {
            entries.Put(change.key, change.value);
            changed = true;
        }
    }
    return changed ? Write(file, entries) : StoreResult();
}

// Adds the keeping of refused contents to WriteNow. Only IoFailure is kept, as a retry cannot help
// a refused path or value; those leave earlier kept contents in place. A success drops them,
// because the new file supersedes them.
StoreResult SaveFolder::Write(const SaveFile& file, const SaveValue& entries) {
    StoreResult result = WriteNow(file, entries);
    if (result.Status() == StoreStatus::IoFailure) {
        // Kept to be written again: later reads and changes of the file start from it, not from the older
        // file the disk still holds, so that nothing the game stored is lost while the disk is full.
        pending_.insert_or_assign(file.path_, entries);
        if (writeFailed_) {
            writeFailed_(result);
        }
    } else if (result) {
        pending_.erase(file.path_);
    }
    return result;
}

// Calls WriteNow rather than Write, since Write changes pending_ itself and could erase the entry
// this loop stands on. It also means the listener is not told again of each failed retry.
StoreResult SaveFolder::WritePending() {
    StoreResult first;
    for (auto it = pending_.begin(); it != pending_.end();) {
        const SaveFile file(*this, it->first, std::string());  // its path was checked when it was kept
        // Durable before it returns, so that what it reports is the disk's last word: the retries come
        // seconds apart, only while the disk refuses writes.
        StoreResult written = WriteNow(file, it->second, false);
        if (written) {
            it = pending_.erase(it);
        } else {
            // A StoreResult starts as Ok, so this holds until the first failure is stored; later
            // failures are logged but do not replace it.
            if (first) {
                first = written;
            }
            ++it;
        }
    }
    return first;
}

// Writes a new copy beside the target and renames it over the target, so the old file stays whole
// until the rename. The flushes are either waited for here or left to the flusher. It leaves
// pending_ alone, which WritePending needs while iterating over it.
StoreResult SaveFolder::WriteNow(const SaveFile& file, const SaveValue& entries, bool beside) {
    if (StoreResult refused = file.CheckPath(); !refused) {
        return refused;
    }
    // Whatever comes of this write, an older write's flush no longer speaks for the file's contents.
    latest_.erase(file.path_);
    const std::string text = save_text::Encode(entries);
    SaveValue check = SaveValue::Record();
    std::string why;
    // The text is decoded again and compared before the disk is touched, so a value that would not
    // survive the round trip costs the old file nothing.
    if (!save_text::Decode(text, check, why) || !(check == entries)) {
        // Never put a file in place that would then read as damaged.
        return Fault(StoreStatus::BadValue, fmt::format("Could not save \"{}\": its text would not read back ({})",
                                                        file.path_, why.empty() ? "other values" : why));
    }
    const std::filesystem::path target = FullPath(file);
    const std::filesystem::path folder = target.parent_path();
    const std::filesystem::path newCopy = folder / (target.filename().string() + std::string(kNewCopySuffix));
    FileSystem& fs = *fileSystem_;
    auto failed = [&file](std::string_view step, const IoStatus& io) {
        return Fault(StoreStatus::IoFailure, fmt::format("Could not save \"{}\": {}: {}", file.path_, step, io.cause));
    };
    // The save folder, then the user's folder: each one made here is recorded in its parent, or a power
    // cut could take the new file away with its folder.
    for (const std::filesystem::path& level : {root_, folder}) {
        bool created = false;
        const IoStatus made = fs.MakeFolders(level, created);
        if (!made.Ok()) {
            return failed("making its folder failed", made);
        }
        const IoStatus recorded = created ? fs.SyncFolder(ParentOf(level)) : IoStatus::Success();
        if (!recorded.Ok()) {
            return failed("recording its new folder failed", recorded);
        }
        // For a file of the whole device both levels are the same folder, so one pass is enough.
        if (level == folder) {
            break;
        }
    }
    FileSystem::Handle handle = -1;
    const IoStatus opened = fs.Create(newCopy, handle);
    if (!opened.Ok()) {
        return failed("creating the new copy failed", opened);
    }
    // Cleans up after a failure between creating the new copy and renaming it. Results of the
    // cleanup are ignored so that the first cause is the one reported. `open` says whether the
    // handle is still to be closed.
    auto abandon = [&](std::string_view step, const IoStatus& cause, bool open) {
        if (open) {
            fs.Close(handle);
        }
        fs.Remove(newCopy);
        return failed(step, cause);
    };
    const IoStatus written = fs.Write(handle, text);
    if (!written.Ok()) {
        return abandon("writing the new copy failed", written, true);
    }
    if (beside && flusher_ != nullptr) {
        // In place at once, still open: the flusher flushes and closes it, then flushes the folder. The old
        // file is held open till then, or the rename would wait for the disk to take its space back.
        FileSystem::Handle replaced = -1;
        // Failing to hold the old file is no fault: a first write has none to hold. With -1 the
        // write goes on without it.
        if (!fs.Keep(target, replaced).Ok()) {
            replaced = -1;
        }
        const IoStatus renamed = fs.Rename(newCopy, target);
        if (!renamed.Ok()) {
            if (replaced >= 0) {
                fs.Close(replaced);
            }
            return abandon("putting the new copy in place failed", renamed, true);
        }
        // From Submit on, both handles belong to the flusher and must not be closed here. The
        // entries are copied into unsettled_ so that Collect can keep them if the flush fails.
        const std::uint64_t id = nextJob_++;
        unsettled_.emplace(id, Unsettled{file.path_, entries, ""});
        latest_.insert_or_assign(file.path_, id);
        flusher_->Submit({id, handle, folder, replaced});
        return {};
    }
    // The bytes must reach the disk before the rename; otherwise a power cut could leave the
    // target's name on a file whose contents were not yet stored.
    const IoStatus flushed = fs.Sync(handle);
    if (!flushed.Ok()) {
        return abandon("flushing the new copy to the disk failed", flushed, true);
    }
    const IoStatus closed = fs.Close(handle);
    if (!closed.Ok()) {
        // The handle is not closed a second time after a failed close, as its number may by then
        // belong to another file.
        return abandon("closing the new copy failed", closed, false);
    }
    const IoStatus renamed = fs.Rename(newCopy, target);
    if (!renamed.Ok()) {
        return abandon("putting the new copy in place failed", renamed, false);
    }
    // The rename changes the folder's entries, which need a flush of their own to last.
    const IoStatus durable = fs.SyncFolder(folder);
    if (!durable.Ok()) {
        // Uses failed, not abandon, because the new copy no longer exists under its own name. The
        // status is IoFailure, so Write still keeps the contents for another try.
        return failed("the new copy is in place but may not survive a power cut", durable);
    }
    return {};
}

StoreResult SaveFolder::MoveAside(const SaveFile& file, std::string_view suffix) {
    if (StoreResult refused = file.CheckPath(); !refused) {
        return refused;
    }
    // For "7/GameInfo.es3" the last '/' is at 1, so the name starts at 2. For "Language.es3" rfind
    // gives npos, and npos + 1 wraps to 0, which takes the whole path.
    const std::string asideName = file.path_.substr(file.path_.rfind('/') + 1) + std::string(suffix);
    // The suffix comes from the caller, so the joined name is checked like any other: a separator
    // in it, or an ending of ".new", is refused before anything is changed.
    if (std::string refusal = CheckName(asideName); !refusal.empty()) {
        return Fault(StoreStatus::BadPath, refusal);
    }
    // The name is to be free for a new file, so kept contents are dropped as well; Load would
    // otherwise go on returning them under the old name.
    pending_.erase(file.path_);
    const std::filesystem::path from = FullPath(file);
    const std::filesystem::path to = from.parent_path() / asideName;
    IoStatus io = fileSystem_->Rename(from, to);
    if (io.NotFound()) {
        return {};
    }
    if (!io.Ok()) {
        return Fault(StoreStatus::IoFailure,
                     fmt::format("Could not move save file \"{}\" aside: {}", file.path_, io.cause));
    }
    return SyncFolderOf(
        file, from.parent_path(),
        fmt::format("Moved save file \"{}\" aside, but it may come back after a power cut", file.path_));
}

// Logs the refusal on each call, so every use of a refused file leaves a line in the log.
StoreResult SaveFile::CheckPath() const {
    return refusal_.empty() ? StoreResult() : Fault(StoreStatus::BadPath, refusal_);
}

bool SaveFile::Exists() const {
    return folder_->Exists(*this);
}

StoreResult SaveFile::DeleteFile() {
    return folder_->Remove(*this);
}

StoreResult SaveFile::MoveAside(std::string_view suffix) {
    return folder_->MoveAside(*this, suffix);
}

// Loads and decodes the whole file for each key, unless its contents are kept in pending_. A
// missing key is not logged, since it is an ordinary reason to take a default.
ReadResult<SaveValue> SaveFile::GetValue(std::string_view key) const {
    ReadResult<SaveValue> entries = folder_->Load(*this);
    if (!entries) {
        return entries;
    }
    const SaveValue* value = entries->Find(key);
    if (value == nullptr) {
        return {StoreStatus::NoKey, fmt::format("Save file \"{}\" has no key \"{}\"", path_, key)};
    }
    // `value` points into the local `entries`, so the result must carry a copy.
    return *value;
}

ReadResult<SaveValue> SaveFile::Values() const {
    return folder_->Load(*this);
}

bool SaveFile::Has(std::string_view key) const {
    return static_cast<bool>(GetValue(key));
}

std::vector<std::string> SaveFile::Keys() const {
    std::vector<std::string> keys;
    ReadResult<SaveValue> entries = folder_->Load(*this);
    // Testing entries in the condition matters: on a failed load, operator-> would throw
    // std::logic_error. The list stays empty instead.
    for (std::size_t i = 0; entries && i < entries->Size(); ++i) {
        keys.push_back(entries->NameAt(i));
    }
    return keys;
}

// A batch of one change, so it follows Apply's rules: deleting a key that is not there succeeds
// without a write.
StoreResult SaveFile::Delete(std::string_view key) {
    return Batch().Delete(key).Commit();
}

SaveBatch SaveFile::Batch() {
    return SaveBatch(*this);
}

SaveBatch::SaveBatch(SaveBatch&& other) noexcept
    : file_(std::move(other.file_)), changes_(std::move(other.changes_)), refusal_(std::move(other.refusal_)) {
    // A moved-from vector or string may still hold something, and the destructor of `other` would
    // then report dropped changes that in fact live on here.
    other.changes_.clear();
    other.refusal_.clear();
}

SaveBatch::~SaveBatch() {
    if (!changes_.empty() || !refusal_.empty()) {
        log::Error("Changes to save file \"{}\" were dropped without Commit and are not written ({} of them)",
                   file_.path_, changes_.size());
    }
}

SaveBatch& SaveBatch::SetValue(std::string_view key, SaveValue value) {
    std::string why = save_text::IsValidText(key) ? save_text::Unstorable(value) : "a key that is not valid UTF-8";
    // Only the first refusal is kept, and it blocks the whole batch: if "Money" is fine and the
    // next value is a float that is not finite, Commit writes neither.
    if (!why.empty() && refusal_.empty()) {
        refusal_ = fmt::format("Could not save \"{}\": key {:?} holds {}; nothing of the change is written",
                               file_.path_, key, why);
    }
    // Added even when refused, so the count logged by the destructor is complete. Commit returns
    // on the refusal before the changes reach Apply.
    changes_.push_back({std::string(key), false, std::move(value)});
    return *this;
}

SaveBatch& SaveBatch::Delete(std::string_view key) {
    // The Int(0) only fills the field; Apply does not read the value of a removal.
    changes_.push_back({std::string(key), true, SaveValue::Int(0)});
    return *this;
}

StoreResult SaveBatch::Commit() {
    // Changes and refusal are taken out first, so the batch is empty whatever the outcome. It can
    // be filled again, the destructor stays silent, and a second Commit does not repeat a failed
    // one but succeeds with nothing to do if the path is accepted.
    const std::vector<SaveFolder::Change> changes = std::move(changes_);
    const std::string refusal = std::move(refusal_);
    changes_.clear();
    refusal_.clear();
    if (!refusal.empty()) {
        return Fault(StoreStatus::BadValue, refusal);
    }
    if (StoreResult refused = file_.CheckPath(); !refused) {
        return refused;
    }
    return file_.folder_->Apply(file_, changes);
}

}  // namespace engine
