/*
 * Carries out the save store's file operations with POSIX calls and turns their errors into
 * IoStatus. The class holds no state of its own: a file is known by its path, or by the descriptor
 * that Create or Keep hands out and the caller must give back through Close. Read and SyncFolder
 * open and close a descriptor of their own within the call.
 */
#include "engine/storage/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

// ENOTDIR means that a part of the path meant as a folder is something else, so nothing can exist
// below it; like ENOENT it counts as NotFound. Used where absence is an ordinary answer.
IoStatus FromErrno(int error) {
    if (error == ENOENT || error == ENOTDIR) {
        return IoStatus{IoStatus::Code::NotFound, std::generic_category().message(error)};
    }
    return IoStatus::Failure(std::generic_category().message(error));
}

// For steps where absence is a fault as well: Create in a missing folder meets ENOENT, yet reports
// Failed and not NotFound.
IoStatus Failed(int error) {
    return IoStatus::Failure(std::generic_category().message(error));
}

class DiskFileSystem final : public FileSystem {
public:
    IoStatus Read(const std::filesystem::path& path, std::string& bytes) override {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return FromErrno(errno);
        }
        bytes.clear();
        char buffer[16384];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            // A signal interrupted the call before any byte arrived, so asking again loses
            // nothing.
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                // Saved first, because close may overwrite errno.
                const int error = errno;
                ::close(fd);
                return Failed(error);
            }
            if (got == 0) {
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(fd);
        return IoStatus::Success();
    }

    IoStatus Probe(const std::filesystem::path& path) override {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? IoStatus::Success() : FromErrno(errno);
    }

    IoStatus MakeFolders(const std::filesystem::path& path, bool& created) override {
        std::error_code error;
        // create_directories returns false without an error for a folder that was already there,
        // so `created` and the status are separate answers.
        created = std::filesystem::create_directories(path, error);
        return error ? IoStatus::Failure(error.message()) : IoStatus::Success();
    }

    IoStatus Create(const std::filesystem::path& path, Handle& handle) override {
        handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        return handle < 0 ? Failed(errno) : IoStatus::Success();
    }

    IoStatus Write(Handle handle, std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t done = ::write(handle, bytes.data(), bytes.size());
            if (done < 0 && errno == EINTR) {
                continue;
            }
            if (done < 0) {
                return Failed(errno);
            }
            // write may take fewer bytes than it was given: if it takes 4 of 10, the loop goes on
            // with the last 6.
            bytes.remove_prefix(static_cast<std::size_t>(done));
        }
        return IoStatus::Success();
    }

    IoStatus Sync(Handle handle) override { return ::fsync(handle) == 0 ? IoStatus::Success() : Failed(errno); }

    IoStatus Close(Handle handle) override {
        // The descriptor is gone even when close reports an error, so it is never retried.
        return ::close(handle) == 0 ? IoStatus::Success() : Failed(errno);
    }

    IoStatus Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? IoStatus::Success() : Failed(errno);
    }

    IoStatus SyncFolder(const std::filesystem::path& path) override {
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return Failed(errno);
        }
        const int result = ::fsync(fd);
        // Read before close can change it; it has a meaning only when fsync failed.
        const int error = errno;
        ::close(fd);
        return result == 0 ? IoStatus::Success() : Failed(error);
    }

    IoStatus Remove(const std::filesystem::path& path) override {
        return ::unlink(path.c_str()) == 0 ? IoStatus::Success() : FromErrno(errno);
    }

    IoStatus Keep(const std::filesystem::path& path, Handle& handle) override {
        handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        return handle < 0 ? FromErrno(errno) : IoStatus::Success();
    }
};

}  // namespace

std::unique_ptr<FileSystem> MakeDiskFileSystem() {
    return std::make_unique<DiskFileSystem>();
}

}  // namespace engine
