#pragma once
// The program's command-line options, shared by the game and the driver.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class FileSystem;
}

namespace app {

struct WindowSize {
    int width = 0;
    int height = 0;
};

struct Options {
    /// Where the player's saved files go.
    std::filesystem::path dataDir;
    /// Where the local stand-ins of the online services keep their state.
    std::filesystem::path servicesDir;
    /// The baked assets; beside the program by default.
    std::filesystem::path assetsDir;
    /// This device's identifier as the device service reports it; generated and kept when not given.
    std::string deviceId;
    std::optional<WindowSize> window;
    /// The system language as the device reports it ("ko", "en", "th", ...); from the environment when empty.
    std::string systemLanguage;
    std::uint64_t seed = 0;
    /// Source folders whose hand-edited text content (templates, scenes, clips) is read before the baked
    /// copies, and re-read when edited: set for debug builds and the driver.
    std::vector<std::filesystem::path> liveSources;
    /// The scene to start in.
    std::string scene;
    /// Each frame first waits until the local services have done what they were asked (a stalled service
    /// excepted): the driver runs the game faster than the clock on the wall, and a script must play the
    /// same however busy the machine is.
    bool settleServices = false;
    /// The web pages the game can open: the terms and the privacy policy (a Korean page and one for the
    /// other languages) and the store page of the update prompt. Empty opens nothing.
    std::string termsPageKo;
    std::string termsPage;
    std::string privacyPageKo;
    std::string privacyPage;
    std::string storePage;
    /// The disk the save files go through; the machine's own when null. Tests give one that fills up.
    engine::FileSystem* fileSystem = nullptr;
};

/// The default folder for saved files: $XDG_DATA_HOME/furybound, else ~/.local/share/furybound.
std::filesystem::path DefaultDataDir();
/// Parses "720x1280"; nothing when malformed or out of range.
std::optional<WindowSize> ParseWindowSize(const std::string& text);
/// The language of the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): "ko" from "ko_KR.UTF-8"; "en" when unset.
std::string EnvironmentLanguage();
/// Adds the folders of a "folder|folder" list to the live sources.
void AddLiveSources(Options& options, const std::string& folders);
/// Fills in what was not given: the services' folder beside the data folder, the assets beside the program.
void CompleteOptions(Options& options, const std::filesystem::path& programPath);

}  // namespace app
