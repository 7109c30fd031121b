/*
 * Lays out Latin, Korean and Thai texts and checks the numbers that come back: lines, baselines,
 * quads, sprite slots, the chosen size and the fits and wordsCut flags. Lines hold character
 * positions in the parsed text, so tests that read a line's characters go through a TextBlock,
 * which gives access to that text. Elsewhere the fixture's Lay is enough. Expected values are
 * often taken from a second layout of the same text, which keeps the tests independent of the
 * fonts' exact measures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/text/utf8.h"
#include "text_fixture.h"

using namespace engine;
using engine::testing::TextTest;

namespace {

// What each laid-out line prints, tags taken out.
std::vector<std::u32string> LineTexts(const TextLayout& layout, const RichText& rich) {
    // Positions count characters after the tags are removed, and end is exclusive, so a layout
    // must be paired with the parse it was made from. The blank at a wrap belongs to the line
    // before it.
    std::vector<std::u32string> lines;
    for (const auto& line : layout.lines) {
        lines.push_back(rich.chars.substr(line.first, line.end - line.first));
    }
    return lines;
}

// Thai marks that sit on the letter before them; a line starting with one has cut a cluster.
bool IsThaiMark(char32_t c) {
    // U+0E32 and U+0E33 fall in the gap between the ranges: they take a width of their own, so
    // they are not counted as marks here.
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}

// Follows the quads: fills and outlines pair up, the outline around its fill.
void ExpectOutlinesThenFills(const TextLayout& layout) {
    // The first fill splits the list, and no outline may follow it. For three letters the outlines
    // are 0 to 2 and the fills 3 to 5, so outline i belongs to fill outlines + i.
    const auto firstFill = std::find_if(layout.quads.begin(), layout.quads.end(), [](auto& q) { return !q.outline; });
    EXPECT_TRUE(std::all_of(firstFill, layout.quads.end(), [](auto& q) { return !q.outline; }));
    const auto outlines = static_cast<std::size_t>(firstFill - layout.quads.begin());
    // Equal halves keep the index outlines + i inside the list. A failure here leaves only this
    // helper, and the calling test goes on. A layout made without outlines fails this check.
    ASSERT_EQ(outlines * 2, layout.quads.size());
    for (std::size_t i = 0; i < outlines; ++i) {
        const TextQuad& outline = layout.quads[i];
        const TextQuad& fill = layout.quads[outlines + i];
        EXPECT_LE(outline.x0, fill.x0);
        EXPECT_LE(outline.y0, fill.y0);
        EXPECT_GE(outline.x1, fill.x1);
        EXPECT_GE(outline.y1, fill.y1);
    }
}

using TextWrapping = TextTest;

TEST_F(TextWrapping, LatinWrapsAtBlanksAndKeepsWordsWhole) {
    TextStyle style;
    style.size = 30;
    TextBlock block;
    const TextLayout& layout = typesetter->Layout(block, "Whispering Wood is a dark place", style, 260, 0);
    // Parsed is read after Layout, the call that gives the block its text.
    const auto lines = LineTexts(layout, block.Parsed());
    ASSERT_GE(lines.size(), 2u);
    std::u32string joined;
    for (const auto& line : lines) {
        joined += line;
        EXPECT_NE(line.front(), U' ');
    }
    EXPECT_EQ(joined, U"Whispering Wood is a dark place");
    // The last line is left out, as it ends with the text and not at a blank.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].back(), U' ') << "line " << i << " ends inside a word";
    }
    for (const auto& line : layout.lines) {
        EXPECT_LE(line.width, 260.0f);
    }
    // Unbounded, the same text stays on one line.
    EXPECT_EQ(Lay("Whispering Wood is a dark place", style, 0).lines.size(), 1u);
}

TEST_F(TextWrapping, KoreanWrapsBetweenSyllables) {
    TextStyle style;
    style.size = 30;
    TextBlock block;
    // Written without blanks, so the lines can only break between syllables.
    const std::u32string text = U"속삭이는숲에오신것을환영합니다";
    const TextLayout& layout = typesetter->Layout(block, utf8::Encode(text), style, 200, 0);
    const auto lines = LineTexts(layout, block.Parsed());
    ASSERT_GE(lines.size(), 2u);
    std::u32string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        joined += lines[i];
        EXPECT_LE(layout.lines[i].width, 200.0f);
    }
    EXPECT_EQ(joined, text);
    // Each line but the last is full: the next syllable would not have fitted.
    const TextLayout one = Lay(utf8::Encode(lines[0] + lines[1].substr(0, 1)), style, 0);
    // Measures the first line plus the first syllable of the second with no limit. One char32_t is
    // one whole syllable here, so taking a single character is enough.
    EXPECT_GT(one.width, 200.0f);
}

TEST_F(TextWrapping, ThaiBreaksBetweenDictionaryWordsOnly) {
    // อัปเกรด|อาวุธ|ของ|คุณ|เพื่อ|เพิ่ม|พลัง|โจมตี: "upgrade your weapon to raise its attack".
    const std::u32string text = U"อัปเกรดอาวุธของคุณเพื่อเพิ่มพลังโจมตี";
    // Character positions where the words after the first begin: the first word has 7 characters
    // and the second 5, which gives 7 and 12. Changing the text means counting these again.
    const std::set<std::uint32_t> words = {7, 12, 15, 18, 23, 28, 32};
    TextStyle style;
    style.size = 28;
    // Different widths push the breaks to different words, so more than one boundary is tried.
    for (float width : {120.0f, 160.0f, 220.0f, 300.0f}) {
        // A new block for each width, so that nothing carries over from the layout before.
        TextBlock block;
        const TextLayout& layout = typesetter->Layout(block, utf8::Encode(text), style, width, 0);
        ASSERT_GE(layout.lines.size(), 2u) << width;
        // Starts at 1 because the first line begins at 0, which is not in the set.
        for (std::size_t i = 1; i < layout.lines.size(); ++i) {
            EXPECT_TRUE(words.contains(layout.lines[i].first)) << "line starts at " << layout.lines[i].first;
        }
        for (const auto& line : layout.lines) {
            EXPECT_LE(line.width, width);
        }
        EXPECT_EQ(layout.missingGlyphs, 0u);
    }
}

TEST_F(TextWrapping, AWordLongerThanTheLineIsCutBetweenClustersNeverInside) {
    TextStyle style;
    style.size = 28;
    for (const char* text : {"ต้อนรับสู่ป่ากระซิบ", "Supercalifragilistic"}) {
        TextBlock block;
        // A width of 40 at size 28 holds only a few letters, so both words have to be cut.
        const TextLayout& layout = typesetter->Layout(block, text, style, 40, 0);
        const auto lines = LineTexts(layout, block.Parsed());
        ASSERT_GE(lines.size(), 3u) << text;
        std::u32string joined;
        for (const auto& line : lines) {
            ASSERT_FALSE(line.empty());
            EXPECT_FALSE(IsThaiMark(line.front())) << "a line starts with a mark in " << text;
            joined += line;
        }
        // The joined pieces must equal the text, so a cut may neither lose a letter nor add a
        // hyphen.
        EXPECT_EQ(joined, utf8::Decode(text));
    }
}

TEST_F(TextWrapping, HardBreaksAndLineSpacing) {
    TextStyle style;
    style.size = 30;
    // The tag and the line feed both end a line, even where no width limit applies.
    const TextLayout one = Lay("a<br>b\nc", style, 0);
    ASSERT_EQ(one.lines.size(), 3u);
    const float step = one.lines[1].baseline - one.lines[0].baseline;
    EXPECT_GT(step, 30.0f);
    style.lineSpacing = 1.5f;
    const TextLayout wide = Lay("a<br>b\nc", style, 0);
    // The factor scales the distance between baselines: a step of 40 would become 60.
    EXPECT_NEAR(wide.lines[2].baseline - wide.lines[1].baseline, step * 1.5f, 0.01f);
    // A break at the very end opens an empty line of its own.
    EXPECT_EQ(Lay("a<br>", style, 0).lines.size(), 2u);
}

using TextFitting = TextTest;

TEST_F(TextFitting, ShrinksUntilTheTextFitsItsRectangle) {
    const struct {
        const char* text;
        bool wrap;
        float width, height;
    } cases[] = {
        {"Upgrade your weapon to raise its attack", true, 300, 80},
        {"무기를 강화하여 공격력을 높이세요", true, 200, 70},
        {"อัปเกรดอาวุธของคุณเพื่อเพิ่มพลังโจมตี", true, 240, 90},
        {"Not enough crystals", false, 180, 60},
    };
    // The last case may not wrap, so it can fit only by getting smaller and not by taking more
    // lines.
    for (const auto& c : cases) {
        TextStyle style;
        style.size = 40;
        style.minSize = 10;
        style.shrinkToFit = true;
        style.wrap = c.wrap;
        const TextLayout shrunk = Lay(c.text, style, c.width, c.height);
        // The texts are chosen to be too large at 40, so a size of 40 here would mean that no
        // shrinking took place.
        EXPECT_LT(shrunk.size, 40.0f) << c.text;
        EXPECT_GE(shrunk.size, 10.0f) << c.text;
        EXPECT_TRUE(shrunk.fits) << c.text;
        EXPECT_LE(shrunk.width, c.width) << c.text;
        EXPECT_LE(shrunk.height, c.height) << c.text;
        for (const auto& quad : shrunk.quads) {
            // Outlines reach further out than the letters, so only fills are held to the
            // rectangle, with a pixel of slack on either side.
            if (!quad.outline) {
                EXPECT_GE(quad.x0, -1.0f) << c.text;
                EXPECT_LE(quad.x1, c.width + 1.0f) << c.text;
            }
        }
        // Fitting by cutting a word does not count; the size has to go down further instead.
        EXPECT_FALSE(shrunk.wordsCut) << c.text;
        // A pixel larger would not have fitted, or would have cut a word.
        style.size = shrunk.size + 1;
        // With shrinking off, the layout keeps the size it is given. If 24 was chosen, this tries
        // 25 and expects it to fail, which shows that the search did not stop too low.
        style.shrinkToFit = false;
        const TextLayout larger = Lay(c.text, style, c.width, c.height);
        EXPECT_TRUE(!larger.fits || larger.wordsCut) << c.text;
    }
}

TEST_F(TextFitting, TextThatFitsKeepsItsSizeAndTheLeastSizeMayOverflow) {
    TextStyle style;
    style.size = 30;
    style.minSize = 20;
    style.shrinkToFit = true;
    EXPECT_EQ(Lay("320", style, 200, 60).size, 30.0f);
    const TextLayout overflow = Lay("A title far too long for its little box", style, 60, 40);
    // Shrinking ends at minSize, and fits tells the caller that the text still overflows.
    EXPECT_EQ(overflow.size, 20.0f);
    EXPECT_FALSE(overflow.fits);
}

using TextPlacement = TextTest;

TEST_F(TextPlacement, AlignsLinesAndTheBlock) {
    TextStyle style;
    style.size = 30;
    style.wrap = false;
    const float width = 400, height = 200;
    const TextLayout left = Lay("12,480", style, width, height);
    style.horizontal = HorizontalAlign::Center;
    style.vertical = VerticalAlign::Middle;
    const TextLayout centre = Lay("12,480", style, width, height);
    style.horizontal = HorizontalAlign::Right;
    style.vertical = VerticalAlign::Bottom;
    const TextLayout right = Lay("12,480", style, width, height);
    ASSERT_EQ(left.lines.size(), 1u);
    EXPECT_EQ(left.lines[0].x, 0.0f);
    // The left and top layout serves as the measure. If the text were 100 wide, the centred line
    // would start at (400 - 100) / 2 = 150 and the right-aligned one at 300.
    EXPECT_NEAR(centre.lines[0].x, (width - left.width) / 2, 0.01f);
    EXPECT_NEAR(right.lines[0].x + right.lines[0].width, width, 0.01f);
    const float top = left.lines[0].baseline;
    // The same holds downwards: a block 40 high moves by 80 when centred and by 160 at the bottom,
    // measured from the top baseline.
    EXPECT_NEAR(centre.lines[0].baseline - top, (height - left.height) / 2, 0.01f);
    EXPECT_NEAR(right.lines[0].baseline - top, height - left.height, 0.01f);
    // The ink stays inside the block.
    for (const auto& quad : right.quads) {
        // Outlines are checked here too, and they reach past the letters, so the limit is looser
        // than the rectangle itself.
        EXPECT_LE(quad.x1, width + 3.5f);
        EXPECT_LE(quad.y1, height + 3.5f);
    }
}

TEST_F(TextPlacement, OutlinesComeFirstInInkAndFillsCarryTheirColours) {
    TextStyle style;
    style.size = 32;
    const TextLayout layout = Lay("a<#FF524A>b</color>c", style, 0);
    ExpectOutlinesThenFills(layout);
    ASSERT_EQ(layout.quads.size(), 6u);
    // The b is outline 1 and fill 4. Its tag colours the fill, while the outline stays in ink like
    // the others.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layout.quads[i].color, kInk);
    }
    EXPECT_EQ(layout.quads[3].color, (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(layout.quads[4].color, (Rgba8{0xFF, 0x52, 0x4A, 255}));
    EXPECT_EQ(layout.quads[5].color, (Rgba8{255, 255, 255, 255}));
    // Fading the label fades tagged letters and outlines too, and changes nothing else.
    style.color.a = 128;
    const TextLayout faded = Lay("a<#FF524A>b</color>c", style, 0);
    for (std::size_t i = 0; i < faded.quads.size(); ++i) {
        // The tag names no alpha, so the style's 128 has to reach the tagged letter as well.
        EXPECT_EQ(faded.quads[i].color.a, 128);
        EXPECT_EQ(faded.quads[i].x0, layout.quads[i].x0);
    }
    style.outline = 0;
    // An outline of 0 makes no outline quads, so three letters give three quads and not six.
    EXPECT_EQ(Lay("abc", style, 0).quads.size(), 3u);
}

TEST_F(TextPlacement, DigitsAndMarksInThaiPrintFromTheOtherFace) {
    TextStyle style;
    style.size = 28;
    // Were the digits asked of the Thai face, they would print as missing-glyph boxes.
    const TextLayout layout = Lay("ราคา 300 บาท ▲ ↑", style, 0);
    EXPECT_EQ(layout.missingGlyphs, 0u);
    // The lambda limits the capture to this one layout and passes the result out for the check
    // below.
    const TextLayout ideograph = [&] {
        log::Capture capture;
        TextLayout result = Lay("검 劍", style, 0);
        // The warning names the character by its code point; U+528D is 劍.
        EXPECT_TRUE(capture.Contains("U+528D", LogLevel::Warning));
        return result;
    }();
    // One character counts once, although a letter normally has both an outline and a fill.
    EXPECT_EQ(ideograph.missingGlyphs, 1u);
}

TEST_F(TextPlacement, SpriteSlotsAreSquaresOfTheLineAndPushTheTextOn) {
    TextStyle style;
    style.size = 30;
    const TextLayout plain = Lay("500", style, 0);
    const TextLayout priced = Lay("<sprite=1>500", style, 0);
    ASSERT_EQ(priced.sprites.size(), 1u);
    const SpriteSlot& slot = priced.sprites[0];
    EXPECT_EQ(slot.sprite, 1);
    EXPECT_NEAR(slot.x1 - slot.x0, slot.y1 - slot.y0, 0.01f);
    EXPECT_GT(slot.y1 - slot.y0, 30.0f);
    EXPECT_LT(slot.y0, priced.lines[0].baseline);
    EXPECT_GT(slot.y1, priced.lines[0].baseline);
    // The slot moves what follows by its own width: with digits 50 wide and a slot of 36, the line
    // is 86 wide.
    EXPECT_NEAR(priced.width, plain.width + (slot.x1 - slot.x0), 0.01f);
    EXPECT_NEAR(priced.quads.back().x0 - plain.quads.back().x0, slot.x1 - slot.x0, 1.0f);
    // A slot takes the colour in force, for an icon that should dim with its price.
    const TextLayout dimmed = Lay("<#777777><sprite=0>30", style, 0);
    EXPECT_TRUE(dimmed.sprites[0].tinted);
    EXPECT_EQ(dimmed.sprites[0].color, (Rgba8{0x77, 0x77, 0x77, 255}));
}

TEST_F(TextPlacement, FinerRasterKeepsTheLabelsGeometry) {
    TextStyle style;
    style.size = 30;
    const TextLayout normal = Lay("Gear", style, 0);
    // Asks for glyphs drawn at twice the resolution; the label's own size stays at 30.
    style.rasterScale = 2;
    const TextLayout fine = Lay("Gear", style, 0);
    ASSERT_EQ(normal.quads.size(), fine.quads.size());
    for (std::size_t i = 0; i < normal.quads.size(); ++i) {
        EXPECT_NEAR(fine.quads[i].x0, normal.quads[i].x0, 1.0f);
        EXPECT_NEAR(fine.quads[i].x1, normal.quads[i].x1, 1.0f);
        // Twice the atlas pixels for the same label pixels.
        const float normalTexels = (normal.quads[i].u1 - normal.quads[i].u0);
        // Both layouts use the same atlas, so the page size cancels out in the ratio. A glyph 20
        // texels wide should come out about 40 wide; the tolerance allows for whole texels, as 40
        // against 21 gives 1.9.
        const float fineTexels = (fine.quads[i].u1 - fine.quads[i].u0);
        EXPECT_NEAR(fineTexels / normalTexels, 2.0f, 0.25f);
    }
}

TEST_F(TextPlacement, DegenerateTextsAndRectanglesLayOutSafely) {
    TextStyle style;
    style.size = 30;
    const struct {
        const char* text;
        float width;
        std::size_t lines;
    } cases[] = {
        {"", 100, 1}, {"   ", 100, 1}, {"<br><br>", 100, 3}, {"<sprite=2>", 1, 1}, {"<#ff0000></color>", 100, 1},
        {"ab", 1, 2}, {"ก่", 1, 1},  // A letter and its tone mark stay together however narrow the line.
    };
    for (const auto& c : cases) {
        const TextLayout layout = Lay(c.text, style, c.width, 0);
        // An empty text still has one line, and two breaks give three. At width 1, "ab" takes two
        // lines: each line holds at least one cluster even when it is too wide, so layout comes to
        // an end.
        EXPECT_EQ(layout.lines.size(), c.lines) << c.text;
        // Outlines and fills come in pairs, so an odd count would mean that half of a pair is
        // lost.
        EXPECT_EQ(layout.quads.size() % 2, 0u) << c.text;
    }
    EXPECT_TRUE(Lay("   ", style, 100).quads.empty());
    // Sizes out of range are brought back into it.
    style.size = -5;
    style.shrinkToFit = true;
    style.minSize = 50;
    style.rasterScale = 0;
    const TextLayout odd = Lay("x", style, 100, 100);
    // The size of -5 is raised to 1, and the larger minSize of 50 does not lift it above that.
    EXPECT_EQ(odd.size, 1.0f);
    // The letter still gets its outline and fill with a rasterScale of 0.
    EXPECT_EQ(odd.quads.size(), 2u);
}

}  // namespace
