#pragma once
// What a label asks of the typesetter, and what it gets back: quads into the glyph atlas and icon slots,
// placed in the label's rectangle.
//
// Positions are in the label's pixels from its rectangle's top-left corner, x to the right and y down.
// Quads come outlines first, then fills, so that no outline covers a neighbouring letter.

#include <cstdint>
#include <vector>

#include "engine/text/rich_text.h"

namespace engine {

enum class HorizontalAlign : std::uint8_t { Left, Center, Right };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom };

/// The ink of the game's outlines.
inline constexpr Rgba8 kInk{0x2a, 0x1e, 0x33, 0xff};

struct TextStyle {
    float size = 32;  // Pixels per em.
    /// Shrinks, a pixel at a time, down to `minSize` until the text fits the rectangle.
    bool shrinkToFit = false;
    float minSize = 22;
    bool wrap = true;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    float lineSpacing = 1;  // A multiple of the faces' own distance between lines.
    Rgba8 color;            // Where no colour tag says otherwise.
    Rgba8 outlineColor = kInk;
    float outline = 0.1f;  // Outline radius as a share of the size; 0 for none.
    /// Screen pixels per label pixel: glyphs are drawn this much finer, so a scaled-up canvas stays sharp.
    float rasterScale = 1;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // Label pixels.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // Atlas page, 0 to 1, v down.
    Rgba8 color;
    std::uint16_t page = 0;
    bool outline = false;
};

/// Room for an icon in the line, as wide as the line is high.
struct SpriteSlot {
    int sprite = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Rgba8 color;          // The colour in force at the tag,
    bool tinted = false;  // if a tag set one.
};

/// One laid-out line: characters [first, end) of the parsed text, trailing blanks included.
struct TextLine {
    std::uint32_t first = 0, end = 0;
    float x = 0, baseline = 0, width = 0;
};

struct TextLayout {
    std::vector<TextQuad> quads;
    std::vector<SpriteSlot> sprites;
    std::vector<TextLine> lines;
    float size = 0;                   // The size used, after any shrinking.
    float width = 0, height = 0;      // Of the block of lines.
    bool fits = true;                 // False when the text overflows the rectangle even at the least size.
    bool wordsCut = false;            // A word too long for any line was cut between its letters.
    std::uint32_t missingGlyphs = 0;  // Characters printed as a missing-glyph box.
};

}  // namespace engine
