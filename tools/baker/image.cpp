/*
 * Holds the pixel work between the renderer's PNGs and an atlas, on tightly packed RGBA rows.
 * Positions go through Image::At, which checks no bounds, so callers must pass rectangles that lie
 * inside the image.
 */
#include "baker/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "baker/error.h"

namespace bake {

Image LoadPng(const std::filesystem::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes stb expand grey or RGB files to RGBA, so the buffer is exactly
    // as large as image.rgba; `channels` only receives the file's own count.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Fail(file, fmt::format("cannot read the image: {}", stbi_failure_reason()));
    }
    Image image(width, height);
    std::memcpy(image.rgba.data(), pixels, image.rgba.size());
    stbi_image_free(pixels);
    return image;
}

void SavePng(const std::filesystem::path& file, const Image& image) {
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Fail(file, "cannot write the image");
    }
}

std::optional<PixelRect> AlphaBounds(const Image& image) {
    // Starts inside out, so the first covered pixel sets all four edges, and `right` stays -1 when
    // there is none.
    int left = image.width;
    int top = image.height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y)[3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return std::nullopt;
    }
    // Both edges are inclusive, hence the + 1: columns 3 to 7 give a width of 5.
    return PixelRect{left, top, right - left + 1, bottom - top + 1};
}

Image Crop(const Image& image, PixelRect rect) {
    Image cropped(rect.w, rect.h);
    for (int y = 0; y < rect.h; ++y) {
        std::memcpy(cropped.At(0, y), image.At(rect.x, rect.y + y), static_cast<std::size_t>(rect.w) * 4);
    }
    return cropped;
}

void Premultiply(Image& image) {
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        const unsigned alpha = image.rgba[i + 3];
        for (int c = 0; c < 3; ++c) {
            // Adding 127 rounds to the nearest value: 200 at alpha 128 is 25727 / 255, so 100.
            // Running this twice on an image would darken it twice.
            image.rgba[i + c] = static_cast<std::uint8_t>((image.rgba[i + c] * alpha + 127) / 255);
        }
    }
}

// Overwrites the target's pixels, alpha included, without blending.
void Blit(const Image& source, Image& target, int x, int y) {
    for (int row = 0; row < source.height; ++row) {
        std::memcpy(target.At(x, y + row), source.At(0, row), static_cast<std::size_t>(source.width) * 4);
    }
}

void ExtrudeEdges(Image& image, PixelRect rect, int pad) {
    // Rows first (left and right), then whole rows up and down, which fills the corners too.
    for (int y = rect.y; y < rect.Bottom(); ++y) {
        for (int i = 1; i <= pad; ++i) {
            std::memcpy(image.At(rect.x - i, y), image.At(rect.x, y), 4);
            std::memcpy(image.At(rect.Right() - 1 + i, y), image.At(rect.Right() - 1, y), 4);
        }
    }
    // The copied rows include the side padding just filled. For a 3 by 3 rect at (2, 2) with pad
    // 2, each copy is 7 pixels wide from x = 0, and rows 0, 1, 5 and 6 are filled. The image needs
    // `pad` free pixels around the rect.
    const std::size_t rowBytes = static_cast<std::size_t>(rect.w + 2 * pad) * 4;
    for (int i = 1; i <= pad; ++i) {
        std::memcpy(image.At(rect.x - pad, rect.y - i), image.At(rect.x - pad, rect.y), rowBytes);
        std::memcpy(image.At(rect.x - pad, rect.Bottom() - 1 + i), image.At(rect.x - pad, rect.Bottom() - 1), rowBytes);
    }
}

}  // namespace bake
