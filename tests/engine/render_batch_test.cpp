// Packing quads into draw calls, and what a frame costs.

#include <gtest/gtest.h>

#include <random>

#include "allocation_count.h"
#include "render_support.h"

using namespace engine;
using render_test::MakeSprite;
using render_test::Scene;
using render_test::StressScene;

// Draws small scenes into a recording device and counts the draw calls, to pin down when quads may
// share one. A call holds one colour texture, one glyph page and one scissor, while material
// effects travel in the vertices. A quad may join an earlier run only if that does not change what
// is drawn over what. Tests build the scene, call Draw() once and then read the statistics or
// recorded calls; the last two tests watch the cost of a full room.
TEST(Batching, ManySpritesOfOneAtlasTakeOneDrawCall) {
    Scene scene;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> x(-3.5f, 3.5f);
    std::uniform_real_distribution<float> y(-6.0f, 6.0f);
    for (int i = 0; i < 500; ++i) {
        auto& sprite = scene.SpriteAt("Coin", {x(random), y(random), 0}, scene.square);
        sprite.SetSortingOrder(i % 3);
    }
    scene.Draw();
    EXPECT_EQ(scene.renderer->Stats().quads, 500);
    EXPECT_EQ(scene.renderer->Stats().drawCalls, 1);
}

TEST(Batching, MaterialsShareADrawCallAndCarryTheirEffectInTheVertices) {
    Scene scene;
    // The null entry stands for a renderer with no material set, which must look like the normal
    // one.
    const std::shared_ptr<const Material> materials[] = {nullptr,
                                                         std::make_shared<const Material>("Add", Shader::Additive),
                                                         std::make_shared<const Material>("White", Shader::White),
                                                         std::make_shared<const Material>("Grey", Shader::Greyscale)};
    for (int i = 0; i < 8; ++i) {
        scene.SpriteAt("Piece", {0, 0, 0}, scene.square).SetMaterial(materials[i % 4]);
    }
    scene.Draw();
    ASSERT_EQ(scene.device.Draws().size(), 1u);
    const auto vertices = scene.Vertices();
    // 8 quads of 4 corners each. Quad n starts at vertex 4n, so the additive quad, number 1, is
    // read at index 4.
    ASSERT_EQ(vertices.size(), 32u);
    // Effects by quad, in drawing order: normal, additive, white, greyscale.
    EXPECT_EQ(vertices[0].effect[0], 0);
    EXPECT_EQ(vertices[4].effect[3], 255);
    EXPECT_EQ(vertices[8].effect[0], 255);
    EXPECT_EQ(vertices[12].effect[1], 255);
}

// Six sprites alternate between two atlases. At spacing 0.5 each overlaps its neighbour, so the
// order must hold and every change of atlas costs a call: 6. At 1.5 there are gaps of half a unit,
// and sprites of one atlas can gather in one call, 2 in all.
TEST(Batching, OtherAtlasesBreakARunOnlyWhereTheyOverlapIt) {
    struct Case {
        const char* name;
        float spacing;  // Between neighbours; a sprite is one unit wide.
        int expected;
    };
    for (const Case& c : {Case{"overlapping", 0.5f, 6}, Case{"apart", 1.5f, 2}}) {
        SCOPED_TRACE(c.name);
        Scene scene;
        auto other = MakeSprite(scene.atlasB, 0, 0, 100, 100, {50, 50});
        for (int i = 0; i < 6; ++i) {
            // Alternating atlases along a row, drawn in row order.
            scene.SpriteAt("Item", {-3.0f + c.spacing * static_cast<float>(i), 0, 0}, i % 2 == 0 ? scene.square : other)
                .SetSortingOrder(i);
        }
        scene.Draw();
        EXPECT_EQ(scene.renderer->Stats().drawCalls, c.expected);
    }
}

namespace {

// A risen gold number: its icon from a colour sheet, then two digits from a glyph page, each half a unit wide.
class Number : public Drawable {
public:
    // Only references are kept, so both textures must outlive the drawable.
    Number(const Texture& icons, const Texture& page) : icons_(icons), page_(page) {}
    void Draw(DrawList& list, const Affine& placement) override {
        // The corners are lower left and upper right, each followed by its texture coordinates.
        // These run from 1 at the bottom to 0 at the top, so the picture stands upright.
        list.AddLocal(icons_, placement, {{-0.5f, -0.25f}, {0.0f, 0.25f}, {0, 1}, {1, 0}}, VertexColour{}, {});
        for (int digit = 0; digit < 2; ++digit) {
            // The digits span 0 to 0.5 and 0.5 to 1, right after the icon's -0.5 to 0, so the
            // three quads touch without overlapping.
            const float x = 0.5f * static_cast<float>(digit);
            list.AddLocal(page_, placement, {{x, -0.25f}, {x + 0.5f, 0.25f}, {0, 1}, {1, 0}}, VertexColour{}, {});
        }
    }

private:
    const Texture& icons_;
    const Texture& page_;
};

}  // namespace

// An icon and its digits use different textures yet fit in one call, as one fills the colour place
// and the other the glyph place. With a single page all twelve numbers fit together. With
// alternating pages each number overlaps the last and needs another page, giving 12 calls.
TEST(Batching, IconsAndLettersOfOverlappingLabelsShareADrawCallInTheirOrder) {
    struct Case {
        const char* name;
        bool secondPage;  // Every other number's digits on another glyph page.
        int expected;
    };
    for (const Case& c : {Case{"one page", false, 1}, Case{"two pages in turn", true, 12}}) {
        SCOPED_TRACE(c.name);
        Scene scene;
        // The one-channel format is what sets a glyph page apart from a colour sheet.
        const Texture page(scene.device, 64, 64, PixelFormat::Alpha8, nullptr);
        const Texture otherPage(scene.device, 64, 64, PixelFormat::Alpha8, nullptr);
        // Twelve numbers rising over the hero a little apart, each over the one before it.
        for (int i = 0; i < 12; ++i) {
            auto& number = scene.Make("Gold", {0.1f * static_cast<float>(i), 0.2f * static_cast<float>(i), 0})
                               .Add<Number>(*scene.atlasA, c.secondPage && i % 2 == 1 ? otherPage : page);
            number.SetSortingOrder(i);
        }
        scene.Draw();
        const auto& draws = scene.device.Draws();
        ASSERT_EQ(static_cast<int>(draws.size()), c.expected);
        EXPECT_EQ(draws[0].textures, (DrawTextures{scene.atlasA->Id(), page.Id()}));
        if (c.secondPage) {
            EXPECT_EQ(draws[1].textures, (DrawTextures{scene.atlasA->Id(), otherPage.Id()}));
            // The corner checks below expect all 36 quads in one call, which holds only for the
            // single page.
            continue;
        }
        // In the order drawn: icon, digit, digit, number after number, each corner saying what it reads.
        ASSERT_EQ(draws[0].vertices.size(), 12u * 3 * 4);
        for (std::size_t quad = 0; quad < 36; ++quad) {
            const Vertex& corner = draws[0].vertices[quad * 4];
            // 0 marks a corner that reads the colour texture, 255 one that reads the glyph page.
            // Every third quad is an icon.
            EXPECT_EQ(corner.coverage, quad % 3 == 0 ? 0 : 255) << quad;
            // Quad 7, for example: 7 / 3 = 2 is the number, placed at x 0.2, and 7 % 3 = 1 is its
            // first digit, which starts at 0, so the left edge is 0.2.
            const float left = 0.1f * static_cast<float>(quad / 3) + (quad % 3 == 0 ? -0.5f : quad % 3 == 1 ? 0 : 0.5f);
            EXPECT_NEAR(corner.x, left, 1e-4f) << quad;
        }
    }
}

TEST(Batching, AGlyphPageJoinsOnlyARunWhoseGlyphPlaceIsFree) {
    // The white pixel under a label and the label's letters are one call; a sprite of another sheet drawn over
    // them takes its own, and letters over that sprite join it.
    Scene scene;
    const Texture page(scene.device, 64, 64, PixelFormat::Alpha8, nullptr);
    class Panel : public Drawable {
    public:
        Panel(const Texture& page, const Texture& sheet) : page_(page), sheet_(sheet) {}
        void Draw(DrawList& list, const Affine& placement) override {
            // Five overlapping quads follow, so their order is fixed. This one and the letters
            // after it open the first call.
            list.AddLocal(list.White(), placement, {{-2, -1}, {2, 1}, {0, 0}, {1, 1}}, VertexColour{}, {});
            list.AddLocal(page_, placement, {{-1, -0.5f}, {1, 0.5f}, {0, 1}, {1, 0}}, VertexColour{}, {});
            // The colour place is taken by the white texture, so the sheet starts a second call,
            // whose glyph place is still free.
            list.AddLocal(sheet_, placement, {{-0.5f, -0.5f}, {0.5f, 0.5f}, {0, 1}, {1, 0}}, VertexColour{}, {});
            list.AddLocal(page_, placement, {{-1, -0.5f}, {1, 0.5f}, {0, 1}, {1, 0}}, VertexColour{}, {});
            // It lies over the sheet, so it cannot go back to the first call, and the second has
            // its colour place filled. That makes a third.
            list.AddLocal(list.White(), placement, {{-2, -1}, {2, 1}, {0, 0}, {1, 1}}, VertexColour{}, {});
        }

    private:
        const Texture& page_;
        const Texture& sheet_;
    };
    scene.Make("Panel").Add<Panel>(page, *scene.atlasB);
    scene.Draw();
    const auto& draws = scene.device.Draws();
    ASSERT_EQ(draws.size(), 3u);
    // The id of the white texture is taken from the first call; the last check then shows that the
    // third uses the same one.
    const TextureId white = scene.device.Draws()[0].textures.colour;
    EXPECT_EQ(draws[0].textures, (DrawTextures{white, page.Id()}));
    EXPECT_EQ(draws[0].quadCount, 2);
    EXPECT_EQ(draws[1].textures, (DrawTextures{scene.atlasB->Id(), page.Id()}));
    EXPECT_EQ(draws[1].quadCount, 2);
    EXPECT_EQ(draws[2].textures, (DrawTextures{white, {}}));
}

// A clip set in the middle of drawing must split the run, since a scissor holds for a whole call.
TEST(Batching, AClipRectangleStartsItsOwnDrawCallWithItsScissor) {
    Scene scene;
    class Clipped : public Drawable {
    public:
        explicit Clipped(const Texture& texture) : texture_(texture) {}
        void Draw(DrawList& list, const Affine& placement) override {
            // Has to come before the quads it cuts. The quad below is 4 units wide, twice the
            // clip.
            list.ClipToWorld({-1, -1}, {1, 1});
            list.AddLocal(texture_, placement, {{-2, -2}, {2, 2}, {0, 1}, {1, 0}}, VertexColour{}, VertexEffect{});
            // Lifts the clip, so that whatever is drawn next is not cut by it.
            list.SetClip(std::nullopt);
        }

    private:
        const Texture& texture_;
    };
    scene.SpriteAt("Below", {0, 0, 0}, scene.square);
    scene.Make("List").Add<Clipped>(*scene.atlasA).SetSortingOrder(1);
    scene.Draw();
    const auto& draws = scene.device.Draws();
    ASSERT_EQ(draws.size(), 2u);
    ASSERT_TRUE(draws[1].scissor.has_value());
    // Two world units of a 13-unit-high view on a 1280-pixel-high window, centred.
    const float unit = 1280.0f / 13.0f;
    EXPECT_NEAR(draws[1].scissor->width, 2 * unit, 1.0f);
    EXPECT_NEAR(draws[1].scissor->y, 640 - unit, 1.0f);
    // A call without a clip still carries a scissor, the whole window.
    EXPECT_EQ(draws[0].scissor, (std::optional<ScreenRect>{ScreenRect{0, 0, 720, 1280}}));
}

TEST(Batching, OffScreenQuadsAreCulled) {
    Scene scene;
    scene.SpriteAt("Seen", {0, 0, 0}, scene.square);
    // The view reaches only about 3.7 units to each side, so x = 40 is far outside. Culled quads
    // are counted apart from drawn ones.
    scene.SpriteAt("Far away", {40, 0, 0}, scene.square);
    scene.Draw();
    EXPECT_EQ(scene.renderer->Stats().quads, 1);
    EXPECT_EQ(scene.renderer->Stats().culledQuads, 1);
}

TEST(FrameCost, ABusyRoomStaysWithinThirtyDrawCalls) {
    Scene scene;
    StressScene stress(scene);
    scene.Draw();
    const FrameStats& stats = scene.renderer->Stats();
    RecordProperty("drawCalls", stats.drawCalls);
    RecordProperty("quads", stats.quads);
    std::printf("busy room: %d drawables, %d quads, %d draw calls\n", stats.drawables, stats.quads, stats.drawCalls);
    // Guards the limit below: a scene that drew little would meet it without proving anything.
    EXPECT_GT(stats.quads, 900);
    EXPECT_LE(stats.drawCalls, 30);
}

// Compares the allocation counter before and after one Draw(), once the scene has settled.
TEST(FrameCost, ASteadyFrameAllocatesNothing) {
    if (!fury_test::kCountsAllocations) {
        GTEST_SKIP() << "allocations are not counted under the sanitizers";
    }
    Scene scene;
    // Keeping a copy of the vertices would make the recording device allocate and spoil the count.
    scene.device.SetKeepVertices(false);
    StressScene stress(scene);
    // The first frames may still grow the renderer's own lists, while the cameras settle.
    for (int i = 0; i < 3; ++i) {
        scene.world.Tick(1.0 / 60);
        scene.Draw();
    }
    // The tick runs before the counter is read, so only drawing is measured and a tick may
    // allocate.
    scene.world.Tick(1.0 / 60);
    const long before = fury_test::Allocations();
    scene.Draw();
    EXPECT_EQ(fury_test::Allocations() - before, 0);
}
