#pragma once
// RGBA images in memory, read and written as PNG, with the few operations the bake needs: finding what is drawn,
// cropping, premultiplying, copying into an atlas and extruding edges.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace bake {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    bool Overlaps(const PixelRect& other) const {
        return x < other.Right() && other.x < Right() && y < other.Bottom() && other.y < Bottom();
    }
    bool operator==(const PixelRect&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

/// Throws bake::Error naming the file when it cannot be read or written.
Image LoadPng(const std::filesystem::path& file);
void SavePng(const std::filesystem::path& file, const Image& image);

/// The smallest rectangle holding every pixel with any coverage; nothing when the image is empty.
std::optional<PixelRect> AlphaBounds(const Image& image);
Image Crop(const Image& image, PixelRect rect);
void Premultiply(Image& image);
/// Copies `source` into `target` with its top-left at (x, y); the caller keeps it inside.
void Blit(const Image& source, Image& target, int x, int y);
/// Repeats the outermost pixels of `rect` outwards by `pad` pixels on every side, corners included, so that
/// filtering at a sprite's edge never reads a neighbour.
void ExtrudeEdges(Image& image, PixelRect rect, int pad);

}  // namespace bake
