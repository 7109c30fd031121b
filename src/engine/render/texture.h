#pragma once
// A picture on the graphics card: an atlas page, a glyph atlas, the plain white pixel lines are drawn with.
//
// A texture owns its device texture and gives it back when the last sprite using it goes; the graphics
// device must outlive every texture made on it.
//
// An atlas page comes from a picture file and is read only when it is first drawn (or asked for with
// `Load`): a sheet that a screen never shows costs no decoding and no memory. `Prefetch` has a loader thread
// decode the file ahead, the upload to the card staying on the drawing thread; `Release` gives the device
// texture back, and the next drawing reads the file again. Textures are used from the drawing thread only.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/render/graphics_device.h"

namespace engine {

struct PictureJob;

class Texture {
public:
    Texture(GraphicsDevice& device, int width, int height, PixelFormat format, const std::uint8_t* pixels);
    /// A texture of a picture file (RGBA, as the atlases are baked) of the given size, read when first needed.
    Texture(GraphicsDevice& device, std::filesystem::path file, int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// The device texture, loading the picture first if it is not on the card (waiting for the loader
    /// thread if it is decoding it). 0 when the picture could not be read: the error is logged once.
    TextureId Id() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelFormat Format() const { return format_; }

    /// Replaces a region, x and y from the top-left, with tightly packed rows in the texture's format
    /// (glyph atlases grow this way). A region outside the texture is refused.
    bool Update(int x, int y, int width, int height, const std::uint8_t* pixels);

    /// Puts the picture on the card now; false when it cannot be read.
    bool Load() const { return static_cast<bool>(Id()); }
    /// Starts decoding the picture on the loader thread, if it is neither on the card nor on its way; either
    /// way the texture counts as used in this frame, wanted by what is being made.
    void Prefetch() const;
    /// Whether the picture is on the card, or decoded and waiting only for its upload.
    bool Ready() const;
    bool Resident() const { return static_cast<bool>(id_); }
    /// Gives the device texture back (a texture of a file only); it is read again when next drawn.
    void Release() const;
    /// Whether this texture's pixels come from a file and can be released.
    bool FromFile() const { return !file_.empty(); }
    /// The frame (see NextFrame) in which the texture was last drawn, loaded or asked for ahead.
    std::uint64_t LastUse() const { return lastUse_; }
    /// Bytes the texture holds on the card while resident.
    std::size_t Bytes() const;

    /// Counts frames for LastUse; the renderer calls it once a frame.
    static void NextFrame();
    static std::uint64_t Frame();
    /// Releases every texture of a file not drawn or loaded since the given frame (a screen left behind);
    /// returns the bytes given back.
    static std::size_t ReleaseUnusedSince(std::uint64_t frame);
    /// Bytes held on the card by the textures of files.
    static std::size_t ResidentFileBytes();

private:
    GraphicsDevice* device_;
    mutable TextureId id_;
    int width_;
    int height_;
    PixelFormat format_;
    std::filesystem::path file_;
    mutable std::shared_ptr<PictureJob> job_;
    mutable bool failed_ = false;
    mutable std::uint64_t lastUse_ = 0;
};

}  // namespace engine
