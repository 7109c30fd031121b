/*
 * Checks the glyph atlas through what layout does to it. Laying a text out draws its missing
 * glyphs, and the quads' texture coordinates are turned back into texel rectangles to compare with
 * the dirty area and the page's pixels. TakeDirty hands over the marked area and clears it, so the
 * order of layouts and TakeDirty calls matters. The last test builds a small atlas and a
 * typesetter of its own, because it has to run out of room.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/log.h"
#include "text_fixture.h"

using namespace engine;
using engine::testing::TextTest;

namespace {

// Multiplies by the one page size on both axes, so it holds for square pages. Edges are rounded
// before the width is taken: an edge that comes back as 11.9999 is texel 12, where plain
// truncation would give 11.
PixelRect TexelsOf(const TextQuad& quad, int pageSize) {
    const auto texel = [pageSize](float uv) { return static_cast<int>(std::lround(uv * pageSize)); };
    return {texel(quad.u0), texel(quad.v0), texel(quad.u1) - texel(quad.u0), texel(quad.v1) - texel(quad.v0)};
}

using GlyphAtlasTest = TextTest;

TEST_F(GlyphAtlasTest, OnlyNewGlyphsAreDrawnAndMarkedForUpload) {
    TextStyle style;
    style.size = 40;
    const TextLayout gear = Lay("Gear", style, 0);
    ASSERT_EQ(atlas->PageCount(), 1);
    const PixelRect whole = atlas->TakeDirty(0);  // The renderer has not seen this page yet.
    EXPECT_EQ(whole.width, atlas->PageSize());
    EXPECT_EQ(whole.height, atlas->PageSize());
    EXPECT_TRUE(atlas->TakeDirty(0).Empty());
    const std::size_t drawn = atlas->GlyphCount();
    EXPECT_EQ(drawn, 8u);  // Four letters, filled and outlined.

    // These letters all occur in "Gear" at the same size and the blank draws nothing, so the count
    // stays at 8.
    Lay("area G", style, 0);
    EXPECT_EQ(atlas->GlyphCount(), drawn);
    EXPECT_TRUE(atlas->TakeDirty(0).Empty());

    // One new letter: only its two bitmaps are marked.
    const TextLayout gears = Lay("Gears", style, 0);
    const PixelRect dirty = atlas->TakeDirty(0);
    EXPECT_EQ(atlas->GlyphCount(), drawn + 2);
    // Outlines come first, then fills in the same letter order. Five letters give outlines 0 to 4
    // and fills 5 to 9, so the s is at 4 and 9.
    const TextQuad& sOutline = gears.quads[4];
    const TextQuad& sFill = gears.quads[9];
    const PixelRect a = TexelsOf(sOutline, atlas->PageSize());
    const PixelRect b = TexelsOf(sFill, atlas->PageSize());
    // The page reports a single rectangle, so the expected one is the box around both bitmaps,
    // with any texels between them.
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    EXPECT_EQ(dirty.x, x0);
    EXPECT_EQ(dirty.y, y0);
    EXPECT_EQ(dirty.width, std::max(a.x + a.width, b.x + b.width) - x0);
    EXPECT_EQ(dirty.height, std::max(a.y + a.height, b.y + b.height) - y0);
}

TEST_F(GlyphAtlasTest, GlyphsNeverOverlapAndCarryInk) {
    TextStyle style;
    style.size = 36;
    std::set<std::tuple<int, int, int, int>> seen;
    std::vector<PixelRect> rects;
    for (const char* text : {"속삭이는 숲에 오신 것을 환영합니다", "Whispering Wood 0123456789", "ยินดีต้อนรับสู่ป่ากระซิบ"}) {
        for (const auto& quad : Lay(text, style, 0).quads) {
            const PixelRect r = TexelsOf(quad, atlas->PageSize());
            // A repeated letter yields the same rectangle again, which would otherwise be reported
            // as overlapping itself.
            if (seen.insert({r.x, r.y, r.width, r.height}).second) {
                rects.push_back(r);
            }
        }
    }
    ASSERT_GT(rects.size(), 50u);
    // The rectangles carry no page, so this relies on all three texts having been drawn on page 0.
    const std::uint8_t* pixels = atlas->Pixels(0);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const PixelRect& a = rects[i];
        int ink = 0;
        for (int y = a.y; y < a.y + a.height; ++y) {
            for (int x = a.x; x < a.x + a.width; ++x) {
                ink += pixels[y * atlas->PageSize() + x] > 128;
            }
        }
        EXPECT_GT(ink, 0);
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const PixelRect& b = rects[j];
            // The far edge is exclusive, so rectangles that merely touch count as apart.
            const bool apart =
                a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << "glyphs " << i << " and " << j << " share texels";
        }
    }
}

TEST_F(GlyphAtlasTest, AFullAtlasDropsNewGlyphsWithOneErrorAndKeepsTheOld) {
    GlyphAtlas small(*fonts, 128, 2);
    Typesetter setter(*fonts, small);
    TextStyle style;
    style.size = 40;
    // Laid out while there is still room; the count is the reference for the same word once the
    // atlas is full.
    const std::size_t gearQuads = setter.LayoutOnce("Gear", style, 0).quads.size();
    log::Capture capture;
    const TextLayout many = setter.LayoutOnce("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz", style, 0);
    EXPECT_EQ(small.PageCount(), 2);
    // All 52 letters with outline and fill would give 104 quads, so fewer means that some were
    // dropped while the layout still came back.
    EXPECT_LT(many.quads.size(), 2u * 52u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("full", LogLevel::Error));
    // What was drawn before is still there to use.
    EXPECT_EQ(setter.LayoutOnce("Gear", style, 0).quads.size(), gearQuads);

    // A glyph larger than a page is refused, not cut.
    style.size = 400;
    EXPECT_TRUE(setter.LayoutOnce("W", style, 0).quads.empty());
    EXPECT_TRUE(capture.Contains("does not fit", LogLevel::Error));
}

}  // namespace
