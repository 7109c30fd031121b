/*
 * Runs literal strings through the markup parser and the UTF-8 helpers and compares the results
 * exactly. StripTags is driven by a table of inputs and printed outputs, while ParseRichText is
 * checked through chars and styles, two lists read with the same index. The UTF-8 tests hold
 * Length, Decode and Encode against each other, for damaged bytes as well as well-formed text. No
 * world or fixture is needed and the tests share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"

using namespace engine;

namespace {

struct StripCase {
    const char* text;
    const char* printed;
};

TEST(Markup, TagsAreTakenOutAndEverythingElsePrinted) {
    // A colour tag needs six or eight hex digits, so the five in <#12345> stay as text. A '<' that
    // opens no tag is printed and scanning goes on behind it, which is how "<<br>" gives '<' and a
    // line break.
    const StripCase cases[] = {
        {"plain", "plain"},
        {"<#FF524A>120</color>", "120"},
        {"<#ff524a80>faded", "faded"},
        {"<color=#7dafff>+5</color> HP", "+5 HP"},
        {"a<br>b<BR>c", "a\nb\nc"},
        {"<sprite=1>500", "500"},
        {"<font=NotoSansThai_Condensed-Bold SDF><material=NotoSansThai_Condensed-Bold SDF_Shadow>ดาบ", "ดาบ"},
        {"Att<font=Some Font Name>ack</font>", "Attack"},
        {"x</material>y", "xy"},
        {"<#67FF84> ( ↑ 12 )</color>", " ( ↑ 12 )"},
        // Unclosed, doubled and nested colours still vanish.
        {"<#ff0000>red<#00ff00>green</color>red</color></color>", "redgreenred"},
        {"<#ff0000>never closed", "never closed"},
        // Look like tags but are not: printed as they stand.
        {"a < b", "a < b"},
        {"1 <2> 3", "1 <2> 3"},
        {"<#12345>", "<#12345>"},
        {"<#gg0000>x", "<#gg0000>x"},
        {"<color=red>x", "<color=red>x"},
        {"<sprite=x>", "<sprite=x>"},
        {"<sprite=-1>", "<sprite=-1>"},
        {"<b>bold</b>", "<b>bold</b>"},
        {"<font=unclosed", "<font=unclosed"},
        {"<<br>", "<\n"},
        {"a <b <br>", "a <b \n"},
        {"line\r\nnext", "line\nnext"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripTags(c.text), c.printed) << "for " << c.text;
    }
}

TEST(Markup, ColoursNestAndReturnToTheOneBefore) {
    const RichText rich = ParseRichText("a<#ff0000>b<color=#00FF00>c</color>d</color>e");
    // Has to hold before the styles are indexed, since styles[i] belongs to chars[i].
    ASSERT_EQ(rich.chars, U"abcde");
    EXPECT_FALSE(rich.styles[0].tinted);
    EXPECT_EQ(rich.styles[1].color, (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(rich.styles[2].color, (Rgba8{0, 255, 0, 255}));
    // Closing green at 'd' goes back to red, not to untinted; only the second closing tag, before
    // 'e', ends the tint.
    EXPECT_EQ(rich.styles[3].color, (Rgba8{255, 0, 0, 255}));
    EXPECT_FALSE(rich.styles[4].tinted);

    const RichText alpha = ParseRichText("<#11223344>x");
    EXPECT_EQ(alpha.styles[0].color, (Rgba8{0x11, 0x22, 0x33, 0x44}));
}

TEST(Markup, SpritesBecomeSlotsWithTheirIndexAndColour) {
    const RichText rich = ParseRichText("<#777777><sprite=10> 3 / 1");
    // One slot for the sprite plus the six characters of " 3 / 1"; the colour tag adds none.
    ASSERT_EQ(rich.chars.size(), 7u);
    EXPECT_EQ(rich.chars[0], RichText::kSpriteSlot);
    EXPECT_EQ(rich.styles[0].sprite, 10);
    EXPECT_TRUE(rich.styles[0].tinted);
    // -1 marks an ordinary character, so index 0 stays free for a real sprite.
    EXPECT_EQ(rich.styles[1].sprite, -1);
}

TEST(Utf8, LengthsCountCharactersNotBytes) {
    const struct {
        const char* text;
        std::size_t characters;
    } cases[] = {
        {"", 0},
        {"Sword", 5},
        {"전설의 검", 5},
        {"ดาบในตำนาน", 10},  // Vowels and marks are characters of their own.
        {"Lv.10 전설 ดาบ ▲", 14},
        {"😀", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::Length(c.text), c.characters) << c.text;
        EXPECT_EQ(utf8::Decode(c.text).size(), c.characters) << c.text;
        EXPECT_EQ(utf8::Encode(utf8::Decode(c.text)), c.text);
    }
}

TEST(Utf8, SubstringsAreTakenInCharacters) {
    EXPECT_EQ(utf8::Substring("전설의 검", 1, 2), "설의");
    EXPECT_EQ(utf8::Substring("전설의 검", 4), "검");
    EXPECT_EQ(utf8::Substring("ดาบ sword", 2, 3), "บ s");
    // A count that runs past the end is cut to what is left, and a start past the end gives an
    // empty string.
    EXPECT_EQ(utf8::Substring("abc", 2, 10), "c");
    EXPECT_EQ(utf8::Substring("abc", 5, 1), "");
    // Each Hangul syllable takes three bytes, so character 2 begins at byte 6.
    EXPECT_EQ(utf8::ByteOffset("가나다", 2), 6u);
}

TEST(Utf8, DamagedBytesReadAsOneReplacementEach) {
    // A cut-off Hangul syllable, a stray continuation byte, an overlong slash and an encoded surrogate.
    const std::string damaged = std::string("a\xEA\xB0") + "b\x80" + "c\xC0\xAF" + "\xED\xA0\x80";
    const std::u32string decoded = utf8::Decode(damaged);
    EXPECT_EQ(decoded.substr(0, 3), U"a\uFFFDb");
    EXPECT_EQ(decoded[3], utf8::kReplacement);
    EXPECT_EQ(decoded[4], U'c');
    // Only the kind of the characters from index 5 on is checked here, not how many there are.
    for (std::size_t i = 5; i < decoded.size(); ++i) {
        EXPECT_EQ(decoded[i], utf8::kReplacement);
    }
    EXPECT_EQ(utf8::Length(damaged), decoded.size());
    EXPECT_EQ(utf8::Length(utf8::Encode(decoded)), decoded.size());
}

}  // namespace
