/*
 * Builds the worlds, sprites and drawables that the drawing tests look at. A Scene installs a
 * renderer on a recording device and gives its world a camera; objects added through Make and
 * SpriteAt are drawn by Draw, and the result is read from the device or through Vertices. The
 * renderer calls Probe and Burst in the middle of a frame, so the names in a probe's journal stand
 * in drawing order. StressScene fills a Scene it is handed and has to stay alive while that scene
 * draws.
 */
#include "render_support.h"

#include <cmath>
#include <fstream>
#include <random>

#include "engine/render/image.h"
#include "engine/render/line_renderer.h"
#include "engine/render/tilemap_renderer.h"

namespace render_test {

using namespace engine;

// An ofstream creates no folders, so the parents are made first.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A fatal assertion only leaves this function: when the PNG cannot be written the JSON is not
// written either, but the calling test runs on.
void WriteAtlas(const std::filesystem::path& root, const std::string& folder, const nlohmann::json& sprites) {
    Image image;
    image.width = image.height = 64;
    image.pixels.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = image.At(x, y);
            const bool right = x >= 32;
            const bool bottom = y >= 32;
            std::uint8_t r = 0, g = 0, b = 0;
            if (!right && !bottom) {
                r = 255;
            } else if (right && !bottom) {
                g = 255;
            } else if (!right) {
                b = 255;
            } else {
                // The bottom-right quarter spans 32 to 63, so the frame is 8 pixels wide and the
                // grey middle covers 40 to 55: (39, 45) is white, (40, 45) is grey.
                const bool frame = x < 40 || x >= 56 || y < 40 || y >= 56;
                r = g = b = frame ? 255 : 128;
            }
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = 255;
        }
    }
    const std::filesystem::path base = root / folder;
    std::filesystem::create_directories(base.parent_path());
    std::string error;
    // The suffix is appended rather than set as an extension, so a dot in the folder name
    // survives. The JSON names the picture without its folder, as both lie side by side.
    const std::string imageName = base.filename().string() + ".atlas.png";
    ASSERT_TRUE(WritePng(base.parent_path() / imageName, image, error)) << error;
    const nlohmann::json description = {{"image", imageName}, {"width", 64}, {"height", 64}, {"sprites", sprites}};
    WriteFile(base.parent_path() / (base.filename().string() + ".atlas.json"), description.dump(1));
}

std::shared_ptr<const Sprite> MakeSprite(std::shared_ptr<const Texture> texture, int x, int y, int w, int h,
                                         glm::vec2 pivot, float ppu, glm::vec4 border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->x = x;
    sprite->y = y;
    sprite->width = w;
    sprite->height = h;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = ppu;
    sprite->border = border;
    return sprite;
}

void Probe::Draw(DrawList& list, const Affine& placement) {
    journal_->push_back(name_);
    const Texture& texture = texture_ != nullptr ? *texture_ : list.White();
    // The corners lie at minus and plus extent_, so the default of 0.5 gives a quad one unit wide
    // before placement.
    list.AddLocal(texture, placement, {-extent_, extent_, {0, 1}, {1, 0}}, VertexColour{}, VertexEffect{});
}

// Takes only the position out of placement, so turning or scaling the object leaves the burst as
// it is.
void Burst::Draw(DrawList& list, const Affine& placement) {
    // A sunflower spiral: spread evenly, no two the same place, the same every frame.
    for (int i = 0; i < count_; ++i) {
        const float turn = static_cast<float>(i) * 2.3999632f;
        // The square root spreads the quads evenly over the area. The half keeps the first off the
        // centre and the last inside the radius: 4 quads in a radius of 0.3 lie from about 0.11 to
        // 0.28 out.
        const float r = radius_ * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count_));
        const glm::vec2 at = glm::vec2(placement.t) + r * glm::vec2(std::cos(turn), std::sin(turn));
        Quad quad;
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int k = 0; k < 4; ++k) {
            quad.position[k] = at + corners[k] * 0.06f;
            quad.uv[k] = (corners[k] + 1.0f) * 0.5f;
            quad.colour[k] = VertexColour::Premultiplied({1.0f, 0.6f, 0.2f, 0.8f});
        }
        VertexEffect additive;
        additive.effect[3] = 255;
        list.Add(*texture_, quad, additive);
    }
}

// The scene's layers must include "Background" and "Effect", since the results of Find are
// dereferenced unchecked. The bursts hold bare pointers into atlases, which is why this struct
// must outlive the drawing.
StressScene::StressScene(Scene& scene) {
    for (int i = 0; i < 7; ++i) {
        atlases.push_back(
            std::make_shared<const Texture>(scene.renderer->Device(), 1024, 1024, PixelFormat::VertexColour, nullptr));
    }
    const auto& tiles = atlases[0];
    const auto& enemies = atlases[1];
    const auto& hero = atlases[2];
    const auto& props = atlases[3];
    const auto& ui = atlases[4];
    const auto& effects = atlases[5];
    const auto& font = atlases[6];
    // The seed is fixed, so runs with the same standard library place everything alike. All places
    // and bar lengths come from this one sequence: a call to uniform added early shifts everything
    // made after it.
    std::mt19937 random(7);
    auto uniform = [&random](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };

    Object& room = scene.Make("Room");
    auto& floor = room.Add<Tilemap>();
    auto& floorDrawing = room.Add<TilemapRenderer>();
    floorDrawing.SetSortingLayer(LayerId{*scene.renderer->Layers().Find("Background")});
    for (int tile = 1; tile <= 4; ++tile) {
        floorDrawing.SetTileSprite(tile, MakeSprite(tiles, tile * 200, 0, 196, 196, {98, 98}, 196.0f));
    }
    for (int y = -7; y < 7; ++y) {
        for (int x = -4; x < 4; ++x) {
            // The mask gives 0 to 3 for negative cells too, so the tile is always one of the four
            // set above: at (-4, -7) the sum is -49, masked 3, tile 4. A remainder would give -1
            // there.
            floor.Set({x, y}, 1 + ((x * 7 + y * 3) & 3));
        }
    }
    const auto body = MakeSprite(enemies, 0, 0, 200, 150, {100, 150}, 196.0f);
    const auto head = MakeSprite(enemies, 200, 0, 120, 110, {60, 100}, 196.0f);
    const auto tail = MakeSprite(enemies, 320, 0, 80, 60, {70, 30}, 196.0f);
    const auto leg = MakeSprite(enemies, 400, 0, 40, 60, {20, 10}, 196.0f);
    const auto rock = MakeSprite(props, 0, 0, 180, 140, {90, 130}, 196.0f);
    const auto barBack = MakeSprite(ui, 0, 0, 64, 16, {32, 8}, 196.0f, {6, 6, 6, 6});
    const auto barFill = MakeSprite(ui, 0, 20, 64, 16, {0, 8}, 196.0f, {6, 6, 6, 6});
    const auto glow = MakeSprite(effects, 0, 0, 256, 256, {128, 128}, 196.0f);
    const auto additive = std::make_shared<const Material>("Materials/Additive", Shader::Additive);
    const LayerId effectLayer = *scene.renderer->Layers().Find("Effect");

    // The four pieces hang under a root with a sorting group and sort as one item. The two bars
    // are made without a parent, so they stay outside the group and sort on the effect layer.
    auto figure = [&](const std::string& name, glm::vec3 at, const std::shared_ptr<const Texture>& atlas) -> Object& {
        Object& root = scene.Make(name, at);
        root.Add<SortingGroup>();
        const std::shared_ptr<const Sprite> pieces[4] = {
            atlas == enemies ? body : MakeSprite(atlas, 0, 0, 160, 200, {80, 200}, 196.0f),
            atlas == enemies ? head : MakeSprite(atlas, 160, 0, 140, 130, {70, 120}, 196.0f), tail, leg};
        const glm::vec3 places[4] = {{0, 0, 0}, {0.35f, 0.55f, 0}, {-0.45f, 0.3f, 0}, {0.2f, 0, 0}};
        for (int i = 0; i < 4; ++i) {
            // Only the enemies get a tail. The hero's third piece is a second leg, and both legs
            // come from the enemy atlas, so its group mixes two textures.
            auto& piece =
                scene.SpriteAt(name + " piece", at + places[i], i < 2 || atlas == enemies ? pieces[i] : leg, &root);
            piece.SetSortingOrder(i == 2 ? -1 : i);
        }
        // Its health bar over it, on the effect layer.
        auto& back = scene.SpriteAt(name + " bar", at + glm::vec3(0, 1.2f, 0), barBack);
        back.SetMode(DrawMode::Sliced);
        back.SetSize({0.8f, 0.1f});
        back.SetSortingLayer(effectLayer);
        // The back is 0.8 wide and centred, from -0.4 to 0.4. The fill's pivot is on its left
        // edge, so it starts at -0.38 and at its longest, 0.76, ends at 0.38.
        auto& fill = scene.SpriteAt(name + " fill", at + glm::vec3(-0.38f, 1.2f, 0), barFill);
        fill.SetMode(DrawMode::Sliced);
        fill.SetSize({uniform(0.1f, 0.76f), 0.08f});
        fill.SetSortingLayer(effectLayer);
        fill.SetSortingOrder(1);
        return root;
    };
    for (int i = 0; i < 40; ++i) {
        figure("Wolf", {uniform(-3.4f, 3.4f), uniform(-6.0f, 5.5f), 0}, enemies);
    }
    scene.camera->SetFollow(&figure("Hero", {0, -1, 0}, hero));
    for (int i = 0; i < 12; ++i) {
        scene.SpriteAt("Rock", {uniform(-3.4f, 3.4f), uniform(-6.0f, 6.0f), 0}, rock);
    }
    for (int i = 0; i < 20; ++i) {
        auto& flare = scene.SpriteAt("Glow", {uniform(-3.4f, 3.4f), uniform(-6.0f, 6.0f), 0}, glow);
        flare.SetMaterial(additive);
        flare.SetSortingLayer(effectLayer);
        // On the effect layer the glows at -1 lie under the bar fills at 1, the sparks at 2 and
        // the damage numbers at 10.
        flare.SetSortingOrder(-1);
    }
    for (int i = 0; i < 4; ++i) {
        auto& sparks = scene.Make("Sparks", {uniform(-3, 3), uniform(-5, 5), 0}).Add<Burst>(effects.get(), 80, 1.0f);
        sparks.SetSortingLayer(effectLayer);
        sparks.SetSortingOrder(2);
    }
    for (int i = 0; i < 4; ++i) {
        auto& aim = scene.Make("Aim").Add<LineRenderer>();
        aim.SetPoints({{uniform(-3, 3), uniform(-6, 6), 0}, {uniform(-3, 3), uniform(-6, 6), 0}});
        aim.SetSortingLayer(LayerId{*scene.renderer->Layers().Find("Background")});
        aim.SetSortingOrder(1);
    }
    for (int i = 0; i < 6; ++i) {
        auto& numbers = scene.Make("Damage", {uniform(-3, 3), uniform(-5, 5), 0}).Add<Burst>(font.get(), 4, 0.3f);
        numbers.SetSortingLayer(effectLayer);
        numbers.SetSortingOrder(10);
    }
}

Scene::Scene(SortingLayers layers) {
    renderer = &world.Install<Renderer>(world, device, std::move(layers));
    // Vertices() gathers its result from the recorded draws, so the device has to keep their
    // vertices.
    device.SetKeepVertices(true);
    atlasA = std::make_shared<const Texture>(device, 256, 256, PixelFormat::VertexColour, nullptr);
    atlasB = std::make_shared<const Texture>(device, 256, 256, PixelFormat::VertexColour, nullptr);
    square = MakeSprite(atlasA, 0, 0, 100, 100, {50, 50});
    Object& eye = world.CreateObject("Main Camera", nullptr, Lifetime::Surviving);
    camera = &eye.Add<Camera>();
}

Scene::~Scene() {
    // Runs before any member is destroyed, so hooks called by the shutdown still find the textures
    // and the device alive.
    world.Shutdown();
}

Object& Scene::Make(const std::string& name, glm::vec3 position, Object* parent) {
    Object& object = world.CreateObject(name, parent);
    // Set after parenting and in world space, so a child stands at the given place wherever its
    // parent is.
    object.SetPosition(position);
    return object;
}

SpriteRenderer& Scene::SpriteAt(const std::string& name, glm::vec3 position, std::shared_ptr<const Sprite> sprite,
                                Object* parent) {
    auto& renderer_ = Make(name, position, parent).Add<SpriteRenderer>();
    renderer_.SetSprite(std::move(sprite));
    return renderer_;
}

void Scene::Draw() {
    renderer->Render();
}

std::vector<Vertex> Scene::Vertices() const {
    std::vector<Vertex> all;
    for (const auto& draw : device.Draws()) {
        all.insert(all.end(), draw.vertices.begin(), draw.vertices.end());
    }
    return all;
}

}  // namespace render_test
