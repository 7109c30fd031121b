#pragma once
// What drawing needs from the graphics card, and nothing more: textures, one stream of quads, a few states,
// and reading the picture back.
//
// The renderer talks only to this interface; platform/ implements it over OpenGL ES, and a recording device
// stands in for headless runs and tests. Everything is drawn as quads of four vertices (bottom-left,
// bottom-right, top-right, top-left) whose colours are premultiplied by their alpha.
//
// A draw call may sample two textures at once, a colour texture and a coverage texture (a glyph page), each
// quad's vertices saying which one they read: a label's icons and its letters overlap the next label's, and
// would otherwise break into a draw call for every change between them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// A rectangle of whole pixels, from the bottom-left of the window (y up), as the graphics card counts.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    ScreenRect Intersect(const ScreenRect& other) const;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

enum class PixelFormat : std::uint8_t {
    VertexColour,  ///< Premultiplied colour, as the atlases are baked.
    Alpha8,        ///< Coverage only, for glyph atlases; samples as premultiplied white.
};

enum class BlendMode : std::uint8_t {
    Premultiplied,  ///< Source over destination. Additive materials use it too, with a zero alpha.
    Additive,
};

/// A texture of the device; 0 is none.
struct TextureId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(TextureId, TextureId) = default;
};

/// The textures of one draw call; either may be none. Colour textures are those of `PixelFormat::VertexColour`,
/// coverage textures those of `PixelFormat::Alpha8`.
struct DrawTextures {
    TextureId colour;
    TextureId coverage;
    friend bool operator==(const DrawTextures&, const DrawTextures&) = default;
};

/// One corner of a quad. The effect bytes carry the material: white power, greyscale, glow and additive, each
/// 0 to 255; the glow colour is what the glow adds. Keeping materials in the vertices lets sprites of
/// different materials share a draw call. `coverage` is 255 where the quad reads the draw's coverage texture,
/// 0 where it reads its colour texture.
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    std::uint8_t colour[4] = {255, 255, 255, 255};
    std::uint8_t effect[4] = {0, 0, 0, 0};
    std::uint8_t glow[4] = {0, 0, 0, 0};
    std::uint8_t coverage = 0;
    std::uint8_t unused[3] = {0, 0, 0};
};
static_assert(sizeof(Vertex) == 32);

struct DeviceInfo {
    std::string api;       ///< "OpenGL ES 3.0", "recording", ...
    std::string renderer;  ///< The driver's name for the card, "llvmpipe" on software GL.
    int maxTextureSize = 4096;
};

class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    virtual DeviceInfo Info() const = 0;

    /// A texture of `width` x `height` pixels, rows from the top; `pixels` may be null (contents undefined).
    virtual TextureId CreateTexture(int width, int height, PixelFormat format, const std::uint8_t* pixels) = 0;
    /// Replaces a region (x, y from the top-left, as the pixels are given) with tightly packed rows.
    virtual void UpdateTexture(TextureId texture, int x, int y, int width, int height, const std::uint8_t* pixels) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    /// Starts a frame on a window of the given size in pixels and clears all of it to black.
    virtual void BeginFrame(int width, int height) = 0;
    virtual void SetViewport(const ScreenRect& rect) = 0;
    /// Limits drawing and clearing to a rectangle; nullopt draws everywhere.
    virtual void SetScissor(const std::optional<ScreenRect>& rect) = 0;
    /// Clears what the scissor lets through.
    virtual void Clear(float r, float g, float b, float a) = 0;
    /// Maps world positions to clip space: clip = (x * sx + tx, y * sy + ty).
    virtual void SetTransform(float sx, float sy, float tx, float ty) = 0;
    /// Replaces the quad stream that the following draws read from.
    virtual void UploadVertices(std::span<const Vertex> vertices) = 0;
    /// Draws `quadCount` quads from vertex `firstVertex` of the stream, each reading the texture its vertices
    /// name; returns the number of draw calls it took (a very long run may need more than one).
    virtual int DrawQuads(const DrawTextures& textures, BlendMode blend, int firstVertex, int quadCount) = 0;

    /// The window's pixels in the rectangle, rows from the top, RGBA; false with a reason when it cannot.
    virtual bool ReadPixels(const ScreenRect& rect, std::vector<std::uint8_t>& rgba, std::string& error) = 0;
};

}  // namespace engine
