#pragma once
// Rasterised glyphs, filled and outlined, packed into 8-bit coverage pages for the renderer to upload.
//
// A glyph is drawn once for each face, size and outline width and kept for the atlas's life, so a quad's
// place in a page never changes. Each page records the rectangle written since the renderer last took it,
// so that only that part is uploaded. The application owns one atlas beside its font set.

#include <cstdint>
#include <unordered_map>
#include <vector>

struct FT_StrokerRec_;

namespace engine {

class FontSet;

/// Where one rasterised glyph sits in the atlas, and how it hangs from its pen position.
struct AtlasGlyph {
    int page = 0;
    int x = 0, y = 0;           // Top-left corner in the page, in pixels.
    int width = 0, height = 0;  // Zero for a glyph with no ink (a space).
    int left = 0;               // From the pen to the bitmap's left edge, rightwards.
    int top = 0;                // From the baseline to the bitmap's top edge, upwards.
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
};

class GlyphAtlas {
public:
    static constexpr int kDefaultPageSize = 1024;
    static constexpr int kDefaultMaxPages = 8;

    explicit GlyphAtlas(const FontSet& fonts, int pageSize = kDefaultPageSize, int maxPages = kDefaultMaxPages);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// The glyph at a size and outline radius, both in 1/64 pixels (radius 0: the plain fill), drawing it on
    /// first use. Nothing when it is larger than a page or every page is full (an error is logged once).
    const AtlasGlyph* Get(int face, std::uint32_t glyph, int size64, int outline64);

    int PageSize() const { return pageSize_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    /// PageSize() x PageSize() coverage bytes, rows top to bottom.
    const std::uint8_t* Pixels(int page) const { return pages_[page].pixels.data(); }
    /// What was written to a page since the last call, and forgets it; the whole of a page on its first call.
    PixelRect TakeDirty(int page);
    const PixelRect& Dirty(int page) const { return pages_[page].dirty; }
    std::size_t GlyphCount() const { return glyphs_.size(); }

private:
    struct Shelf {
        int y = 0, height = 0, nextX = 0;
    };
    struct Page {
        std::vector<std::uint8_t> pixels;
        std::vector<Shelf> shelves;
        int nextY = 0;
        PixelRect dirty;
    };
    struct Key {
        std::uint64_t glyphAndFace;
        std::uint64_t sizeAndOutline;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::uint64_t>()(key.glyphAndFace * 0x9E3779B97F4A7C15ull ^ key.sizeAndOutline);
        }
    };

    bool Rasterise(int face, std::uint32_t glyph, int size64, int outline64, AtlasGlyph& out);
    bool Place(int width, int height, AtlasGlyph& out);
    bool PlaceOnPage(int page, int width, int height, AtlasGlyph& out);

    const FontSet& fonts_;
    int pageSize_;
    int maxPages_;
    std::vector<Page> pages_;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    FT_StrokerRec_* stroker_ = nullptr;
    bool reportedFull_ = false;
};

}  // namespace engine
