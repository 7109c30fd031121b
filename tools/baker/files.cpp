/*
 * Does the bake's file work on whole files and folders, passing failures to Fail together with the
 * path concerned. Reading and writing are binary, so bytes go through unchanged. A scratch folder
 * belongs to the object that made it, while the temporary file of a write lives only inside that
 * one call.
 */
#include "baker/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "baker/error.h"

namespace bake {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Fail(file, fmt::format("cannot read: {}", std::strerror(errno)));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        Fail(file, "cannot read to the end");
    }
    return text.str();
}

void WriteTextAtomically(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::path temporary = file;
    temporary += fmt::format(".{}.tmp", getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffer, so a full disk shows up in the check below and not after the
        // rename.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            Fail(file, "cannot write (is the disk full?)");
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        Fail(file, fmt::format("cannot replace: {}", error.message()));
    }
}

void CreateFolders(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Fail(folder, fmt::format("cannot make the folder: {}", error.message()));
    }
}

// The parent must exist first, because mkdtemp makes only the last folder of the path. It writes
// the chosen name over the X's, hence the writable, null-terminated buffer.
ScratchFolder::ScratchFolder(const std::filesystem::path& parent, std::string_view prefix) {
    CreateFolders(parent);
    std::string pattern = (parent / fmt::format(".{}.XXXXXX", prefix)).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        Fail(parent, fmt::format("cannot make a scratch folder: {}", std::strerror(errno)));
    }
    path_ = buffer.data();
}

ScratchFolder::~ScratchFolder() {
    // Errors are swallowed because this may run while an exception is on its way out.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace bake
