#pragma once
// A graphics device with no graphics card: it keeps what it is given and draws nothing. Headless runs use it
// where no GL context can be had, and tests read back what a frame asked for: its draw calls, vertices and
// states.

#include <glm/vec2.hpp>
#include <map>

#include "engine/render/graphics_device.h"

namespace engine {

class RecordingDevice : public GraphicsDevice {
public:
    struct Draw {
        DrawTextures textures;
        BlendMode blend;
        std::optional<ScreenRect> scissor;
        ScreenRect viewport;
        float transform[4];
        int firstVertex;
        int quadCount;
        /// The vertices of this draw, copied from the stream.
        std::vector<Vertex> vertices;
    };
    struct TextureRecord {
        int width = 0;
        int height = 0;
        PixelFormat format = PixelFormat::VertexColour;
        int updates = 0;
    };

    DeviceInfo Info() const override;
    TextureId CreateTexture(int width, int height, PixelFormat format, const std::uint8_t* pixels) override;
    void UpdateTexture(TextureId texture, int x, int y, int width, int height, const std::uint8_t* pixels) override;
    void DestroyTexture(TextureId texture) override;
    void BeginFrame(int width, int height) override;
    void SetViewport(const ScreenRect& rect) override { viewport_ = rect; }
    void SetScissor(const std::optional<ScreenRect>& rect) override { scissor_ = rect; }
    void Clear(float r, float g, float b, float a) override;
    void SetTransform(float sx, float sy, float tx, float ty) override;
    void UploadVertices(std::span<const Vertex> vertices) override;
    int DrawQuads(const DrawTextures& textures, BlendMode blend, int firstVertex, int quadCount) override;
    bool ReadPixels(const ScreenRect& rect, std::vector<std::uint8_t>& rgba, std::string& error) override;

    /// Keeps each draw's vertices too (off by default: a benchmark needs no copies).
    void SetKeepVertices(bool keep) { keepVertices_ = keep; }
    /// What the last frame asked for.
    const std::vector<Draw>& Draws() const { return draws_; }
    int Clears() const { return clears_; }
    const std::map<std::uint32_t, TextureRecord>& Textures() const { return textures_; }
    glm::ivec2 FrameSize() const { return frame_; }

private:
    std::map<std::uint32_t, TextureRecord> textures_;
    std::uint32_t nextTexture_ = 1;
    std::vector<Draw> draws_;
    std::vector<Vertex> stream_;
    ScreenRect viewport_;
    std::optional<ScreenRect> scissor_;
    float transform_[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    int clears_ = 0;
    bool keepVertices_ = false;
    glm::ivec2 frame_{0};
};

}  // namespace engine
