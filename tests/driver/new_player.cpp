/*
 * Prepares a game on fresh folders and builds the script text that drives it from the title to the
 * lobby, for a new account or after a restart.
 */
#include "driver/new_player.h"

namespace driver {

app::Options TestOptions(const std::filesystem::path& data, const std::filesystem::path& services,
                         const std::filesystem::path& assets, const std::string& deviceId) {
    app::Options options;
    options.dataDir = data;
    options.servicesDir = services;
    options.assetsDir = assets;
    options.deviceId = deviceId;
    options.seed = 7;
    options.systemLanguage = "en";
    // Runs after the fixed values are set, so the game fills in the rest with them already in
    // place.
    app::CompleteOptions(options, assets);
    return options;
}

ScratchGame::ScratchGame(std::string_view prefix, const std::filesystem::path& assets, const std::string& deviceId)
    : scratch_(prefix) {
    std::filesystem::create_directories(scratch_ / "data");
    std::filesystem::create_directories(scratch_ / "services");
    options_ = TestOptions(scratch_ / "data", scratch_ / "services", assets, deviceId);
}

std::string NewPlayerToLobby(const std::string& name, const std::string& saves) {
    // `saves` is spliced in as it stands, so non-empty text must end in a newline: "save a b"
    // without one would become "save a btap TouchArea".
    return R"(wait-for object TouchPrompt 20
tap TouchArea
wait-for object TermsOfServicePopup 2
wait 0.5
tap Agree
save $user/GameInfo.es3 DoneTutorial true
save $user/GameInfo.es3 Name )" +
           name + "\n" + saves + R"(tap TouchArea
wait-for-scene LobbyScene 5
wait-for object AttendanceRewardResultPopup 3
wait 1.5
tap AttendanceRewardResultPopup
wait 0.3
tap Close
wait 0.5
)";
}

// Has no steps for the terms or attendance popups, which NewPlayerToLobby has already dismissed.
const char* const kRestartToLobby = R"(restart
wait-for object TouchPrompt 20
tap TouchArea
wait-for-scene LobbyScene 5
wait 1.5
)";

}  // namespace driver
