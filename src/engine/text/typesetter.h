#pragma once
// Lays out label texts: parses the markup, splits the characters into runs by face, shapes each run,
// wraps the lines, shrinks to fit, aligns, and turns the glyphs into atlas quads.
//
// The application owns one typesetter beside its fonts and atlas. Each label owns a TextBlock, which keeps
// its last layout and the work behind it: asking again with the same text, style and rectangle returns
// that layout without any work or allocation, and a new text reuses the block's storage.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/line_breaks.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"

struct hb_buffer_t;

namespace engine {

class FontSet;
class GlyphAtlas;

class TextBlock {
public:
    const TextLayout& Layout() const { return layout_; }
    const RichText& Parsed() const { return rich_; }
    /// The text as the label was given it, tags and all.
    const std::string& Text() const { return text_; }

private:
    friend class Typesetter;

    struct Glyph {
        std::uint32_t id = 0;
        std::uint32_t cluster = 0;  // The first character it prints.
        std::uint8_t face = 0;
        float advance = 0, dx = 0, dy = 0;  // Ems.
    };
    enum class Kind : std::uint8_t { Ink, Blank, Break, Sprite };
    // Characters that wrap and are placed as one: a letter with its marks, a Thai syllable.
    struct Cluster {
        std::uint32_t firstGlyph = 0, glyphCount = 0;
        std::uint32_t firstChar = 0, endChar = 0;
        float advance = 0;  // Ems.
        Kind kind = Kind::Ink;
        bool breakBefore = false;
    };
    struct Line {
        std::uint32_t firstCluster = 0, endCluster = 0;
        float width = 0;  // Ems, trailing blanks left out.
    };

    std::string text_;
    bool shaped_ = false;
    TextStyle style_;
    float width_ = -1, height_ = -1;

    RichText rich_;
    std::vector<std::uint8_t> breaks_;
    std::vector<Glyph> glyphs_;
    std::vector<Cluster> clusters_;
    std::vector<float> offsets_;  // Ems from the text's start to each cluster, and to its end.
    std::vector<Line> lines_;
    float ascender_ = 0, descender_ = 0, lineAdvance_ = 0;  // Ems, over the faces the text uses.
    TextLayout layout_;
};

class Typesetter {
public:
    Typesetter(const FontSet& fonts, GlyphAtlas& atlas);
    ~Typesetter();
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;

    /// Lays out `text` in a rectangle of `width` x `height` label pixels, keeping the result in `block`.
    /// A width or height of 0 or less means unbounded (no wrapping; alignment about the left edge or top).
    const TextLayout& Layout(TextBlock& block, std::string_view text, const TextStyle& style, float width,
                             float height = 0);
    /// The same for a one-off text.
    TextLayout LayoutOnce(std::string_view text, const TextStyle& style, float width, float height = 0);

    GlyphAtlas& Atlas() const { return atlas_; }
    const FontSet& Fonts() const { return fonts_; }

private:
    void Shape(TextBlock& block);
    void ShapeRun(TextBlock& block, std::uint32_t start, std::uint32_t end, int face);
    void AddCluster(TextBlock& block, std::uint32_t firstGlyph, std::uint32_t glyphCount, std::uint32_t firstChar,
                    std::uint32_t endChar);
    void MeasureLines(TextBlock& block) const;
    bool BreakLines(TextBlock& block, float limit, bool wrap) const;
    bool Fits(TextBlock& block, float size, float width, float height, bool wrap) const;
    float ChooseSize(TextBlock& block, const TextStyle& style, float width, float height) const;
    void Place(TextBlock& block, const TextStyle& style, float size, float width, float height);
    void EmitGlyph(TextBlock& block, const TextBlock::Glyph& glyph, const RichText::Style& charStyle, float x,
                   float baseline, const TextStyle& style, float size);

    const FontSet& fonts_;
    GlyphAtlas& atlas_;
    LineBreaks lineBreaks_;
    hb_buffer_t* buffer_ = nullptr;
    std::vector<TextQuad> fills_;  // Scratch: fills wait here while the outlines go first.
};

}  // namespace engine
