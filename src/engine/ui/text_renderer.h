#pragma once
// Labels' glyphs on the graphics card: the fonts, the glyph atlas and its pages as textures.
//
// Installed once into the world beside the renderer. A label lays its text out through it and draws the
// quads of that layout; the pages that layout added glyphs to are sent to the card right away, only the
// part that changed, before anything is drawn with them.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "engine/text/font_set.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/typesetter.h"

#include "engine/render/sprite.h"

namespace engine {

class TextRenderer : public Subsystem {
public:
    /// Loads the fonts from a folder; Ready() is false (and the reason logged) when they cannot be read.
    TextRenderer(GraphicsDevice& device, const std::filesystem::path& fontFolder);
    ~TextRenderer() override;

    bool Ready() const { return typesetter_ != nullptr; }
    const FontSet* Fonts() const { return fonts_.get(); }
    const TextLayout& Layout(TextBlock& block, std::string_view text, const TextStyle& style, float width,
                             float height);
    /// Screen pixels per canvas unit: the window's width over the canvases' reference width.
    float RasterScale() const { return rasterScale_; }
    void SetRasterScale(float scale) { rasterScale_ = scale; }
    /// The texture of an atlas page, brought up to date.
    const Texture* Page(int page);
    /// The icons that "<sprite=N>" in a label shows, by N, unless the label has icons of its own.
    const std::vector<std::shared_ptr<const Sprite>>& Icons() const { return icons_; }
    void SetIcons(std::vector<std::shared_ptr<const Sprite>> icons) { icons_ = std::move(icons); }

private:
    GraphicsDevice& device_;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<Typesetter> typesetter_;
    std::vector<std::unique_ptr<Texture>> pages_;
    std::vector<std::uint8_t> scratch_;
    float rasterScale_ = 1.0f;
    std::vector<std::shared_ptr<const Sprite>> icons_;
};

}  // namespace engine
