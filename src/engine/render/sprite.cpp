/*
 * Divides the pixel rectangle by the texture's size: x 32 and width 64 in a 128-pixel-wide texture
 * give u 0.25 to 0.75.
 */
#include "engine/render/sprite.h"

namespace engine {

glm::vec4 Sprite::UvRect() const {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const float tw = static_cast<float>(texture->Width());
    const float th = static_cast<float>(texture->Height());
    return {static_cast<float>(x) / tw, static_cast<float>(y) / th, static_cast<float>(x + width) / tw,
            static_cast<float>(y + height) / th};
}

}  // namespace engine
