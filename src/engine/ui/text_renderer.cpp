/*
 * Loads the fonts, lays text out and mirrors the glyph atlas into textures, one a page, made when
 * first asked for. Layout comes first, as it may add glyphs; Page then sends what changed. Layout
 * needs Ready() to be true, since there is no typesetter otherwise.
 */
#include "engine/ui/text_renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/log.h"

namespace engine {

TextRenderer::TextRenderer(GraphicsDevice& device, const std::filesystem::path& fontFolder) : device_(device) {
    std::string error;
    fonts_ = FontSet::Load(fontFolder, &error);
    if (!fonts_) {
        log::Error("labels cannot be drawn: {}", error);
        return;
    }
    // Built in this order because the typesetter takes the atlas. After a failed load both stay
    // null and Page returns null.
    atlas_ = std::make_unique<GlyphAtlas>(*fonts_);
    typesetter_ = std::make_unique<Typesetter>(*fonts_, *atlas_);
}

TextRenderer::~TextRenderer() = default;

const TextLayout& TextRenderer::Layout(TextBlock& block, std::string_view text, const TextStyle& style, float width,
                                       float height) {
    return typesetter_->Layout(block, text, style, width, height);
}

const Texture* TextRenderer::Page(int page) {
    if (atlas_ == nullptr || page < 0 || page >= atlas_->PageCount()) {
        return nullptr;
    }
    const int size = atlas_->PageSize();
    while (static_cast<int>(pages_.size()) <= page) {
        // Asking for page 2 first leaves empty slots for 0 and 1, filled when they are asked for.
        pages_.push_back(nullptr);
    }
    auto& texture = pages_[static_cast<std::size_t>(page)];
    if (texture == nullptr) {
        // The new texture takes the whole page, so the pending rectangle is dropped and not sent
        // again next time.
        atlas_->TakeDirty(page);
        texture = std::make_unique<Texture>(device_, size, size, PixelFormat::Alpha8, atlas_->Pixels(page));
        return texture.get();
    }
    const PixelRect dirty = atlas_->TakeDirty(page);
    if (!dirty.Empty()) {
        // The card wants the changed rectangle's rows packed together.
        scratch_.resize(static_cast<std::size_t>(dirty.width) * static_cast<std::size_t>(dirty.height));
        const std::uint8_t* pixels = atlas_->Pixels(page);
        for (int row = 0; row < dirty.height; ++row) {
            // One byte a pixel: on a page 1024 wide, a rectangle at x 10, y 5 has its first row at
            // 5 * 1024 + 10 = 5130.
            std::memcpy(scratch_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(dirty.width),
                        pixels + static_cast<std::size_t>(dirty.y + row) * static_cast<std::size_t>(size) +
                            static_cast<std::size_t>(dirty.x),
                        static_cast<std::size_t>(dirty.width));
        }
        texture->Update(dirty.x, dirty.y, dirty.width, dirty.height, scratch_.data());
    }
    return texture.get();
}

}  // namespace engine
