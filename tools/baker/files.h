#pragma once
// File operations shared by the bake steps: whole-file reads and writes that report the file and the cause, a
// write that replaces its target only once complete, and a scratch folder removed on every way out.

#include <filesystem>
#include <string>
#include <string_view>

namespace bake {

std::string ReadText(const std::filesystem::path& file);
/// Writes beside the target and renames over it, so that a failed bake never leaves half a file behind.
void WriteTextAtomically(const std::filesystem::path& file, std::string_view text);
void CreateFolders(const std::filesystem::path& folder);

/// A fresh folder inside `parent` (made if needed), deleted with its contents when this goes.
class ScratchFolder {
public:
    ScratchFolder(const std::filesystem::path& parent, std::string_view prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace bake
