#pragma once
// The graphics device over OpenGL ES 3.0 (or 2.0 where that is all there is): one sprite shader that knows
// every material, built once for draw calls of one texture and once for those that read a colour texture and
// a glyph page together, one streamed vertex buffer, and a fixed index buffer of quads.
//
// Made by the window on its context; it must be used only while that context is current.

#include <memory>
#include <unordered_map>

#include "engine/render/graphics_device.h"

namespace engine {

class GlDevice : public GraphicsDevice {
public:
    /// Compiles the shader and makes the buffers; nullptr with a reason when the context cannot.
    static std::unique_ptr<GlDevice> Create(int glesVersion, std::string& error);
    ~GlDevice() override;

    DeviceInfo Info() const override { return info_; }
    TextureId CreateTexture(int width, int height, PixelFormat format, const std::uint8_t* pixels) override;
    void UpdateTexture(TextureId texture, int x, int y, int width, int height, const std::uint8_t* pixels) override;
    void DestroyTexture(TextureId texture) override;
    void BeginFrame(int width, int height) override;
    void SetViewport(const ScreenRect& rect) override;
    void SetScissor(const std::optional<ScreenRect>& rect) override;
    void Clear(float r, float g, float b, float a) override;
    void SetTransform(float sx, float sy, float tx, float ty) override;
    void UploadVertices(std::span<const Vertex> vertices) override;
    int DrawQuads(const DrawTextures& textures, BlendMode blend, int firstVertex, int quadCount) override;
    bool ReadPixels(const ScreenRect& rect, std::vector<std::uint8_t>& rgba, std::string& error) override;

private:
    struct Program {
        std::uint32_t name = 0;
        int transform = -1;
        bool transformSet = false;
    };

    GlDevice() = default;
    bool Build(int glesVersion, std::string& error);
    bool BuildProgram(Program& program, std::uint32_t vertex, const char* variant, std::string& error);
    /// Program 0 reads one texture, 1 a colour texture and a glyph page.
    void UseProgram(int which);
    void Bind(int unit, std::uint32_t texture);
    void PointAttributes(int firstVertex);

    DeviceInfo info_;
    int glesVersion_ = 3;
    Program programs_[2];
    int current_ = -1;
    float transform_[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    std::uint32_t vertexBuffer_ = 0;
    std::uint32_t indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::uint32_t bound_[2] = {0, 0};
    int activeUnit_ = 0;
    int blend_ = -1;
    int pointedAt_ = -1;
    // Formats of the textures, for 2.0 contexts, which take glyph atlases as RGBA.
    std::unordered_map<std::uint32_t, PixelFormat> formats_;
    std::vector<std::uint8_t> expanded_;
};

}  // namespace engine
