#include "engine/text/glyph_atlas.h"

#include <algorithm>

#include <freetype/ftglyph.h>
#include <freetype/ftstroke.h>

#include "engine/log.h"
#include "engine/text/font_face.h"
#include "engine/text/font_set.h"

namespace engine {

namespace {

// Empty pixels kept around each glyph, so that filtering at its edge never reads its neighbour.
constexpr int kPadding = 1;

// Releases a FreeType glyph however the function that holds it ends.
struct GlyphHolder {
    FT_Glyph glyph = nullptr;
    ~GlyphHolder() {
        if (glyph != nullptr) {
            FT_Done_Glyph(glyph);
        }
    }
};

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) {
        return b;
    }
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

GlyphAtlas::GlyphAtlas(const FontSet& fonts, int pageSize, int maxPages)
    : fonts_(fonts), pageSize_(pageSize), maxPages_(maxPages) {
    if (const FT_Error error = FT_Stroker_New(fonts_.Face(FontSet::kMainFace).ft->glyph->library, &stroker_)) {
        stroker_ = nullptr;
        log::Error("text: no outline stroker ({}); labels draw without outlines", FreeTypeErrorText(error));
    }
}

GlyphAtlas::~GlyphAtlas() {
    if (stroker_ != nullptr) {
        FT_Stroker_Done(stroker_);
    }
}

const AtlasGlyph* GlyphAtlas::Get(int face, std::uint32_t glyph, int size64, int outline64) {
    if (stroker_ == nullptr) {
        outline64 = 0;
    }
    const Key key{(std::uint64_t{glyph} << 8) | static_cast<std::uint64_t>(face),
                  (static_cast<std::uint64_t>(size64) << 32) | static_cast<std::uint32_t>(outline64)};
    if (auto found = glyphs_.find(key); found != glyphs_.end()) {
        return &found->second;
    }
    AtlasGlyph placed;
    if (!Rasterise(face, glyph, size64, outline64, placed)) {
        return nullptr;
    }
    return &glyphs_.emplace(key, placed).first->second;
}

bool GlyphAtlas::Rasterise(int face, std::uint32_t glyph, int size64, int outline64, AtlasGlyph& out) {
    FontFace& source = fonts_.Face(face);
    if (source.currentSize != size64) {
        if (const FT_Error error = FT_Set_Char_Size(source.ft, 0, size64, 72, 72)) {
            log::Error("text: {} cannot be sized to {} pixels: {}", source.fileName, size64 / 64.0,
                       FreeTypeErrorText(error));
            return false;
        }
        source.currentSize = size64;
    }
    // Unhinted, like the shaping, so that the ink sits where the advances put it.
    GlyphHolder held;
    FT_Error error = FT_Load_Glyph(source.ft, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING);
    if (!error) {
        error = FT_Get_Glyph(source.ft->glyph, &held.glyph);
    }
    if (!error && outline64 > 0) {
        FT_Stroker_Set(stroker_, outline64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // The outer border alone: the glyph grown by the radius, drawn under the fill.
        error = FT_Glyph_StrokeBorder(&held.glyph, stroker_, false, true);
    }
    if (!error) {
        error = FT_Glyph_To_Bitmap(&held.glyph, FT_RENDER_MODE_NORMAL, nullptr, true);
    }
    if (error) {
        log::Error("text: glyph {} of {} cannot be drawn: {}", glyph, source.fileName, FreeTypeErrorText(error));
        return false;
    }
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(held.glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    out.left = bitmapGlyph->left;
    out.top = bitmapGlyph->top;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    if (out.width == 0 || out.height == 0) {
        out.width = out.height = 0;
        return true;
    }
    if (!Place(out.width, out.height, out)) {
        return false;
    }
    Page& page = pages_[out.page];
    for (int row = 0; row < out.height; ++row) {
        const unsigned char* from = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(from, from + out.width,
                  page.pixels.begin() + static_cast<std::ptrdiff_t>(out.y + row) * pageSize_ + out.x);
    }
    page.dirty = Union(page.dirty, {out.x, out.y, out.width, out.height});
    return true;
}

bool GlyphAtlas::Place(int width, int height, AtlasGlyph& out) {
    if (width + 2 * kPadding > pageSize_ || height + 2 * kPadding > pageSize_) {
        log::Error("text: a glyph of {}x{} pixels does not fit an atlas page of {}", width, height, pageSize_);
        return false;
    }
    for (int page = 0; page < PageCount(); ++page) {
        if (PlaceOnPage(page, width, height, out)) {
            return true;
        }
    }
    if (PageCount() >= maxPages_) {
        if (!reportedFull_) {
            log::Error("text: all {} glyph atlas pages are full; new glyphs are not drawn", maxPages_);
            reportedFull_ = true;
        }
        return false;
    }
    Page& added = pages_.emplace_back();
    added.pixels.assign(static_cast<std::size_t>(pageSize_) * pageSize_, 0);
    added.dirty = {0, 0, pageSize_, pageSize_};  // A page new to the renderer goes up whole, once.
    return PlaceOnPage(PageCount() - 1, width, height, out);
}

// Shelves: rows of glyphs of similar height, filled left to right; a glyph takes the lowest shelf it fits
// that wastes little height, else opens a new one, else takes any with room.
bool GlyphAtlas::PlaceOnPage(int pageIndex, int width, int height, AtlasGlyph& out) {
    Page& page = pages_[pageIndex];
    const int w = width + 2 * kPadding;
    const int h = height + 2 * kPadding;
    Shelf* chosen = nullptr;
    for (Shelf& shelf : page.shelves) {
        if (shelf.height >= h && shelf.height <= h + h / 4 + 2 && shelf.nextX + w <= pageSize_) {
            chosen = &shelf;
            break;
        }
    }
    if (chosen == nullptr && page.nextY + h <= pageSize_) {
        chosen = &page.shelves.emplace_back(Shelf{page.nextY, h, 0});
        page.nextY += h;
    }
    for (auto shelf = page.shelves.begin(); chosen == nullptr && shelf != page.shelves.end(); ++shelf) {
        if (shelf->height >= h && shelf->nextX + w <= pageSize_) {
            chosen = &*shelf;  // The page is out of height: any shelf with room will do.
        }
    }
    if (chosen == nullptr) {
        return false;
    }
    out.page = pageIndex;
    out.x = chosen->nextX + kPadding;
    out.y = chosen->y + kPadding;
    chosen->nextX += w;
    return true;
}

PixelRect GlyphAtlas::TakeDirty(int page) {
    const PixelRect dirty = pages_[page].dirty;
    pages_[page].dirty = {};
    return dirty;
}

}  // namespace engine
