/*
 * Fills in the options that were left unset and parses the few that arrive as text.
 * CompleteOptions is the last step: it only touches empty fields, drawing on the environment, the
 * working directory and the program's path, so values set earlier win. The data folder has to be
 * settled before the services folder, which is named after it.
 */
#include "app/options.h"

#include <cstdlib>
#include <regex>

namespace app {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "furybound";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "furybound";
    }
    return std::filesystem::current_path() / "furybound-data";
}

std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
    // The whole text must match, so "720x1280 " with a trailing blank is refused. Five digits at
    // most keep stoi from overflowing.
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) {
        return std::nullopt;
    }
    WindowSize size{std::stoi(match[1]), std::stoi(match[2])};
    if (size.width < 90 || size.height < 160 || size.width > 16384 || size.height > 16384) {
        return std::nullopt;
    }
    return size;
}

std::string EnvironmentLanguage() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0' || std::string_view(value) == "C" ||
            std::string_view(value) == "POSIX") {
            continue;
        }
        std::string language(value);
        // Cuts at region, encoding, modifier or the next entry of a list: "ko_KR.UTF-8" and
        // "ko:en" both give "ko". "C.UTF-8" shrinks to "C", which is too short, so the next
        // variable is tried.
        language = language.substr(0, language.find_first_of("_.:@"));
        if (language.size() >= 2) {
            return language;
        }
    }
    return "en";
}

void AddLiveSources(Options& options, const std::string& folders) {
    for (std::size_t start = 0; start < folders.size();) {
        // With no bar left, the end of the text closes the last folder. Empty entries are skipped:
        // "a||b" adds a and b.
        const std::size_t bar = std::min(folders.find('|', start), folders.size());
        if (bar > start) {
            options.liveSources.emplace_back(folders.substr(start, bar - start));
        }
        start = bar + 1;
    }
}

void CompleteOptions(Options& options, const std::filesystem::path& programPath) {
    if (options.scene.empty()) {
        options.scene = "IntroScene";
    }
    if (options.systemLanguage.empty()) {
        options.systemLanguage = EnvironmentLanguage();
    }
    if (options.dataDir.empty()) {
        options.dataDir = DefaultDataDir();
    }
    if (options.servicesDir.empty()) {
        // Beside the data folder, not in it: what the phone keeps and what the online services keep are
        // separate places, and deleting one must not touch the other.
        std::filesystem::path data = options.dataDir;
        // A trailing slash leaves the file name empty: "/x/save/" is first cut to "/x/save",
        // giving "/x/save-services".
        if (data.filename().empty()) {
            data = data.parent_path();
        }
        options.servicesDir = data.parent_path() / (data.filename().string() + "-services");
    }
    if (options.assetsDir.empty()) {
        // The error code keeps a path that cannot be resolved from throwing; the path as given is
        // used instead.
        std::error_code error;
        const auto program = std::filesystem::weakly_canonical(programPath, error);
        options.assetsDir = (error ? programPath : program).parent_path() / "data";
    }
}

}  // namespace app
