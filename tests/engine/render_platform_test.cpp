// The window and the GL device: sizes, and real drawing read back from an offscreen window.
//
// The GL tests open a window on the offscreen video driver (set SDL_VIDEODRIVER to use another); where no GL
// context can be had they are skipped, saying why. What they draw is left in the tests' output folder as
// render_*.png, to be looked at.

#include <gtest/gtest.h>

#include <cstdlib>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/log.h"
#include "engine/platform/gl_device.h"
#include "engine/platform/window.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/tilemap_renderer.h"
#include "render_support.h"

using namespace engine;
using render_test::TempDir;

TEST(WindowSize, ParsesWidthByHeightAndRefusesAnythingElse) {
    std::string error;
    EXPECT_EQ(ParseWindowSize("720x1280", error), glm::ivec2(720, 1280));
    EXPECT_EQ(ParseWindowSize("1080x1920", error), glm::ivec2(1080, 1920));
    for (const char* bad :
         {"720", "720x", "x1280", "720X1280", "720x1280x3", "-720x1280", "10x10", "720x 1280", "99999x1280", ""}) {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_EQ(ParseWindowSize(bad, error), std::nullopt);
        EXPECT_NE(error.find("WxH"), std::string::npos);
    }
}

TEST(WindowSize, FitsTheLargestPortraitRectangleIntoTheDesktop) {
    EXPECT_EQ(FitPortrait({1920, 1040}), glm::ivec2(526, 936));
    EXPECT_EQ(FitPortrait({2560, 1400}), glm::ivec2(708, 1260));
    // A narrow desktop limits the width instead.
    EXPECT_EQ(FitPortrait({400, 1200}), glm::ivec2(360, 640));
}

TEST(WindowOpening, WithNoDisplayGivesAOneLineReason) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string kept = before != nullptr ? before : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    std::string error;
    EXPECT_EQ(Window::Open(WindowOptions(), error), nullptr);
    EXPECT_EQ(error.rfind("cannot open a display: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    if (before != nullptr) {
        setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
}

namespace {

// The system's GL driver keeps memory it never gives back (a bare SDL program shows the same), and unloads
// itself before the leak check could tell its allocations from ours; ours are checked by the tests that draw
// on the recording device.
void IgnoreDriverLeaks(bool ignore) {
#if defined(__SANITIZE_ADDRESS__)
    if (ignore) {
        __lsan_disable();
    } else {
        __lsan_enable();
    }
#else
    (void)ignore;
#endif
}

class OffscreenGl : public ::testing::Test {
protected:
    void SetUp() override {
        IgnoreDriverLeaks(true);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions options;
        options.size = glm::ivec2(180, 320);
        options.icon.width = options.icon.height = 2;
        options.icon.pixels.assign(16, 255);
        std::string error;
        window = Window::Open(options, error);
        if (!window) {
            GTEST_SKIP() << "no OpenGL ES context in this environment: " << error;
        }
        renderer =
            &world.Install<Renderer>(world, window->Device(), SortingLayers({"Background", "Default", "Effect"}));
        const glm::ivec2 size = window->DrawableSize();
        renderer->SetScreenSize(size.x, size.y);
        camera = &world.CreateObject("Camera").Add<Camera>();
        camera->SetBackgroundColor({36 / 255.0f, 28 / 255.0f, 61 / 255.0f, 1});
    }
    void TearDown() override {
        world.Shutdown();
        window.reset();
        IgnoreDriverLeaks(false);
    }

    // The colour of the pixel that shows a world position, read back from the window.
    glm::ivec4 PixelAt(glm::vec2 world) {
        const glm::vec2 screen = camera->WorldToScreen(glm::vec3(world, 0));
        std::vector<std::uint8_t> rgba;
        std::string error;
        const ScreenRect one{static_cast<int>(screen.x), static_cast<int>(screen.y), 1, 1};
        EXPECT_TRUE(window->Device().ReadPixels(one, rgba, error)) << error;
        return rgba.size() == 4 ? glm::ivec4(rgba[0], rgba[1], rgba[2], rgba[3]) : glm::ivec4(-1);
    }

    void Keep(const std::string& name) {
        std::string error;
        EXPECT_TRUE(renderer->Screenshot(std::filesystem::path(FURY_TEST_OUTPUT_DIR) / name, error)) << error;
    }

    std::unique_ptr<Window> window;
    World world;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

void ExpectColour(glm::ivec4 actual, glm::ivec3 expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.r, expected.r, 3);
    EXPECT_NEAR(actual.g, expected.g, 3);
    EXPECT_NEAR(actual.b, expected.b, 3);
}

}  // namespace

TEST_F(OffscreenGl, DrawsSpritesWithTheirMaterialsAndReadsThemBack) {
    EXPECT_TRUE(window->GlesVersion() == 3 || window->GlesVersion() == 2);
    TempDir data;
    // Squares of 32 pixels at 16 a unit: two units each. The frame panel is nine-sliced.
    render_test::WriteAtlas(data.Path(), "Sprites/Test", nlohmann::json::parse(R"([
        { "path": "Sprites/Test/red", "x": 0, "y": 0, "w": 32, "h": 32, "pivot": [16, 16], "ppu": 16 },
        { "path": "Sprites/Test/green", "x": 32, "y": 0, "w": 32, "h": 32, "pivot": [16, 16], "ppu": 16 },
        { "path": "Sprites/Test/blue", "x": 0, "y": 32, "w": 32, "h": 32, "pivot": [16, 16], "ppu": 16 },
        { "path": "Sprites/Test/panel", "x": 32, "y": 32, "w": 32, "h": 32, "pivot": [16, 16], "ppu": 16,
          "border": [8, 8, 8, 8] } ])"));
    Resources resources(data.Path());
    RegisterRenderResources(resources, window->Device(), renderer->SharedLayers());
    auto sprite = [&](const char* name, glm::vec2 at) -> SpriteRenderer& {
        auto& drawn = world.CreateObject(name).Add<SpriteRenderer>();
        drawn.GetObject().SetPosition(glm::vec3(at, 0));
        drawn.SetSprite(resources.Load<Sprite>("sprite", std::string("Sprites/Test/") + name));
        EXPECT_NE(drawn.GetSprite(), nullptr) << name;
        return drawn;
    };
    sprite("red", {-1.5f, 3.5f});
    sprite("green", {1.5f, 3.5f}).SetFloat("_WhitePower", 1.0f);
    sprite("blue", {-1.5f, 0.5f}).SetMaterial(std::make_shared<const Material>("", Shader::Greyscale));
    sprite("blue", {1.5f, 0.5f});
    auto& glow = sprite("red", {1.5f, 0.5f});
    glow.SetMaterial(std::make_shared<const Material>("", Shader::Additive));
    glow.SetSortingOrder(1);
    auto& panel = sprite("panel", {0, -2.5f});
    panel.SetMode(DrawMode::Sliced);
    panel.SetSize({5, 2});
    panel.SetColor({1, 1, 1, 0.5f});
    auto& line = world.CreateObject("Aim").Add<LineRenderer>();
    line.SetPoints({{-3, -5, 0}, {3, -5, 0}});
    line.SetWidth(0.5f);
    line.SetStartColor({1, 1, 0, 1});
    line.SetEndColor({1, 1, 0, 1});

    renderer->Render();
    EXPECT_EQ(renderer->Stats().drawCalls, 2);  // The atlas, then the white pixel of the line.
    ExpectColour(PixelAt({-1.5f, 3.5f}), {255, 0, 0}, "red");
    ExpectColour(PixelAt({1.5f, 3.5f}), {255, 255, 255}, "green flashed white");
    ExpectColour(PixelAt({-1.5f, 0.5f}), {29, 29, 29}, "blue in grey");
    ExpectColour(PixelAt({1.5f, 0.5f}), {255, 0, 255}, "red added onto blue");
    // Half-transparent over the background: the frame's white, and the middle's grey, half and half.
    ExpectColour(PixelAt({-2.3f, -2.5f}), {146, 142, 158}, "panel border");
    ExpectColour(PixelAt({0, -2.5f}), {82, 78, 94}, "panel middle");
    ExpectColour(PixelAt({0, -5}), {255, 255, 0}, "line");
    ExpectColour(PixelAt({0, 5.9f}), {36, 28, 61}, "background");

    // The screenshot holds what was drawn, top row first, also once the window has shown it.
    window->Present();
    TempDir shots;
    std::string error;
    ASSERT_TRUE(renderer->Screenshot(shots.Path() / "scene.png", error)) << error;
    Image shot;
    ASSERT_TRUE(LoadPng(shots.Path() / "scene.png", shot, error)) << error;
    EXPECT_EQ(shot.width, 180);
    EXPECT_EQ(shot.height, 320);
    const glm::vec2 red = camera->WorldToScreen({-1.5f, 3.5f, 0});
    const std::uint8_t* p = shot.At(static_cast<int>(red.x), 320 - 1 - static_cast<int>(red.y));
    EXPECT_EQ(glm::ivec4(p[0], p[1], p[2], p[3]), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(renderer->Stats().drawCalls, 2);
    Keep("render_sprites.png");
}

TEST_F(OffscreenGl, GlyphAtlasesTakeCoverageAndRegionUpdates) {
    // A coverage-only texture, as glyphs come: drawn it is white, as strong as the coverage.
    std::vector<std::uint8_t> coverage(16 * 16, 0);
    Texture glyphs(window->Device(), 16, 16, PixelFormat::Alpha8, coverage.data());
    std::vector<std::uint8_t> full(8 * 16, 255);
    EXPECT_TRUE(glyphs.Update(8, 0, 8, 16, full.data()));  // The right half fills in.
    EXPECT_FALSE(glyphs.Update(12, 0, 8, 16, full.data()));
    class Label : public Drawable {
    public:
        explicit Label(const Texture& texture) : texture_(texture) {}
        void Draw(DrawList& list, const Affine& placement) override {
            list.AddLocal(texture_, placement, {{-2, -2}, {2, 2}, {0, 1}, {1, 0}}, VertexColour{}, VertexEffect{});
        }

    private:
        const Texture& texture_;
    };
    world.CreateObject("Label").Add<Label>(glyphs);
    renderer->Render();
    ExpectColour(PixelAt({1, 0}), {255, 255, 255}, "covered");
    ExpectColour(PixelAt({-1, 0}), {36, 28, 61}, "uncovered");
    Keep("render_glyphs.png");
}

namespace {

// Twelve gold numbers risen over one another as a cleared room's pickups show them, each its icon from a colour
// sheet, then its digits from a glyph page in the number's colour, some flashed white or greyed, half of them
// half-faded; drawn in window pixels. Returns the window's pixels and counts the draw calls.
std::vector<std::uint8_t> DrawNumbers(GraphicsDevice& device, bool oneQuadADrawCall, int& drawCalls) {
    constexpr int kWidth = 180;
    constexpr int kHeight = 320;
    std::vector<std::uint8_t> sheetPixels(16 * 16 * 4);
    std::vector<std::uint8_t> coverage(16 * 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // A round coin, premultiplied, with a soft edge; a digit's coverage rises across the glyph.
            const int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
            const auto alpha = static_cast<std::uint8_t>(d < 36 ? 255 : d < 64 ? 128 : 0);
            std::uint8_t* p = &sheetPixels[static_cast<std::size_t>(y * 16 + x) * 4];
            p[0] = alpha;
            p[1] = static_cast<std::uint8_t>(alpha * 3 / 4);
            p[2] = static_cast<std::uint8_t>(x * alpha / 32);
            p[3] = alpha;
            coverage[static_cast<std::size_t>(y * 16 + x)] = static_cast<std::uint8_t>((x * 16 + y * 3) % 256);
        }
    }
    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    const Texture white(device, 1, 1, PixelFormat::VertexColour, whitePixel);
    const Texture sheet(device, 16, 16, PixelFormat::VertexColour, sheetPixels.data());
    const Texture page(device, 16, 16, PixelFormat::Alpha8, coverage.data());
    struct Piece {
        const Texture* texture;
        LocalQuad local;
        glm::vec4 colour;
        VertexEffect effect;
    };
    std::vector<Piece> pieces;
    for (int i = 0; i < 12; ++i) {
        const glm::vec2 at(40.0f + 5.0f * static_cast<float>(i), 60.0f + 14.0f * static_cast<float>(i));
        const float fade = i % 2 == 0 ? 1.0f : 0.5f;
        VertexEffect effect;
        effect.effect[0] = i % 4 == 1 ? 255 : 0;  // Flashed white.
        effect.effect[1] = i % 4 == 3 ? 200 : 0;  // Greyed.
        pieces.push_back({&sheet, {at, at + glm::vec2(24.0f), {0, 1}, {1, 0}}, glm::vec4(1, 1, 1, fade), effect});
        for (int digit = 0; digit < 2; ++digit) {
            const glm::vec2 lo = at + glm::vec2(22.0f + 16.0f * static_cast<float>(digit), 0.0f);
            pieces.push_back({&page,
                              {lo, lo + glm::vec2(18.0f, 24.0f), {0, 1}, {1, 0}},
                              glm::vec4(1.0f, 0.85f, 0.2f, fade),
                              effect});
        }
    }
    const ScreenRect window{0, 0, kWidth, kHeight};
    DrawList list;
    device.BeginFrame(kWidth, kHeight);
    device.SetViewport(window);
    device.SetScissor(std::nullopt);
    device.SetTransform(2.0f / kWidth, 2.0f / kHeight, -1.0f, -1.0f);
    drawCalls = 0;
    auto draw = [&](std::span<const Piece> some) {
        list.Begin(glm::vec2(0.0f), glm::vec2(kWidth, kHeight), window, white);
        for (const Piece& piece : some) {
            list.AddLocal(*piece.texture, Affine{}, piece.local, VertexColour::Premultiplied(piece.colour),
                          piece.effect);
        }
        list.Finish();
        device.UploadVertices(list.Vertices());
        for (const DrawList::Batch& batch : list.Batches()) {
            drawCalls += device.DrawQuads(batch.textures, batch.blend, batch.firstQuad * 4, batch.quadCount);
        }
    };
    if (oneQuadADrawCall) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            draw(std::span<const Piece>(&pieces[i], 1));
        }
    } else {
        draw(pieces);
    }
    std::vector<std::uint8_t> rgba;
    std::string error;
    EXPECT_TRUE(device.ReadPixels(window, rgba, error)) << error;
    return rgba;
}

// The numbers drawn in one call and one quad a call, as pictures of one texture each were drawn before they
// could share a call: the same pixels, byte for byte.
void ExpectTheMixedCallDrawsAsSeparateCalls(GraphicsDevice& device, const std::string& picture) {
    int separate = 0;
    const std::vector<std::uint8_t> before = DrawNumbers(device, true, separate);
    int mixed = 0;
    const std::vector<std::uint8_t> after = DrawNumbers(device, false, mixed);
    EXPECT_EQ(separate, 36);
    EXPECT_EQ(mixed, 1);
    ASSERT_EQ(before.size(), after.size());
    std::size_t differing = 0;
    std::size_t drawn = 0;
    for (std::size_t i = 0; i < after.size(); i += 4) {
        differing += std::equal(&before[i], &before[i] + 4, &after[i]) ? 0 : 1;
        drawn += after[i] != 0 || after[i + 1] != 0 || after[i + 2] != 0 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(drawn, 5000u) << "the numbers are on the picture";
    Image image{180, 320, after};
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    std::string error;
    // Rows come back from the top already.
    EXPECT_TRUE(WritePng(std::filesystem::path(FURY_TEST_OUTPUT_DIR) / picture, image, error)) << error;
}

}  // namespace

TEST_F(OffscreenGl, AColourSheetAndAGlyphPageInOneCallDrawWhatSeparateCallsDrew) {
    ExpectTheMixedCallDrawsAsSeparateCalls(window->Device(), "render_numbers.png");
}

TEST_F(OffscreenGl, TheOpenGlEs2PathDrawsTheMixedCallAlike) {
    // Glyph pages go to a 2.0 context as RGBA; the same device set up as on such a context, on this one.
    std::string error;
    auto legacy = GlDevice::Create(2, error);
    ASSERT_NE(legacy, nullptr) << error;
    ExpectTheMixedCallDrawsAsSeparateCalls(*legacy, "render_numbers_es2.png");
}

TEST_F(OffscreenGl, OnlyTheCamerasRectangleIsClearedAndDrawnTheRestStaysBlack) {
    camera->SetViewport({0.5f, 0, 0.5f, 1});
    std::vector<std::string> journal;
    world.CreateObject("Square").Add<render_test::Probe>(&journal, "square", nullptr, glm::vec2(50.0f));
    renderer->Render();
    std::vector<std::uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(window->Device().ReadPixels({0, 0, 180, 320}, rgba, error)) << error;
    const auto at = [&](int x, int y) {
        return glm::ivec3(rgba[(y * 180 + x) * 4], rgba[(y * 180 + x) * 4 + 1], rgba[(y * 180 + x) * 4 + 2]);
    };
    EXPECT_EQ(at(10, 160), glm::ivec3(0, 0, 0));
    EXPECT_EQ(at(89, 10), glm::ivec3(0, 0, 0));
    EXPECT_EQ(at(91, 10), glm::ivec3(255, 255, 255));
    EXPECT_EQ(at(170, 300), glm::ivec3(255, 255, 255));
    Keep("render_column.png");
}

TEST_F(OffscreenGl, DrawsARoomFromTheBakedAtlasesAndAFigureFromItsPieces) {
    const std::filesystem::path data(FURY_TEST_DATA_DIR);
    if (!std::filesystem::exists(data / "Sprites/Enemy.atlas.json")) {
        GTEST_SKIP() << "no baked atlases in " << data.string() << ": build the data target first";
    }
    Resources resources(data);
    const SortingLayers& layers = renderer->Layers();
    RegisterRenderResources(resources, window->Device(), renderer->SharedLayers());
    log::Capture capture;
    auto load = [&](const std::string& path) {
        auto sprite = resources.Load<Sprite>("sprite", path);
        EXPECT_NE(sprite, nullptr) << path;
        return sprite;
    };
    Object& room = world.CreateObject("Room");
    room.Add<Tilemap>();
    auto& floor = room.Add<TilemapRenderer>();
    floor.SetSortingLayer(*layers.Find("Background"));
    for (int tile = 1; tile <= 5; ++tile) {
        floor.SetTileSprite(tile, load("Sprites/Room/floor-" + std::to_string(tile)));
    }
    for (int y = -7; y < 7; ++y) {
        for (int x = -4; x < 4; ++x) {
            room.Get<Tilemap>()->Set({x, y}, 1 + ((x * 7 + y * 13) & 0xff) % 5);
        }
    }
    auto place = [&](const std::string& path, glm::vec2 at, Object* parent = nullptr) -> SpriteRenderer& {
        auto& drawn = world.CreateObject(path, parent).Add<SpriteRenderer>();
        drawn.SetSprite(load(path));
        drawn.GetObject().SetLocalPosition(glm::vec3(at, 0));
        return drawn;
    };
    place("Sprites/Room/tree", {-2.6f, 4.5f});
    place("Sprites/Room/rock-2", {2.4f, -3.5f});
    place("Sprites/Room/bush", {2.6f, 3.0f});
    // The whole wolf on the left; on the right the same wolf put together from its pieces, each where its
    // offset says, stacked in the atlas's order.
    const auto whole = load("Sprites/Enemy/wolf");
    // On whole pixels, the same distance from them, so that both are sampled alike.
    const float leftX = camera->ScreenToWorld({50, 172}).x;
    const float rightX = camera->ScreenToWorld({130, 172}).x;
    const float wolfY = camera->ScreenToWorld({50, 172}).y;
    Object& wolf = place("Sprites/Enemy/wolf", {leftX, wolfY}).GetObject();
    Object& assembled = world.CreateObject("Wolf");
    assembled.SetPosition({rightX, wolfY, 0});
    assembled.Add<SortingGroup>();
    int order = 0;
    for (const char* piece :
         {"tail", "leg-back-far", "leg-front-far", "body", "leg-back-near", "leg-front-near", "head"}) {
        auto sprite = load(std::string("Sprites/Enemy/wolf/") + piece);
        ASSERT_EQ(sprite->figure, "Sprites/Enemy/wolf");
        const glm::vec2 fromPivot = (sprite->offset + sprite->pivot - whole->pivot) / sprite->pixelsPerUnit;
        place(sprite->path, {fromPivot.x, -fromPivot.y}, &assembled).SetSortingOrder(order++);
    }
    place("Sprites/Hero/hero", {0, -2.0f});
    auto& bar = place("Sprites/UI/bar-frame", {0, -0.6f});
    bar.SetMode(DrawMode::Sliced);
    bar.SetSize({1.0f, 0.2f});
    bar.SetSortingLayer(*layers.Find("Effect"));
    // 1.2 units square over each wolf's body.
    const int side = static_cast<int>(1.2f * 320 / 13.0f);
    auto region = [&](float x) {
        const glm::vec2 at = camera->WorldToScreen({x - 0.6f, wolfY, 0});
        std::vector<std::uint8_t> rgba;
        std::string error;
        EXPECT_TRUE(
            window->Device().ReadPixels({static_cast<int>(at.x), static_cast<int>(at.y), side, side}, rgba, error));
        return rgba;
    };
    auto difference = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        double sum = 0.0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        }
        return sum / static_cast<double>(std::max<std::size_t>(a.size(), 1));
    };
    renderer->Render();
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_LE(renderer->Stats().drawCalls, 6);
    Keep("render_room.png");
    // On the bare background: the wolf is there, and both look the same but for the soft seams where pieces
    // meet.
    room.SetActive(false);
    wolf.SetActive(false);
    renderer->Render();
    const auto nothing = region(leftX);
    wolf.SetActive(true);
    renderer->Render();
    const auto left = region(leftX);
    const auto right = region(rightX);
    EXPECT_GT(difference(left, nothing), 10.0);
    EXPECT_LT(difference(left, right), 2.0);
}
