// Where quads land: simple, sliced and tiled sprites, negative sizes, mirroring, draw offsets, lines and
// tile layers.

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/line_renderer.h"
#include "engine/render/sprite_geometry.h"
#include "engine/render/tilemap_renderer.h"
#include "render_support.h"

using namespace engine;
using render_test::MakeSprite;
using render_test::Scene;

namespace {

struct Bounds {
    glm::vec2 lo{1e9f};
    glm::vec2 hi{-1e9f};
};

Bounds BoundsOf(const std::vector<Vertex>& vertices) {
    Bounds b;
    for (const Vertex& v : vertices) {
        b.lo = glm::min(b.lo, glm::vec2(v.x, v.y));
        b.hi = glm::max(b.hi, glm::vec2(v.x, v.y));
    }
    return b;
}

// The vertex nearest a position.
const Vertex& Near(const std::vector<Vertex>& vertices, glm::vec2 at) {
    return *std::min_element(vertices.begin(), vertices.end(), [at](const Vertex& a, const Vertex& b) {
        const glm::vec2 da = glm::vec2(a.x, a.y) - at;
        const glm::vec2 db = glm::vec2(b.x, b.y) - at;
        return glm::dot(da, da) < glm::dot(db, db);
    });
}

// A 40 x 40 pixel panel at (100, 100) of a 200 x 200 texture, 10 pixel borders, 10 pixels a unit.
class Panel : public ::testing::Test {
protected:
    RecordingDevice device;
    std::shared_ptr<const Texture> texture =
        std::make_shared<const Texture>(device, 200, 200, PixelFormat::VertexColour, nullptr);
    std::shared_ptr<const Sprite> panel = MakeSprite(texture, 100, 100, 40, 40, {20, 20}, 10.0f, {10, 10, 10, 10});
    std::vector<LocalQuad> quads;
};

}  // namespace

TEST(SpriteGeometry, SimpleSpriteSitsOnItsPivotAtItsOwnSize) {
    RecordingDevice device;
    auto texture = std::make_shared<const Texture>(device, 256, 128, PixelFormat::VertexColour, nullptr);
    // 64 x 32 pixels at (16, 8); pivot at the bottom centre; 32 pixels a unit.
    auto sprite = MakeSprite(texture, 16, 8, 64, 32, {32, 32}, 32.0f);
    std::vector<LocalQuad> quads;
    BuildSpriteQuads(*sprite, DrawMode::Simple, {5, 5}, quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].lo, glm::vec2(-1.0f, 0.0f));
    EXPECT_EQ(quads[0].hi, glm::vec2(1.0f, 1.0f));
    // The bottom-left corner shows the sprite's bottom-left pixel: v grows down the atlas.
    EXPECT_EQ(quads[0].uvLo, glm::vec2(16.0f / 256, 40.0f / 128));
    EXPECT_EQ(quads[0].uvHi, glm::vec2(80.0f / 256, 8.0f / 128));
}

TEST_F(Panel, SlicedKeepsItsCornersAndStretchesTheRest) {
    BuildSpriteQuads(*panel, DrawMode::Sliced, {10, 6}, quads);
    ASSERT_EQ(quads.size(), 9u);
    // Bottom-left corner: one unit square at the lower-left of a 10 x 6 rectangle centred on the pivot.
    EXPECT_EQ(quads[0].lo, glm::vec2(-5, -3));
    EXPECT_EQ(quads[0].hi, glm::vec2(-4, -2));
    EXPECT_EQ(quads[0].uvLo, glm::vec2(0.5f, 0.7f));
    EXPECT_EQ(quads[0].uvHi, glm::vec2(0.55f, 0.65f));
    // The centre spans the rest and the middle of the picture.
    EXPECT_EQ(quads[4].lo, glm::vec2(-4, -2));
    EXPECT_EQ(quads[4].hi, glm::vec2(4, 2));
    EXPECT_EQ(quads[4].uvLo, glm::vec2(0.55f, 0.65f));
    EXPECT_EQ(quads[4].uvHi, glm::vec2(0.65f, 0.55f));
}

TEST_F(Panel, SlicedNarrowerThanItsBordersShrinksThemInProportion) {
    BuildSpriteQuads(*panel, DrawMode::Sliced, {1, 4}, quads);
    // Across, the two one-unit borders share one unit; no middle column is left.
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_FLOAT_EQ(quads[0].hi.x - quads[0].lo.x, 0.5f);
    EXPECT_FLOAT_EQ(quads[1].hi.x - quads[1].lo.x, 0.5f);
}

TEST_F(Panel, TiledRepeatsTheMiddleAtItsOwnSizeAndCutsTheLastShort) {
    // The middle is 2 units square; 7 units across leave 5 for it: two whole repeats and a half.
    BuildSpriteQuads(*panel, DrawMode::Tiled, {7, 4}, quads);
    std::vector<LocalQuad> middle;
    for (const LocalQuad& q : quads) {
        if (q.lo.y == -1.0f && q.hi.y == 1.0f && q.lo.x >= -2.5f && q.hi.x <= 2.5f) {
            middle.push_back(q);
        }
    }
    ASSERT_EQ(middle.size(), 3u);
    EXPECT_FLOAT_EQ(middle[2].lo.x, 1.5f);
    EXPECT_FLOAT_EQ(middle[2].hi.x, 2.5f);
    // The cut repeat shows the first half of the middle of the picture.
    EXPECT_FLOAT_EQ(middle[2].uvLo.x, 0.55f);
    EXPECT_FLOAT_EQ(middle[2].uvHi.x, 0.6f);
    // Corners 4, top and bottom edges 3 each, sides 1 each, middle 3.
    EXPECT_EQ(quads.size(), 4u + 3 + 3 + 1 + 1 + 3);
}

TEST_F(Panel, TiledWithAnAbsurdSizeStretchesInsteadOfFloodingTheFrame) {
    BuildSpriteQuads(*panel, DrawMode::Tiled, {1e7f, 4}, quads);
    EXPECT_LE(quads.size(), 9u);
}

TEST(SpriteDrawing, ANegativeWidthOrAFlipMirrorsAboutThePivot) {
    Scene scene;
    // A sprite whose pivot is at its left edge: mirroring sends it to the left of its object.
    auto sprite = MakeSprite(scene.atlasA, 0, 0, 100, 100, {0, 50});
    struct Case {
        const char* name;
        DrawMode mode;
        glm::vec2 size;
        bool flipX;
        float lo, hi;
        float uAtLeft;  // The texture u shown at the left edge.
    };
    const Case cases[] = {
        {"simple", DrawMode::Simple, {1, 1}, false, 0.0f, 1.0f, 0.0f},
        {"flipped", DrawMode::Simple, {1, 1}, true, -1.0f, 0.0f, 100.0f / 256},
        {"sliced, negative width", DrawMode::Sliced, {-3, 1}, false, -3.0f, 0.0f, 100.0f / 256},
        {"sliced, negative and flipped", DrawMode::Sliced, {-3, 1}, true, 0.0f, 3.0f, 0.0f},
    };
    auto& renderer = scene.SpriteAt("Bar", {0, 0, 0}, sprite);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.SetMode(c.mode);
        renderer.SetSize(c.size);
        renderer.SetFlipX(c.flipX);
        scene.Draw();
        const auto vertices = scene.Vertices();
        const Bounds b = BoundsOf(vertices);
        EXPECT_NEAR(b.lo.x, c.lo, 1e-5f);
        EXPECT_NEAR(b.hi.x, c.hi, 1e-5f);
        EXPECT_NEAR(Near(vertices, {c.lo, -0.5f}).u, c.uAtLeft, 1e-5f);
    }
}

TEST(SpriteDrawing, AMirroredParentMirrorsTheSpriteAndItsPlace) {
    Scene scene;
    auto sprite = MakeSprite(scene.atlasA, 0, 0, 100, 100, {0, 50});
    Object& wolf = scene.Make("Wolf", {2, 0, 0});
    auto& weapon = scene.SpriteAt("Weapon", {0, 0, 0}, sprite, &wolf);
    weapon.GetObject().SetLocalPosition({1, 0, 0});
    wolf.SetLocalScale({-1, 1, 1});
    scene.Draw();
    const auto vertices = scene.Vertices();
    const Bounds b = BoundsOf(vertices);
    // Local x 1 .. 2 under the mirror at x = 2 shows at 0 .. 1, the picture's left edge now on the right.
    EXPECT_NEAR(b.lo.x, 0.0f, 1e-5f);
    EXPECT_NEAR(b.hi.x, 1.0f, 1e-5f);
    EXPECT_NEAR(Near(vertices, {1.0f, -0.5f}).u, 0.0f, 1e-5f);
}

TEST(SpriteDrawing, DrawOffsetsAddUpDownTheHierarchy) {
    Scene scene;
    Object& body = scene.Make("Body", {1, 1, 0});
    scene.SpriteAt("Head", {1, 2, 0}, scene.square, &body);
    body.SetDrawOffset({0.25f, 0, 0});
    body.Child(0)->SetDrawOffset({0, -0.5f, 0});
    scene.Draw();
    const Bounds b = BoundsOf(scene.Vertices());
    EXPECT_FLOAT_EQ((b.lo.x + b.hi.x) / 2, 1.25f);
    EXPECT_FLOAT_EQ((b.lo.y + b.hi.y) / 2, 1.5f);
    // Only the drawing moves.
    EXPECT_EQ(body.Child(0)->Position(), glm::vec3(1, 2, 0));
}

TEST(SpriteDrawing, TintAndMaterialReachTheVertices) {
    Scene scene;
    auto& renderer = scene.SpriteAt("Wolf", {0, 0, 0}, scene.square);
    renderer.SetColor({1, 0.5f, 0, 0.5f});
    renderer.SetFloat("_WhitePower", 1.0f);
    scene.Draw();
    const Vertex v = scene.Vertices().at(0);
    EXPECT_EQ(v.colour[0], 128);  // Premultiplied.
    EXPECT_EQ(v.colour[1], 64);
    EXPECT_EQ(v.colour[2], 0);
    EXPECT_EQ(v.colour[3], 128);
    EXPECT_EQ(v.effect[0], 255);
    EXPECT_FALSE(renderer.SetFloat("_Unknown", 1.0f));
    EXPECT_FLOAT_EQ(renderer.GetFloat("_WhitePower"), 1.0f);
    EXPECT_FLOAT_EQ(renderer.GetFloat("_Timer"), 0.0f);
    // Fully transparent draws nothing at all.
    renderer.SetColor({1, 1, 1, 0});
    scene.Draw();
    EXPECT_EQ(scene.renderer->Stats().quads, 0);
}

TEST(LineDrawing, KeepsItsWidthRoundACornerAndBlendsItsColours) {
    Scene scene;
    auto& line = scene.Make("Aim").Add<LineRenderer>();
    line.SetPoints({{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}});  // A repeated point is dropped.
    line.SetWidth(0.5f);
    line.SetStartColor({1, 0, 0, 1});
    line.SetEndColor({0, 0, 1, 1});
    scene.Draw();
    const auto vertices = scene.Vertices();
    ASSERT_EQ(vertices.size(), 8u);
    // Along the first leg the edges are a quarter unit either side.
    EXPECT_FLOAT_EQ(vertices[0].y, -0.25f);
    EXPECT_FLOAT_EQ(vertices[3].y, 0.25f);
    // The mitred corner: the outer edge meets at (2.25, -0.25).
    EXPECT_NEAR(vertices[1].x, 2.25f, 1e-5f);
    EXPECT_NEAR(vertices[1].y, -0.25f, 1e-5f);
    // Red at the start, half way at the corner, blue at the end.
    EXPECT_EQ(vertices[0].colour[0], 255);
    EXPECT_EQ(vertices[1].colour[0], 128);
    EXPECT_EQ(vertices[6].colour[2], 255);
    EXPECT_EQ(vertices[6].colour[0], 0);
}

TEST(LineDrawing, FollowsItsObjectOnlyInLocalSpace) {
    Scene scene;
    Object& holder = scene.Make("Holder", {3, 0, 0});
    auto& line = holder.Add<LineRenderer>();
    line.SetPoints({{0, 0, 0}, {1, 0, 0}});
    scene.Draw();
    EXPECT_FLOAT_EQ(BoundsOf(scene.Vertices()).lo.x, 0.0f);
    line.SetWorldSpace(false);
    scene.Draw();
    EXPECT_FLOAT_EQ(BoundsOf(scene.Vertices()).lo.x, 3.0f);
}

TEST(TileDrawing, CellsShowTheirTilesSpriteAtTheirCentreAndRebuildOnChange) {
    Scene scene;
    Object& room = scene.Make("Room");
    auto& tiles = room.Add<Tilemap>();
    auto& drawing = room.Add<TilemapRenderer>();
    drawing.SetTileSprite(2, scene.square);
    tiles.Set({-3, -2}, 2);
    tiles.Set({1, 1}, 1);  // No sprite for tile 1: nothing drawn.
    scene.Draw();
    Bounds b = BoundsOf(scene.Vertices());
    EXPECT_EQ(b.lo, glm::vec2(-3, -2));
    EXPECT_EQ(b.hi, glm::vec2(-2, -1));
    tiles.Set({0, 0}, 2);
    room.SetPosition({10, 0, 0});
    scene.camera->GetObject().SetPosition({10, 0, 0});
    scene.Draw();
    b = BoundsOf(scene.Vertices());
    EXPECT_EQ(scene.renderer->Stats().quads, 2);
    EXPECT_EQ(b.lo, glm::vec2(7, -2));
    EXPECT_EQ(b.hi, glm::vec2(11, 1));
}
