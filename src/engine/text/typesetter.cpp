/*
 * Turns a label's text into placed glyph quads in two stages. Shape and MeasureLines run only when
 * the text changes and leave glyphs, clusters and running offsets in ems, so ChooseSize can try
 * one size after another by arithmetic alone. Place then breaks the lines at the chosen size,
 * works in pixels and fetches the visible glyphs from the atlas. Results live in the TextBlock,
 * while buffer_ and fills_ are scratch shared by all blocks, so one Typesetter cannot serve two
 * threads at once. Styles and breaks_ are indexed by character, offsets_ and lines_ by cluster.
 */
#include "engine/text/typesetter.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/text/font_face.h"
#include "engine/text/font_set.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// Half a hundredth of a pixel: widths computed twice must compare the same.
constexpr float kSlack = 0.005f;

// Takes its first style by value so that both colours can be overwritten before comparing; every
// other field, rasterScale included, still counts as geometry.
bool SameGeometry(TextStyle a, const TextStyle& b) {
    a.color = b.color;
    a.outlineColor = b.outlineColor;
    return a == b;
}

Rgba8 Faded(Rgba8 color, std::uint8_t alpha) {
    // Adding 127 rounds to the nearest step: 128 faded by 128 gives 16511 / 255 = 64, and 255 by
    // 255 stays 255.
    color.a = static_cast<std::uint8_t>((color.a * alpha + 127) / 255);
    return color;
}

// A tag's colour replaces the label's, while the label's alpha still fades everything.
Rgba8 InkOf(const RichText::Style& charStyle, const TextStyle& style) {
    return charStyle.tinted ? Faded(charStyle.color, style.color.a) : style.color;
}

// Fixed point with 64 steps to the pixel: 32 pixels become 2048. Nearly equal float sizes thus
// come out as the same integer for the atlas.
int To26Dot6(float pixels) {
    return static_cast<int>(std::lround(pixels * 64.0f));
}

}  // namespace

Typesetter::Typesetter(const FontSet& fonts, GlyphAtlas& atlas)
    : fonts_(fonts), atlas_(atlas), buffer_(hb_buffer_create()) {
    // Monotone clusters never step backwards in left-to-right text, which ShapeRun needs: it reads
    // the end of one cluster from the start of the next. The setting outlives the clearing of the
    // buffer between runs.
    hb_buffer_set_cluster_level(buffer_, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
}

Typesetter::~Typesetter() {
    hb_buffer_destroy(buffer_);
}

const TextLayout& Typesetter::Layout(TextBlock& block, std::string_view text, const TextStyle& style, float width,
                                     float height) {
    // A fresh block holds an empty text, so without shaped_ a first request for "" would pass for
    // work already done.
    const bool sameText = block.shaped_ && block.text_ == text;
    const bool sameRect = width == block.width_ && height == block.height_;
    if (sameText && sameRect && style == block.style_) {
        return block.layout_;
    }
    if (!sameText) {
        block.text_.assign(text);
        Shape(block);
        MeasureLines(block);
    }
    // A change of colour alone (a fade) keeps the size and the lines; only the quads are coloured anew.
    const bool sameGeometry = sameText && sameRect && SameGeometry(style, block.style_);
    // Must be read before the block's style and rectangle are overwritten below, since it depends
    // on the comparison with the old ones. Reusing the size skips the trial line breaking of
    // ChooseSize.
    const float size = sameGeometry ? block.layout_.size : ChooseSize(block, style, width, height);
    block.style_ = style;
    block.width_ = width;
    block.height_ = height;
    Place(block, style, size, width, height);
    return block.layout_;
}

TextLayout Typesetter::LayoutOnce(std::string_view text, const TextStyle& style, float width, float height) {
    TextBlock block;
    // The layout is copied into the return value before the local block is destroyed, so nothing
    // refers to the dead block.
    return Layout(block, text, style, width, height);
}

// Cuts the text into runs of one face, with icons and newlines standing between them as clusters
// without glyphs. "ab\ncd" in one face gives the run [0, 2), a break cluster [2, 3) and the run
// [3, 5), so the clusters cover all the characters in order.
void Typesetter::Shape(TextBlock& block) {
    ParseRichText(block.text_, block.rich_);
    const std::u32string& chars = block.rich_.chars;
    lineBreaks_.Find(chars, block.breaks_);
    block.glyphs_.clear();
    block.clusters_.clear();
    // Reset here and not in Place, because the count is made while shaping and must survive a
    // layout that only changes size or colour.
    block.layout_.missingGlyphs = 0;
    const auto count = static_cast<std::uint32_t>(chars.size());
    int previous = -1;
    for (std::uint32_t i = 0; i < count;) {
        if (block.rich_.styles[i].sprite >= 0 || chars[i] == '\n') {
            AddCluster(block, static_cast<std::uint32_t>(block.glyphs_.size()), 0, i, i + 1);
            ++i;
            continue;
        }
        // The last run's face is handed on even across an icon or a newline; only the start of the
        // text has none, given as -1.
        const int face = fonts_.PickFace(chars[i], previous);
        std::uint32_t end = i + 1;
        while (end < count && block.rich_.styles[end].sprite < 0 && chars[end] != '\n' &&
               fonts_.PickFace(chars[end], face) == face) {
            ++end;
        }
        ShapeRun(block, i, end, face);
        previous = face;
        i = end;
    }
    block.shaped_ = true;
}

void Typesetter::ShapeRun(TextBlock& block, std::uint32_t start, std::uint32_t end, int face) {
    const std::u32string& chars = block.rich_.chars;
    FontFace& source = fonts_.Face(face);
    // Clearing also forgets direction, script and language, so they are set again for every run.
    hb_buffer_clear_contents(buffer_);
    // The whole text goes in as context, so that shaping at a run's edge sees its neighbours.
    hb_buffer_add_utf32(buffer_, reinterpret_cast<const std::uint32_t*>(chars.data()), static_cast<int>(chars.size()),
                        start, static_cast<int>(end - start));
    hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
    if (face == FontSet::kThaiFace) {
        hb_buffer_set_script(buffer_, HB_SCRIPT_THAI);
        hb_buffer_set_language(buffer_, hb_language_from_string("th", -1));
    } else {
        hb_buffer_set_language(buffer_, hb_language_from_string("ko", -1));  // Not the machine's locale.
    }
    // Fills in only what is still unset, which is the script of runs outside the Thai face; the
    // direction and language set above stay.
    hb_buffer_guess_segment_properties(buffer_);
    hb_shape(source.hb, buffer_, nullptr, 0);

    unsigned length = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &length);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &length);
    // Advances and offsets are stored as shares of an em: 500 units of 1000 become 0.5, which
    // Place turns into 16 pixels at size 32.
    const float perUnit = 1.0f / source.unitsPerEm;
    const auto firstGlyph = static_cast<std::uint32_t>(block.glyphs_.size());
    for (unsigned k = 0; k < length; ++k) {
        block.glyphs_.push_back({infos[k].codepoint, infos[k].cluster, static_cast<std::uint8_t>(face),
                                 positions[k].x_advance * perUnit, positions[k].x_offset * perUnit,
                                 positions[k].y_offset * perUnit});
        // HarfBuzz numbers clusters from the start of the whole array it was given, not from the
        // run, so the value indexes chars directly.
        const char32_t c = chars[infos[k].cluster];
        // After shaping, codepoint holds a glyph index, and index 0 is the font's missing-glyph
        // box. Only the first one in a text is logged, though all are counted.
        if (infos[k].codepoint == 0 && !IsInvisible(c)) {
            if (block.layout_.missingGlyphs++ == 0) {
                log::Warning("text: no font prints U+{:04X} in \"{}\"", static_cast<std::uint32_t>(c), block.text_);
            }
        }
    }
    // Glyphs that print the same characters stay together: a letter and its marks never part.
    for (unsigned k = 0; k < length;) {
        unsigned next = k + 1;
        while (next < length && infos[next].cluster == infos[k].cluster) {
            ++next;
        }
        // With cluster values 5, 5, 7 in a run ending at 8, the first two glyphs cover characters
        // [5, 7) and the third covers [7, 8). The last cluster has no successor and takes the
        // run's end.
        const std::uint32_t endChar = next < length ? infos[next].cluster : end;
        AddCluster(block, firstGlyph + k, next - k, infos[k].cluster, endChar);
        k = next;
    }
}

void Typesetter::AddCluster(TextBlock& block, std::uint32_t firstGlyph, std::uint32_t glyphCount,
                            std::uint32_t firstChar, std::uint32_t endChar) {
    TextBlock::Cluster cluster;
    cluster.firstGlyph = firstGlyph;
    cluster.glyphCount = glyphCount;
    cluster.firstChar = firstChar;
    cluster.endChar = endChar;
    const char32_t c = block.rich_.chars[firstChar];
    if (block.rich_.styles[firstChar].sprite >= 0) {
        cluster.kind = TextBlock::Kind::Sprite;
    } else if (c == '\n') {
        cluster.kind = TextBlock::Kind::Break;
    } else if (IsBlank(c) || IsInvisible(c)) {
        cluster.kind = TextBlock::Kind::Blank;
    }
    // Only the first character is asked, so a break allowed inside a cluster is ignored and the
    // cluster stays whole.
    cluster.breakBefore = block.breaks_[firstChar] != 0;
    // Icons and newlines have no glyphs and keep an advance of 0 here; MeasureLines later gives
    // icons their width.
    for (std::uint32_t g = firstGlyph; g < firstGlyph + glyphCount; ++g) {
        cluster.advance += block.glyphs_[g].advance;
    }
    block.clusters_.push_back(cluster);
}

// Line height over the faces the text prints with; icons and the offsets of every cluster.
void Typesetter::MeasureLines(TextBlock& block) const {
    bool used[FontSet::kFaceCount] = {};
    for (const auto& glyph : block.glyphs_) {
        used[glyph.face] = true;
    }
    // An empty text, or one of icons and newlines alone, has no glyphs; the main face then lends
    // its height so that the line is not flat.
    if (std::none_of(std::begin(used), std::end(used), [](bool u) { return u; })) {
        used[FontSet::kMainFace] = true;
    }
    block.ascender_ = 0;
    block.descender_ = 0;
    block.lineAdvance_ = 0;
    for (int face = 0; face < FontSet::kFaceCount; ++face) {
        if (used[face]) {
            const FontFace& f = fonts_.Face(face);
            block.ascender_ = std::max(block.ascender_, f.ascender);
            // Descenders are negative, below the baseline, hence the minimum; ascender minus
            // descender is the full height.
            block.descender_ = std::min(block.descender_, f.descender);
            block.lineAdvance_ = std::max(block.lineAdvance_, f.ascender - f.descender + f.lineGap);
        }
    }
    const FontFace& main = fonts_.Face(FontSet::kMainFace);
    // One entry more than there are clusters: advances of 0.5 and 0.25 give 0, 0.5, 0.75. The
    // width of any range of clusters is then a single subtraction.
    block.offsets_.assign(1, 0.0f);
    for (auto& cluster : block.clusters_) {
        if (cluster.kind == TextBlock::Kind::Sprite) {
            cluster.advance = main.ascender - main.descender;
        }
        block.offsets_.push_back(block.offsets_.back() + cluster.advance);
    }
}

// Greedy: each line takes what fits; a word that fits no line alone is cut between clusters. Gives
// whether any word had to be cut.
bool Typesetter::BreakLines(TextBlock& block, float limit, bool wrap) const {
    using Kind = TextBlock::Kind;
    const auto& clusters = block.clusters_;
    const auto& offsets = block.offsets_;
    block.lines_.clear();
    // Trailing blanks stay in the line's range but not in its width, so they neither count as
    // overflow nor shift centred or right-aligned text.
    auto endLine = [&](std::uint32_t first, std::uint32_t end) {
        std::uint32_t inkEnd = end;
        while (inkEnd > first && clusters[inkEnd - 1].kind == Kind::Blank) {
            --inkEnd;
        }
        block.lines_.push_back({first, end, offsets[inkEnd] - offsets[first]});
    };
    bool cut = false;
    std::uint32_t start = 0;
    std::uint32_t lastBreak = 0;  // 0: none on this line (a line never breaks before its first cluster).
    std::uint32_t lastInk = 0;    // One past the last cluster with ink on this line; `start` when none.
    const auto count = static_cast<std::uint32_t>(clusters.size());
    for (std::uint32_t c = 0; c < count; ++c) {
        const auto& cluster = clusters[c];
        // The newline belongs to neither line: one ends before it and the next starts after it.
        if (cluster.kind == Kind::Break) {
            endLine(start, c);
            start = lastInk = c + 1;
            lastBreak = 0;
            continue;
        }
        if (c > start && cluster.breakBefore) {
            lastBreak = c;
        }
        // Blanks may hang past the limit and never cause a wrap. Requiring ink already on the line
        // lets a cluster wider than the limit stand alone instead of looping forever. With a limit
        // of 5 and "aaa bbb" at 1 em a character, the second b would make 6, so the line ends at
        // the break before cluster 4 with width 3. The test repeats because the part carried over
        // may still be too wide.
        while (wrap && cluster.kind != Kind::Blank && lastInk > start && offsets[c + 1] - offsets[start] > limit) {
            if (lastBreak > start) {
                endLine(start, lastBreak);
                start = lastBreak;
            } else {
                endLine(start, c);
                start = c;
                cut = true;
            }
            lastBreak = 0;
            // After a cut at c this equals start, which ends the loop; after a break it keeps the
            // ink already carried to the new line.
            lastInk = std::max(lastInk, start);
        }
        if (cluster.kind != Kind::Blank) {
            lastInk = c + 1;
        }
    }
    // Runs even when nothing is left, so an empty text has one line and a text ending in a newline
    // has an empty last one.
    endLine(start, count);
    return cut;
}

bool Typesetter::Fits(TextBlock& block, float size, float width, float height, bool wrap) const {
    const bool bounded = width > 0;
    // The limit is in ems, as the offsets are: 320 pixels at size 32 allow about 10. The trial
    // overwrites the block's lines_.
    const bool cut = BreakLines(block, bounded ? (width + kSlack) / size : 0, wrap && bounded);
    // A cut word counts as not fitting, so shrinking is tried before words are cut.
    if (cut) {
        return false;
    }
    for (const auto& line : block.lines_) {
        // Still needed after wrapping: a single cluster can be wider than the limit, and unwrapped
        // lines are not limited at all.
        if (bounded && line.width * size > width + kSlack) {
            return false;
        }
    }
    const float lines = static_cast<float>(block.lines_.size());
    const float blockHeight = ((lines - 1) * block.lineAdvance_ + block.ascender_ - block.descender_) * size;
    return height <= 0 || blockHeight <= height + kSlack;
}

float Typesetter::ChooseSize(TextBlock& block, const TextStyle& style, float width, float height) const {
    // At least 1, as sizes are divided by later and the clamp below needs its upper bound no
    // smaller than its lower.
    const float largest = std::max(style.size, 1.0f);
    if (!style.shrinkToFit || Fits(block, largest, width, height, style.wrap)) {
        return largest;
    }
    const float least = std::clamp(style.minSize, 1.0f, largest);
    // Continues on whole sizes: 32.5 tries 32 next, while 32, already tried, goes on to 31.
    float size = std::floor(largest);
    if (size == largest) {
        size -= 1;
    }
    for (; size > least; size -= 1) {
        if (Fits(block, size, width, height, style.wrap)) {
            return size;
        }
    }
    // Returned without a trial: with a least size of 22 the last one tested is 23. Place finds out
    // whether the text fits here and records it in fits.
    return least;
}

void Typesetter::Place(TextBlock& block, const TextStyle& style, float size, float width, float height) {
    using Kind = TextBlock::Kind;
    TextLayout& layout = block.layout_;
    layout.quads.clear();
    layout.sprites.clear();
    layout.lines.clear();
    fills_.clear();
    layout.size = size;
    const bool bounded = width > 0;
    // Broken again because lines_ may come from another size, or from no trial at all when
    // shrinking is off.
    layout.wordsCut = BreakLines(block, bounded ? (width + kSlack) / size : 0, style.wrap && bounded);

    const float lineStep = block.lineAdvance_ * style.lineSpacing * size;
    const float lines = static_cast<float>(block.lines_.size());
    layout.height = (lines - 1) * lineStep + (block.ascender_ - block.descender_) * size;
    // Without a height the block is aligned about y = 0: Middle centres it there and Bottom ends
    // it there. With a height of 100 and a block of 40, Middle starts at 30; a block that is too
    // tall gets a negative top and sticks out evenly on both sides.
    const float room = height > 0 ? height - layout.height : -layout.height;
    const float top = style.vertical == VerticalAlign::Top      ? 0
                      : style.vertical == VerticalAlign::Middle ? room / 2
                                                                : room;
    const FontFace& main = fonts_.Face(FontSet::kMainFace);
    layout.width = 0;
    float baseline = top + block.ascender_ * size;
    for (const auto& line : block.lines_) {
        const float lineWidth = line.width * size;
        const float spare = (bounded ? width : 0) - lineWidth;
        float pen = style.horizontal == HorizontalAlign::Left     ? 0
                    : style.horizontal == HorizontalAlign::Center ? spare / 2
                                                                  : spare;
        // An empty last line starts one past the final cluster, where indexing would overrun; it
        // takes the end of the text instead. For "ab\n" that is character 3.
        const std::uint32_t firstChar = line.firstCluster < block.clusters_.size()
                                            ? block.clusters_[line.firstCluster].firstChar
                                            : static_cast<std::uint32_t>(block.rich_.chars.size());
        const std::uint32_t endChar =
            line.endCluster > line.firstCluster ? block.clusters_[line.endCluster - 1].endChar : firstChar;
        layout.lines.push_back({firstChar, endChar, pen, baseline, lineWidth});
        layout.width = std::max(layout.width, lineWidth);
        for (std::uint32_t c = line.firstCluster; c < line.endCluster; ++c) {
            const auto& cluster = block.clusters_[c];
            const RichText::Style& charStyle = block.rich_.styles[cluster.firstChar];
            if (cluster.kind == Kind::Sprite) {
                const Rgba8 tint = InkOf(charStyle, style);
                layout.sprites.push_back({charStyle.sprite, pen, baseline - main.ascender * size,
                                          pen + cluster.advance * size, baseline - main.descender * size, tint,
                                          charStyle.tinted});
            }
            // Blanks move the pen but give no quads. The offsets dx and dy shift only the drawn
            // glyph, and dy is subtracted because it points up while y runs down.
            for (std::uint32_t g = cluster.firstGlyph; g < cluster.firstGlyph + cluster.glyphCount; ++g) {
                const auto& glyph = block.glyphs_[g];
                if (cluster.kind == Kind::Ink) {
                    EmitGlyph(block, glyph, block.rich_.styles[glyph.cluster], pen + glyph.dx * size,
                              baseline - glyph.dy * size, style, size);
                }
                pen += glyph.advance * size;
            }
            // An icon has no glyphs to advance the pen, so its own width is added here.
            if (cluster.kind == Kind::Sprite) {
                pen += cluster.advance * size;
            }
        }
        baseline += lineStep;
    }
    layout.fits = (!bounded || layout.width <= width + kSlack) && (height <= 0 || layout.height <= height + kSlack);
    layout.quads.insert(layout.quads.end(), fills_.begin(), fills_.end());
}

void Typesetter::EmitGlyph(TextBlock& block, const TextBlock::Glyph& glyph, const RichText::Style& charStyle, float x,
                           float baseline, const TextStyle& style, float size) {
    const float scale = style.rasterScale > 0 ? style.rasterScale : 1;
    // Rasterised at screen resolution and divided back in the quad: size 32 at scale 1.5 is drawn
    // at 48 pixels, and a bitmap 30 pixels wide covers 20 label pixels.
    const int size64 = To26Dot6(size * scale);
    const int outline64 = style.outlineColor.a > 0 ? To26Dot6(style.outline * size * scale) : 0;
    // The pen sits on the raster's pixel grid, so that glyphs are copied, not resampled.
    const float originX = std::round(x * scale) / scale;
    // Only the drawn origin is rounded, never the caller's pen, so rounding does not add up along
    // the line. At scale 2, 10.3 becomes 21 / 2 = 10.5.
    const float originY = std::round(baseline * scale) / scale;
    const float perPixel = 1.0f / static_cast<float>(atlas_.PageSize());
    auto quad = [&](const AtlasGlyph& placed, Rgba8 color, bool outline) {
        TextQuad q;
        q.x0 = originX + static_cast<float>(placed.left) / scale;
        // The bitmap's top is counted upwards from the baseline, hence the subtraction.
        q.y0 = originY - static_cast<float>(placed.top) / scale;
        q.x1 = q.x0 + static_cast<float>(placed.width) / scale;
        q.y1 = q.y0 + static_cast<float>(placed.height) / scale;
        q.u0 = static_cast<float>(placed.x) * perPixel;
        q.v0 = static_cast<float>(placed.y) * perPixel;
        q.u1 = static_cast<float>(placed.x + placed.width) * perPixel;
        q.v1 = static_cast<float>(placed.y + placed.height) * perPixel;
        q.color = color;
        q.page = static_cast<std::uint16_t>(placed.page);
        q.outline = outline;
        return q;
    };
    if (outline64 > 0) {
        if (const AtlasGlyph* placed = atlas_.Get(glyph.face, glyph.id, size64, outline64);
            placed != nullptr && placed->width > 0) {
            // Outlines go straight into the layout while fills wait in fills_, which Place appends
            // at the end. A colour tag does not touch the outline; only the label's alpha fades
            // it.
            block.layout_.quads.push_back(quad(*placed, Faded(style.outlineColor, style.color.a), true));
        }
    }
    if (const AtlasGlyph* placed = atlas_.Get(glyph.face, glyph.id, size64, 0);
        placed != nullptr && placed->width > 0) {
        fills_.push_back(quad(*placed, InkOf(charStyle, style), false));
    }
}

}  // namespace engine
