/*
 * Sets up what the text suites share. The fonts are loaded once for a suite, while each test gets
 * a new atlas and typesetter, so glyphs drawn by one test do not count in the next. The build has
 * to define the data folder macro.
 */
#pragma once
// The game's two faces, an atlas and a typesetter, loaded once for a suite of text tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/text/font_set.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/typesetter.h"

namespace engine::testing {

inline std::filesystem::path FontsFolder() {
    return std::filesystem::path(FURY_TEST_DATA_DIR) / "Fonts";
}

class TextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        fonts = FontSet::Load(FontsFolder(), &error);
        ASSERT_NE(fonts, nullptr) << error;
    }
    static void TearDownTestSuite() { fonts.reset(); }

    void SetUp() override {
        // Stops the test before the dereferences below when loading failed for the suite.
        ASSERT_NE(fonts, nullptr);
        atlas = std::make_unique<GlyphAtlas>(*fonts);
        typesetter = std::make_unique<Typesetter>(*fonts, *atlas);
    }

    // A width of 0 sets no limit.
    TextLayout Lay(std::string_view text, const TextStyle& style, float width, float height = 0) {
        return typesetter->LayoutOnce(text, style, width, height);
    }

    inline static std::unique_ptr<FontSet> fonts;
    std::unique_ptr<GlyphAtlas> atlas;
    // Declared after the atlas it is given, so it is destroyed before it.
    std::unique_ptr<Typesetter> typesetter;
};

}  // namespace engine::testing
