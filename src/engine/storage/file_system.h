#pragma once
// The few file operations the save store needs, behind an interface so that tests can run the store on a
// disk that fails its Nth operation or loses what was not yet made durable.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// What one file operation reported; `cause` says why in words ("No space left on device").
struct IoStatus {
    enum class Code { Ok, NotFound, Failed };
    Code code = Code::Ok;
    std::string cause;

    bool Ok() const { return code == Code::Ok; }
    bool NotFound() const { return code == Code::NotFound; }
    static IoStatus Success() { return {}; }
    static IoStatus Missing() { return {Code::NotFound, "No such file or directory"}; }
    static IoStatus Failure(std::string cause) { return {Code::Failed, std::move(cause)}; }
};

/// The save store's view of the disk. The application gives the store the real one; tests give it their own.
/// Once the store flushes beside the frame (SaveFolder::FlushBeside), Sync, Close and SyncFolder are called
/// from its flushing thread while the main thread makes the other calls: an implementation must allow that.
class FileSystem {
public:
    using Handle = int;

    virtual ~FileSystem() = default;
    /// The whole file; NotFound when there is none.
    virtual IoStatus Read(const std::filesystem::path& path, std::string& bytes) = 0;
    /// Ok when something is there, NotFound when nothing is.
    virtual IoStatus Probe(const std::filesystem::path& path) = 0;
    /// Makes a folder and its missing parents; `created` tells whether the folder itself was new.
    virtual IoStatus MakeFolders(const std::filesystem::path& path, bool& created) = 0;
    /// Creates a file, or empties an existing one, for writing.
    virtual IoStatus Create(const std::filesystem::path& path, Handle& handle) = 0;
    /// Writes all the bytes, or fails (possibly after writing some).
    virtual IoStatus Write(Handle handle, std::string_view bytes) = 0;
    /// Makes the file's contents durable.
    virtual IoStatus Sync(Handle handle) = 0;
    /// Releases the handle, also when it reports a failure.
    virtual IoStatus Close(Handle handle) = 0;
    /// Replaces `to` by `from` in one step.
    virtual IoStatus Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    /// Makes the folder's entries (creations, renames, removals) durable.
    virtual IoStatus SyncFolder(const std::filesystem::path& path) = 0;
    /// Removes a file; NotFound when there was none.
    virtual IoStatus Remove(const std::filesystem::path& path) = 0;
    /// Opens an existing file for reading only and keeps it open, so that when it is then replaced, freeing
    /// its space waits for Close of this handle rather than for the replacement (on a disk that discards
    /// freed space, tens of milliseconds). A handle below 0 when there is nothing to keep; a disk without
    /// such a cost need not keep anything.
    virtual IoStatus Keep(const std::filesystem::path& path, Handle& handle) {
        (void)path;
        handle = -1;
        return IoStatus::Success();
    }
};

/// The machine's own disk, through POSIX calls.
std::unique_ptr<FileSystem> MakeDiskFileSystem();

}  // namespace engine
