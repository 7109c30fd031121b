// A window closed while the game is sent away (minimised) ends the game at once: the quit is taken at the end of
// a frame, and a suspended game's frames run no tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/new_player.h"
#include "driver/script.h"
#include "engine/platform/input.h"

namespace {

TEST(Quit, AWindowClosedWhileTheGameIsSuspendedEndsIt) {
    driver::ScratchGame game("furybound-quit", FURY_TEST_DATA_DIR, "test-device");
    driver::Driver phone(game.Options());
    std::vector<driver::Step> steps;
    std::string error;
    ASSERT_TRUE(driver::ReadScriptText("wait 0.5\n", "start", game.Folder(), steps, error)) << error;
    ASSERT_TRUE(phone.Run(steps, error)) << error;
    app::Application& application = phone.App();
    application.Pause();
    application.Frame(1.0 / 60.0);
    EXPECT_FALSE(application.QuitRequested());
    engine::InputEvent close;
    close.type = engine::InputEvent::Type::Quit;
    application.HandleEvent(close);
    application.Frame(1.0 / 60.0);
    EXPECT_TRUE(application.QuitRequested());
}

}  // namespace
