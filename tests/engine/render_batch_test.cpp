// Packing quads into draw calls, and what a frame costs.

#include <gtest/gtest.h>

#include <random>

#include "allocation_count.h"
#include "render_support.h"

using namespace engine;
using render_test::MakeSprite;
using render_test::Scene;
using render_test::StressScene;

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
    ASSERT_EQ(vertices.size(), 32u);
    // Effects by quad, in drawing order: normal, additive, white, greyscale.
    EXPECT_EQ(vertices[0].effect[0], 0);
    EXPECT_EQ(vertices[4].effect[3], 255);
    EXPECT_EQ(vertices[8].effect[0], 255);
    EXPECT_EQ(vertices[12].effect[1], 255);
}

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

TEST(Batching, AClipRectangleStartsItsOwnDrawCallWithItsScissor) {
    Scene scene;
    class Clipped : public Drawable {
    public:
        explicit Clipped(const Texture& texture) : texture_(texture) {}
        void Draw(DrawList& list, const Affine& placement) override {
            list.ClipToWorld({-1, -1}, {1, 1});
            list.AddLocal(texture_, placement, {{-2, -2}, {2, 2}, {0, 1}, {1, 0}}, VertexColour{}, VertexEffect{});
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
    EXPECT_EQ(draws[0].scissor, (std::optional<ScreenRect>{ScreenRect{0, 0, 720, 1280}}));
}

TEST(Batching, OffScreenQuadsAreCulled) {
    Scene scene;
    scene.SpriteAt("Seen", {0, 0, 0}, scene.square);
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
    EXPECT_GT(stats.quads, 900);
    EXPECT_LE(stats.drawCalls, 30);
}

TEST(FrameCost, ASteadyFrameAllocatesNothing) {
    if (!fury_test::kCountsAllocations) {
        GTEST_SKIP() << "allocations are not counted under the sanitizers";
    }
    Scene scene;
    scene.device.SetKeepVertices(false);
    StressScene stress(scene);
    // The first frames may still grow the renderer's own lists, while the cameras settle.
    for (int i = 0; i < 3; ++i) {
        scene.world.Tick(1.0 / 60);
        scene.Draw();
    }
    scene.world.Tick(1.0 / 60);
    const long before = fury_test::Allocations();
    scene.Draw();
    EXPECT_EQ(fury_test::Allocations() - before, 0);
}
