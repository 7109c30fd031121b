// A script line whose touch arguments are not numbers stops the script with its file, line and cause, as any
// other wrong line does; it never takes the driver down with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/new_player.h"
#include "driver/script.h"

namespace {

struct BadLine {
    const char* line;
    const char* cause;
};

TEST(ScriptErrors, TouchArgumentsThatAreNoNumbersAreNamedWithTheirLine) {
    const BadLine lines[] = {
        {"tap 200,300 thumb", "a finger is a whole number from 0, not \"thumb\""},
        {"tap 200,300 -1", "a finger is a whole number from 0, not \"-1\""},
        {"hold 200,300 0.5 2x", "a finger is a whole number from 0, not \"2x\""},
        {"drag 200,300 0,100 0.5 x", "a finger is a whole number from 0, not \"x\""},
        {"tap ,300", "\",300\" is not a point X,Y"},
        {"tap 200,300,400", "\"200,300,400\" is not a point X,Y"},
        {"drag 200,300 -,- 0.5", "\"-,-\" is not a point X,Y"},
    };
    driver::ScratchGame game("furybound-script-errors", FURY_TEST_DATA_DIR, "test-device");
    // A failed line leaves the screen beside it as failure.png in the working folder: the scratch folder here.
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    std::filesystem::current_path(game.Folder());
    driver::Driver phone(game.Options());
    std::vector<driver::Step> steps;
    std::string error;
    ASSERT_TRUE(driver::ReadScriptText("wait 0.1\n", "start", game.Folder(), steps, error)) << error;
    ASSERT_TRUE(phone.Run(steps, error)) << error;
    for (const BadLine& bad : lines) {
        steps.clear();
        ASSERT_TRUE(
            driver::ReadScriptText(std::string("wait 0.1\n") + bad.line + "\n", "touches", game.Folder(), steps, error))
            << error;
        error.clear();
        EXPECT_FALSE(phone.Continue(steps, error)) << bad.line;
        EXPECT_NE(error.find(std::string("touches:2: ") + bad.cause), std::string::npos) << error;
    }
    // The game goes on after them.
    steps.clear();
    ASSERT_TRUE(driver::ReadScriptText("tap 200,300 1\nwait 0.1\n", "after", game.Folder(), steps, error)) << error;
    EXPECT_TRUE(phone.Continue(steps, error)) << error;
    std::filesystem::current_path(workingFolder);
}

}  // namespace
