#pragma once
// A folder of its own for one test or benchmark, under the system's temporary folder. mkdtemp makes it, so a
// parallel run, another build of the game or another user on the machine never shares it, and it goes with all
// it holds when this goes (unless kept, for a look after a failure).

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace scratch {

class Folder {
public:
    explicit Folder(std::string_view prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch folder " + pattern + ": " + std::strerror(errno));
        }
        path_ = pattern;
    }
    ~Folder() {
        if (!keep_) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    /// Leaves the folder on the disk when this goes.
    void Keep() { keep_ = true; }

private:
    std::filesystem::path path_;
    bool keep_ = false;
};

}  // namespace scratch
