#pragma once
// A picture on the graphics card: an atlas page, a glyph atlas, the plain white pixel lines are drawn with.
//
// A texture owns its device texture and gives it back when the last sprite using it goes; the graphics
// device must outlive every texture made on it.

#include <cstdint>

#include "engine/render/graphics_device.h"

namespace engine {

class Texture {
public:
    Texture(GraphicsDevice& device, int width, int height, PixelFormat format, const std::uint8_t* pixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    TextureId Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelFormat Format() const { return format_; }

    /// Replaces a region, x and y from the top-left, with tightly packed rows in the texture's format
    /// (glyph atlases grow this way). A region outside the texture is refused.
    bool Update(int x, int y, int width, int height, const std::uint8_t* pixels);

private:
    GraphicsDevice* device_;
    TextureId id_;
    int width_;
    int height_;
    PixelFormat format_;
};

}  // namespace engine
