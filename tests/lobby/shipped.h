#pragma once
// The game's own content from the built data folder, for tests that check what ships.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace testing_game {

/// The text of a shipped file ("Prefabs/UI/Popup.json"); throws when the build has none.
inline std::string Shipped(const std::string& path) {
    std::ifstream in(std::filesystem::path(FURY_TEST_DATA_DIR) / path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("not shipped: " + path);
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Copies every shipped table into `assets`/CSV, for the texts in the game's languages.
inline void CopyShippedTables(const std::filesystem::path& assets) {
    std::filesystem::create_directories(assets / "CSV");
    for (const auto& table : std::filesystem::directory_iterator(std::filesystem::path(FURY_TEST_DATA_DIR) / "CSV")) {
        std::filesystem::copy_file(table.path(), assets / "CSV" / table.path().filename());
    }
}

}  // namespace testing_game
