/*
 * Checks the game's small stateless helpers by their return values, then uses a save folder to
 * check how a missing key gets its default.
 */
#include <gtest/gtest.h>

#include "core/function.h"
#include "game_fixture.h"

using core::Function;

namespace {

TEST(Function, NicknameTagIsTheCounterInBase36LeastSignificantFirst) {
    // The tag encodes the counter plus 1712345: for 0 that is 5 + 9*36 + 25*36^2 + 0*36^3 +
    // 1*36^4, read as 59P01. A sum of 0 has no digits, so -1712345 gives an empty tag.
    EXPECT_EQ(Function::GetConverseNum("0", 36), "59P01");
    EXPECT_EQ(Function::GetConverseNum("1", 36), "69P01");
    EXPECT_EQ(Function::GetConverseNum("-1712345", 36), "");
}

TEST(Function, ColourTags) {
    EXPECT_EQ(Function::GetColorToRare(2), "<#abf464>");
    EXPECT_EQ(Function::GetColorToRare(7), "<#ffffff>");
    EXPECT_EQ(Function::GetHexColorInString("<#81a1f8>RARE</color>", "Sword"), "<#81a1f8>Sword</color>");
    EXPECT_EQ(Function::GetHexColorInString("plain", "Sword"), "Sword");
    EXPECT_EQ(Function::GetIncludedHexColorString("<#ffffff>", "x"), "<#ffffff>x</color>");
    EXPECT_EQ(Function::PlusString({}), "");
}

TEST(Function, DirectionBetweenPoints) {
    // Equal points have no direction, so the result is zero rather than a division by a zero
    // length.
    EXPECT_EQ(Function::GetPointToPointDir({1, 1}, {1, 1}), glm::vec2(0.0f));
    EXPECT_EQ(Function::GetPointToPointDir({0, 0}, {0, 3}), glm::vec2(0.0f, 1.0f));
}

class SaveDefaults : public testing_game::GameFixture {};

TEST_F(SaveDefaults, AMissingKeyIsSavedWithItsDefault) {
    engine::SaveFile file = saves.File("user", "Setting.es3");
    EXPECT_FLOAT_EQ(Function::GetSaveFileValue(file, "BGMVolume", 0.5f), 0.5f);
    EXPECT_TRUE(file.Has("BGMVolume"));
    file.Set("BGMVolume", 0.25f);
    EXPECT_FLOAT_EQ(Function::GetSaveFileValue(file, "BGMVolume", 0.5f), 0.25f);
    EXPECT_TRUE(Function::GetSaveFileValue(file, "Mute", true));
}

}  // namespace
