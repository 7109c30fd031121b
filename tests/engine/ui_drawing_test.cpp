/*
 * Checks what the UI sends to the graphics device: draw order, world positions, clipping and
 * per-vertex effects. Tests build objects, call Frame() to lay them out, then call Render(), which
 * draws and returns the vertices the device kept. Expectations index into that list, four vertices
 * to a quad, so they depend on draw order. Some tests move things between Frame() and Render() on
 * purpose, to show that the final position is worked out when drawing.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

/// A phone-shaped window, a camera 13 units high at the origin, and the canvas bound to it.
class DrawingTest : public UiFixture {
protected:
    // The canvas finds its camera by name, so the string given to SetCamera must match the
    // object's. The device is told to keep vertices because Render() reads them back from its
    // draws.
    DrawingTest() : renderer(InstallRenderer({720, 1280})) {
        cameraObject = &world.CreateObject("Main Camera");
        cameraObject->Add<Camera>();
        canvas->SetCamera("Main Camera");
        device.SetKeepVertices(true);
    }
    /// Every vertex of the frame, in the order drawn.
    std::vector<Vertex> Render() {
        renderer.Render();
        std::vector<Vertex> vertices;
        for (const auto& draw : device.Draws()) {
            vertices.insert(vertices.end(), draw.vertices.begin(), draw.vertices.end());
        }
        return vertices;
    }
    // Averages the four corners of one quad, counted from zero in draw order: quad 1 covers
    // vertices 4 to 7.
    static glm::vec2 Centre(const std::vector<Vertex>& vertices, std::size_t quad) {
        glm::vec2 sum{0.0f};
        for (std::size_t i = quad * 4; i < quad * 4 + 4; ++i) {
            sum += glm::vec2(vertices[i].x, vertices[i].y);
        }
        return sum / 4.0f;
    }
    Renderer& renderer;
    Object* cameraObject = nullptr;
};

TEST_F(DrawingTest, CanvasesSortWithSpritesAndDrawTheirGraphicsAsOne) {
    // This canvas exists before the green one and the sprite but has the highest order, so drawing
    // in order of creation would fail the test.
    canvas->SetSortingOrder(10);
    Box(*canvasObject, "Red", {.size = {100, 100}}).Get<UiImage>()->SetColor({1, 0, 0, 1});
    Box(*canvasObject, "Blue", {.size = {50, 50}}).Get<UiImage>()->SetColor({0, 0, 1, 1});
    Object& back = world.CreateObject("Back");
    auto& backCanvas = back.Add<Canvas>();
    backCanvas.SetCamera("Main Camera");
    Box(back, "Green", {.size = {300, 300}}).Get<UiImage>()->SetColor({0, 1, 0, 1});
    auto texture = std::make_shared<Texture>(device, 4, 4, PixelFormat::VertexColour, nullptr);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->width = sprite->height = 4;
    // Four pixels at four per unit make a sprite one world unit wide, with its pivot in the
    // middle.
    sprite->pixelsPerUnit = 4.0f;
    sprite->pivot = {2, 2};
    auto& hero = world.CreateObject("Hero").Add<SpriteRenderer>();
    hero.SetSprite(sprite);
    hero.SetSortingOrder(5);
    hero.SetColor({1, 1, 0, 1});
    Frame();
    const auto vertices = Render();
    // Four quads of four vertices: green, the sprite, red and blue.
    ASSERT_EQ(vertices.size(), 16u);
    const auto colour = [&](std::size_t quad) {
        const Vertex& v = vertices[quad * 4];
        return glm::ivec3(v.colour[0], v.colour[1], v.colour[2]);
    };
    EXPECT_EQ(colour(0), glm::ivec3(0, 255, 0)) << "the canvas of order 0";
    EXPECT_EQ(colour(1), glm::ivec3(255, 255, 0)) << "the sprite of order 5";
    EXPECT_EQ(colour(2), glm::ivec3(255, 0, 0)) << "the canvas of order 10, back to front";
    EXPECT_EQ(colour(3), glm::ivec3(0, 0, 255));
    // 100 canvas units on a 1280-unit canvas 13 world units high.
    EXPECT_NEAR(vertices[8 + 2].x - vertices[8].x, 100.0f * 13.0f / 1280.0f, 1e-4f);
}

TEST_F(DrawingTest, AScreenCanvasKeepsToItsCameraAsItFollowsAndShakes) {
    Box(*canvasObject, "Bar", {{0.5f, 1}, {0.5f, 1}, {0, -50}, {200, 100}});
    Frame();
    const glm::vec2 before = Centre(Render(), 0);
    // The camera moves on after the frame's layout: the bar is drawn where the camera shows it now.
    cameraObject->SetPosition({2, -1, 0});
    // There must be no Frame() before this second render: a new layout would hide a canvas that
    // follows its camera only when laid out.
    const glm::vec2 after = Centre(Render(), 0);
    EXPECT_NEAR(after.x - before.x, 2.0f, 1e-4f);
    EXPECT_NEAR(after.y - before.y, -1.0f, 1e-4f);
}

TEST_F(DrawingTest, AWorldCanvasShowsWhereItsObjectIsDrawn) {
    Object& wolf = world.CreateObject("Wolf");
    wolf.SetPosition({2, 1, 0});
    Object& bar = world.CreateObject("HpBar", &wolf);
    bar.SetLocalPosition({0, 0.8f, 0});
    // Turns canvas units into world units: the 100 by 20 bar becomes 1 by 0.2.
    bar.SetLocalScale({0.01f, 0.01f, 1});
    auto& barCanvas = bar.Add<Canvas>();
    barCanvas.SetSpace(Canvas::Space::World);
    bar.Get<RectTransform>()->SetSizeDelta({100, 20});
    auto& fill = *Box(bar, "Fill", {{0, 0}, {1, 1}, {0, 0}, {0, 0}}).Get<UiImage>();
    fill.SetType(UiImage::Type::Filled);
    fill.SetFillAmount(0.5f);
    Frame();
    // Between two physics steps the wolf shows a little ahead of where it stands; its bar goes with it.
    wolf.SetDrawOffset({0.25f, 0, 0});
    const auto vertices = Render();
    ASSERT_EQ(vertices.size(), 4u);
    // The left edge is half a unit left of the bar's middle at 2.25, so 1.75. Half full, the fill
    // ends at that middle, 2.25, and its top is 0.1 above the bar's height of 1.8.
    EXPECT_NEAR(vertices[0].x, 2.0f + 0.25f - 0.5f, 1e-4f) << "a bar one unit wide, half full";
    EXPECT_NEAR(vertices[2].x, 2.0f + 0.25f, 1e-4f);
    EXPECT_NEAR(vertices[2].y, 1.0f + 0.8f + 0.1f, 1e-4f);
}

TEST_F(DrawingTest, ViewportsClipTheirContentAndMaterialsRideInTheVertices) {
    Object& viewport = Element(*canvasObject, "Viewport", {.size = {400, 400}});
    viewport.Add<RectClip>();
    // Covers 100 to 300 vertically while the viewport ends at 200, so its upper half sticks out
    // and has to be cut.
    auto& row = *Box(viewport, "Row", {.position = {0, 200}, .size = {400, 200}}).Get<UiImage>();
    row.SetMaterial(std::make_shared<const Material>("White", Shader::White));
    auto& flash = *Box(*canvasObject, "Flash", {.position = {0, -500}, .size = {100, 100}}).Get<UiImage>();
    flash.SetWhitePower(0.5f);
    Frame();
    const auto vertices = Render();
    ASSERT_EQ(device.Draws().size(), 2u) << "a clipped run is a draw call of its own";
    // The viewport is 400 of 1280 units: 400 pixels of a 1280-pixel window, in its middle.
    EXPECT_EQ(device.Draws()[0].scissor, (ScreenRect{160, 440, 400, 400}));
    EXPECT_EQ(device.Draws()[1].scissor, (ScreenRect{0, 0, 720, 1280})) << "the rest only to the camera's";
    EXPECT_EQ(vertices[0].effect[0], 255) << "the white material";
    // Vertex 4 is the first of Flash, as the viewport itself adds no vertices. Half of 255 is
    // 127.5, stored as 128.
    EXPECT_EQ(vertices[4].effect[0], 128) << "a graphic's own white power";
}

}  // namespace
