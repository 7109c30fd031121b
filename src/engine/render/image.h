#pragma once
// Pictures in memory and as PNG files: atlases come in as PNG, screenshots go out as PNG.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// RGBA pixels, four bytes each, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::uint8_t* At(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* At(int x, int y) const { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
};

/// Reads a PNG as RGBA; false with a reason naming the file when it cannot.
bool LoadPng(const std::filesystem::path& path, Image& out, std::string& error);
/// Decoded RGBA pixels as the decoder leaves them: an atlas page goes to the card from here without a copy.
struct DecodedPixels {
    struct Free {
        void operator()(std::uint8_t* pixels) const;
    };
    int width = 0;
    int height = 0;
    std::unique_ptr<std::uint8_t, Free> data;
};

/// Reads a PNG as RGBA into the decoder's own buffer; false with a reason naming the file when it cannot.
bool DecodePng(const std::filesystem::path& path, DecodedPixels& out, std::string& error);
/// Reads only a PNG's header for its size; false with a reason naming the file when it is not a picture.
bool ReadPngSize(const std::filesystem::path& path, int& width, int& height, std::string& error);
/// Writes RGBA pixels as a PNG; the file appears only once it is complete.
bool WritePng(const std::filesystem::path& path, const Image& image, std::string& error);

}  // namespace engine
