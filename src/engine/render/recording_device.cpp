/*
 * Stands in for a graphics card by storing state and copying it into a record at each draw call.
 * BeginFrame empties the draws, so they describe the latest frame, while textures and their update
 * counts last until they are destroyed.
 */
#include "engine/render/recording_device.h"

namespace engine {

DeviceInfo RecordingDevice::Info() const {
    return {"recording", "none", 4096};
}

// Ids count up from 1 and are not handed out again after a texture is destroyed. The pixels are
// not kept.
TextureId RecordingDevice::CreateTexture(int width, int height, PixelFormat format, const std::uint8_t*) {
    const std::uint32_t id = nextTexture_++;
    textures_[id] = {width, height, format, 0};
    return TextureId{id};
}

// An unknown or destroyed id is ignored.
void RecordingDevice::UpdateTexture(TextureId texture, int, int, int, int, const std::uint8_t*) {
    if (auto it = textures_.find(texture.value); it != textures_.end()) {
        it->second.updates++;
    }
}

void RecordingDevice::DestroyTexture(TextureId texture) {
    textures_.erase(texture.value);
}

void RecordingDevice::BeginFrame(int width, int height) {
    frame_ = {width, height};
    viewport_ = {0, 0, width, height};
    scissor_.reset();
    draws_.clear();
    // Starting a frame counts as one clear, so a frame with two calls to Clear reports 3.
    clears_ = 1;
}

void RecordingDevice::Clear(float, float, float, float) {
    clears_++;
}

void RecordingDevice::SetTransform(float sx, float sy, float tx, float ty) {
    transform_[0] = sx;
    transform_[1] = sy;
    transform_[2] = tx;
    transform_[3] = ty;
}

void RecordingDevice::UploadVertices(std::span<const Vertex> vertices) {
    if (keepVertices_) {
        stream_.assign(vertices.begin(), vertices.end());
    }
}

int RecordingDevice::DrawQuads(const DrawTextures& textures, BlendMode blend, int firstVertex, int quadCount) {
    Draw& draw = draws_.emplace_back();
    draw.textures = textures;
    draw.blend = blend;
    draw.scissor = scissor_;
    draw.viewport = viewport_;
    std::copy(std::begin(transform_), std::end(transform_), draw.transform);
    draw.firstVertex = firstVertex;
    draw.quadCount = quadCount;
    if (keepVertices_) {
        // Four vertices make a quad: first vertex 8 with two quads copies 8 to 15. The range must
        // lie inside the stream, so keeping has to be switched on before the upload.
        draw.vertices.assign(stream_.begin() + firstVertex, stream_.begin() + firstVertex + quadCount * 4);
    }
    // Counts as one draw call in the renderer's statistics.
    return 1;
}

bool RecordingDevice::ReadPixels(const ScreenRect&, std::vector<std::uint8_t>&, std::string& error) {
    error = "a recording device has no pixels to read";
    return false;
}

}  // namespace engine
