/*
 * Checks which characters the faces cover, which face is picked for a character, and how loading
 * reports bad files. The coverage tests share the fixture's loaded fonts. The loading test works
 * without the fixture's set-up and changes one scratch folder step by step, so its steps depend on
 * their order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/text/utf8.h"
#include "scratch_folder.h"
#include "text_fixture.h"

using namespace engine;
using engine::testing::TextTest;

namespace {

using FontCoverage = TextTest;

TEST_F(FontCoverage, TheGamesScriptsAndMarksAreCovered) {
    const char* texts[] = {
        "Whispering Wood 0123456789 +-%/:!?()[].,'\"",
        "속삭이는 숲에 오신 것을 환영합니다",
        "ยินดีต้อนรับสู่ป่ากระซิบ",
        "<#FF524A>▲</color> ▼ ( ↑ 12 )<br><sprite=3> x6",
        "<font=NotoSansThai_Condensed-Bold SDF>ราคา 300",
    };
    for (const char* text : texts) {
        EXPECT_TRUE(fonts->MissingCharacters(text).empty()) << text;
    }
}

TEST_F(FontCoverage, ReportsWhatNoFaceHasOnceEach) {
    // The answer keeps the order of first appearance: 劍 occurs twice but is listed once, ahead of
    // 😀, and 검 is left out because a face has it.
    EXPECT_EQ(fonts->MissingCharacters("검 劍 😀 劍"), (std::vector<char32_t>{U'劍', U'😀'}));
    EXPECT_FALSE(fonts->Covers(U'劍'));
    EXPECT_FALSE(fonts->Covers(utf8::kReplacement));  // A damaged text shows up in the content check.
    EXPECT_TRUE(fonts->Covers(U'\n'));
    EXPECT_TRUE(fonts->Covers(0x200B));  // Zero-width space: no glyph needed.
}

TEST_F(FontCoverage, ThaiLettersGoToTheThaiFaceAndDigitsAndMarksToTheOther) {
    const int thai = FontSet::kThaiFace;
    const int main = FontSet::kMainFace;
    // The second argument is the face of the run so far, with -1 where there is none.
    EXPECT_EQ(fonts->PickFace(U'ก', -1), thai);
    EXPECT_EQ(fonts->PickFace(U'ำ', thai), thai);
    // Here the character decides even against a Thai run, while the blanks below follow the run.
    EXPECT_EQ(fonts->PickFace(U'5', thai), main);
    EXPECT_EQ(fonts->PickFace(U'!', thai), main);
    EXPECT_EQ(fonts->PickFace(U'▲', thai), main);
    EXPECT_EQ(fonts->PickFace(U'가', -1), main);
    // A blank stays with the run it follows.
    EXPECT_EQ(fonts->PickFace(U' ', thai), thai);
    EXPECT_EQ(fonts->PickFace(U' ', main), main);
    EXPECT_EQ(fonts->PickFace(U' ', -1), main);
}

TEST(FontLoading, AMissingOrDamagedFileIsNamedWithItsCause) {
    const scratch::Folder scratch("furybound-fonts");
    const std::filesystem::path& folder = scratch.Path();
    std::string error;
    {
        // The capture ends with this block, so it watches the first load alone.
        log::Capture capture;
        EXPECT_EQ(FontSet::Load(folder, &error), nullptr);
        EXPECT_NE(error.find(FontSet::kMainFile), std::string::npos) << error;
        EXPECT_NE(error.find("no such file"), std::string::npos) << error;
        EXPECT_TRUE(capture.Contains(FontSet::kMainFile, LogLevel::Error));
    }
    // A file cut short, as after a failed copy.
    std::filesystem::copy_file(engine::testing::FontsFolder() / FontSet::kMainFile, folder / FontSet::kMainFile);
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before Load opens it.
    std::ofstream(folder / FontSet::kThaiFile, std::ios::binary) << "not a font at all";
    // The main file is now a real font, so the error has to name the Thai one.
    EXPECT_EQ(FontSet::Load(folder, &error), nullptr);
    EXPECT_NE(error.find(FontSet::kThaiFile), std::string::npos) << error;
    EXPECT_NE(error.find("cannot be read as a font"), std::string::npos) << error;
    // Both files present but swapped: the Thai file has no Hangul.
    std::filesystem::copy_file(engine::testing::FontsFolder() / FontSet::kThaiFile, folder / FontSet::kMainFile,
                               std::filesystem::copy_options::overwrite_existing);
    // The main file can be read as a font this time, so it is its lack of Hangul that has to be
    // reported.
    EXPECT_EQ(FontSet::Load(folder, &error), nullptr);
    EXPECT_NE(error.find("has no Hangul"), std::string::npos) << error;
}

}  // namespace
