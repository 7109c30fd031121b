#pragma once
// What the benchmarks and the whole-game tests start from: a game on folders of its own, and the script lines
// that take its new player through the first start to the lobby.

#include <filesystem>
#include <string>
#include <string_view>

#include "app/options.h"
#include "scratch_folder.h"

namespace driver {

/// Options for a test's game on the given folders and assets: seed 7, English, the rest as the game fills it in.
app::Options TestOptions(const std::filesystem::path& data, const std::filesystem::path& services,
                         const std::filesystem::path& assets, const std::string& deviceId);

/// The folders of one game, the phone's data and the services' state, in a scratch folder that goes with them.
class ScratchGame {
public:
    ScratchGame(std::string_view prefix, const std::filesystem::path& assets, const std::string& deviceId);

    /// Options for a game on these folders: the given assets, seed 7, English.
    const app::Options& Options() const { return options_; }
    const std::filesystem::path& Folder() const { return scratch_.Path(); }

private:
    scratch::Folder scratch_;
    app::Options options_;
};

/// Script lines from the title's first showing to the lobby with nothing over it, for a new account: the terms
/// agreed, the guided run marked done and the player named `name`, the `saves` (script lines) stored before
/// the lobby opens, and the day's attendance paid and put away.
std::string NewPlayerToLobby(const std::string& name, const std::string& saves = "");

/// Script lines that start the game again and go through the title to the lobby, for a player who has been
/// there today.
extern const char* const kRestartToLobby;

}  // namespace driver
