#include "engine/render/texture.h"

#include "engine/log.h"

namespace engine {

Texture::Texture(GraphicsDevice& device, int width, int height, PixelFormat format, const std::uint8_t* pixels)
    : device_(&device),
      id_(device.CreateTexture(width, height, format, pixels)),
      width_(width),
      height_(height),
      format_(format) {}

Texture::~Texture() {
    if (id_) {
        device_->DestroyTexture(id_);
    }
}

bool Texture::Update(int x, int y, int width, int height, const std::uint8_t* pixels) {
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > width_ || y + height > height_) {
        log::Error("texture update {}x{} at ({}, {}) falls outside the {}x{} texture", width, height, x, y, width_,
                   height_);
        return false;
    }
    device_->UpdateTexture(id_, x, y, width, height, pixels);
    return true;
}

}  // namespace engine
