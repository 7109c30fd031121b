// Draws a paragraph from the atlas quads on the CPU and saves it as a picture to look at; also checks that
// what is drawn is really there: the outline in ink, the fills in their colours.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "text_fixture.h"

using namespace engine;
using engine::testing::TextTest;

namespace {

// An RGB picture, composited the way the renderer blends: straight alpha over what is there.
struct Picture {
    int width, height;
    std::vector<unsigned char> rgb;

    Picture(int w, int h, Rgba8 background) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3) {
        for (std::size_t i = 0; i < rgb.size(); i += 3) {
            rgb[i] = background.r, rgb[i + 1] = background.g, rgb[i + 2] = background.b;
        }
    }
    void Blend(int x, int y, Rgba8 color, float coverage) {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return;
        }
        const float a = coverage * color.a / 255.0f;
        unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        const unsigned char c[3] = {color.r, color.g, color.b};
        for (int k = 0; k < 3; ++k) {
            p[k] = static_cast<unsigned char>(std::lround(c[k] * a + p[k] * (1 - a)));
        }
    }
    Rgba8 At(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2], 255};
    }
};

// Copies each quad's atlas texels one to one: the typesetter puts glyphs on whole pixels.
void Draw(Picture& picture, const GlyphAtlas& atlas, const TextLayout& layout, int left, int top) {
    const int page = atlas.PageSize();
    for (const TextQuad& quad : layout.quads) {
        const int x0 = left + static_cast<int>(std::lround(quad.x0));
        const int y0 = top + static_cast<int>(std::lround(quad.y0));
        const int u0 = static_cast<int>(std::lround(quad.u0 * page));
        const int v0 = static_cast<int>(std::lround(quad.v0 * page));
        const int w = static_cast<int>(std::lround((quad.u1 - quad.u0) * page));
        const int h = static_cast<int>(std::lround((quad.v1 - quad.v0) * page));
        const std::uint8_t* pixels = atlas.Pixels(quad.page);
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                const float coverage = pixels[(v0 + j) * page + u0 + i] / 255.0f;
                if (coverage > 0) {
                    picture.Blend(x0 + i, y0 + j, quad.color, coverage);
                }
            }
        }
    }
    // Icons are the sprite renderer's; a gold coin marks each slot here.
    for (const SpriteSlot& slot : layout.sprites) {
        const float cx = left + (slot.x0 + slot.x1) / 2, cy = top + (slot.y0 + slot.y1) / 2;
        const float r = (slot.x1 - slot.x0) * 0.4f;
        for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y) {
            for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                picture.Blend(x, y, d < r - 2 ? Rgba8{0xff, 0xc8, 0x3a, 255} : kInk, std::clamp(r - d, 0.0f, 1.0f));
            }
        }
    }
}

using TextPicture = TextTest;

TEST_F(TextPicture, AParagraphInThreeLanguagesDrawsFromTheAtlas) {
    const Rgba8 panel{0x4a, 0x3f, 0x6e, 255};
    Picture picture(720, 660, panel);
    TextStyle title;
    title.size = 48;
    title.horizontal = HorizontalAlign::Center;
    const TextLayout heading = typesetter->LayoutOnce("<#ffd23f>Ch01</color> Whispering Wood", title, 680, 0);
    Draw(picture, *atlas, heading, 20, 16);

    TextStyle body;
    body.size = 30;
    body.horizontal = HorizontalAlign::Center;
    const char* paragraph =
        "속삭이는 숲에 오신 것을 환영합니다. <#9be564>공격력 +15</color><br>"
        "Welcome to the <#62b8ff>Whispering Wood</color>, traveller!<br>"
        "<font=NotoSansThai_Condensed-Bold SDF>ยินดีต้อนรับสู่ป่ากระซิบ ราคา <sprite=1> 300 บาท<br>"
        "<#ff524a>▲ 120</color>  <#62b8ff>▼ 80</color>  <#67FF84>( ↑ 12 )</color>";
    const TextLayout block = typesetter->LayoutOnce(paragraph, body, 680, 0);
    Draw(picture, *atlas, block, 20, 100);
    EXPECT_EQ(block.missingGlyphs, 0u);

    // Thai wrapped at word breaks in a narrow box, and a long line shrunk to fit one.
    TextStyle thai = body;
    thai.horizontal = HorizontalAlign::Left;
    thai.size = 28;
    const TextLayout wrapped = typesetter->LayoutOnce("อัปเกรดอาวุธของคุณเพื่อเพิ่มพลังโจมตี", thai, 300, 0);
    Draw(picture, *atlas, wrapped, 20, 380);
    TextStyle shrink = body;
    shrink.shrinkToFit = true;
    shrink.wrap = false;
    shrink.size = 40;
    shrink.minSize = 22;
    const TextLayout fitted = typesetter->LayoutOnce("무기를 강화하여 공격력을 높이세요", shrink, 340, 60);
    Draw(picture, *atlas, fitted, 360, 390);
    EXPECT_LT(fitted.size, 40.0f);

    const std::filesystem::path file = std::filesystem::path(FURY_TEST_OUTPUT_DIR) / "text_paragraph.png";
    ASSERT_TRUE(
        stbi_write_png(file.string().c_str(), picture.width, picture.height, 3, picture.rgb.data(), picture.width * 3));

    // Something was drawn in ink, in white and in each tag's colour.
    auto count = [&](Rgba8 color) {
        int n = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const Rgba8 p = picture.At(x, y);
                n += std::abs(p.r - color.r) + std::abs(p.g - color.g) + std::abs(p.b - color.b) < 12;
            }
        }
        return n;
    };
    EXPECT_GT(count(kInk), 5000);
    EXPECT_GT(count({255, 255, 255, 255}), 5000);
    for (Rgba8 tag : {Rgba8{0xff, 0xd2, 0x3f, 255}, Rgba8{0x9b, 0xe5, 0x64, 255}, Rgba8{0xff, 0x52, 0x4a, 255}}) {
        EXPECT_GT(count(tag), 200);
    }
}

}  // namespace
