// Loading what drawing needs: baked atlases, material files, and the fields of templates that name them.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/content/template.h"
#include "engine/log.h"
#include "engine/render/codecs.h"
#include "engine/render/image.h"
#include "engine/render/register.h"
#include "render_support.h"

using namespace engine;
using nlohmann::json;
using render_test::TempDir;
using render_test::WriteAtlas;
using render_test::WriteFile;

namespace {

// Checks that atlases, materials, templates and PNG files load with the right values, and that
// damaged ones fail with a message naming file and cause. The fixture points its resources at a
// temporary folder, so a test first writes files there and then loads by path. This atlas is the
// shared input: three rectangles in one picture, with paths the tests repeat letter for letter.
// Textures upload to a recording device, which lets tests tell loading a sprite from sending its
// picture to the card. Log captures are opened just before the step whose messages count.
const json kHeroSprites = json::parse(R"json([
    { "path": "Sprites/Hero/hero", "x": 0, "y": 0, "w": 32, "h": 32, "pivot": [16, 32], "ppu": 32 },
    { "path": "Sprites/Hero/hero/head", "x": 32, "y": 0, "w": 32, "h": 16, "pivot": [16, 16], "ppu": 32,
      "figure": "Sprites/Hero/hero", "offset": [4, 2] },
    { "path": "Sprites/Hero/Shop (New)", "x": 32, "y": 32, "w": 32, "h": 32, "pivot": [16, 16], "ppu": 32,
      "border": [8, 8, 8, 8] }
])json");

// The data folder of a test, with resources loading from it.
class DataFolder : public ::testing::Test {
protected:
    // Registration comes before any Load. It hands over the same device and layer list that the
    // tests later inspect.
    DataFolder() { RegisterRenderResources(resources, device, layers); }

    // Members are built in this order, and the folder must exist before the resources take its
    // path. Destruction runs backwards, so the resources go before the device and the folder.
    TempDir folder;
    RecordingDevice device;
    std::shared_ptr<const SortingLayers> layers =
        std::make_shared<const SortingLayers>(std::vector<std::string>{"Background", "Default", "Effect"});
    Resources resources{folder.Path()};
};

}  // namespace

// Loads the same atlas through different sprite names and uses the cache listing and the shared
// texture to show it was taken in whole.
TEST_F(DataFolder, AnySpriteOfAFolderLoadsItsAtlasOnceWithAllItsSprites) {
    WriteAtlas(folder.Path(), "Sprites/Hero", kHeroSprites);
    auto head = resources.Load<Sprite>("sprite", "Sprites/Hero/hero/head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->figure, "Sprites/Hero/hero");
    EXPECT_EQ(head->offset, glm::vec2(4, 2));
    // World units are pixels divided by ppu: 32 / 32 = 1 wide and 16 / 32 = 0.5 high.
    EXPECT_EQ(head->Size(), glm::vec2(1.0f, 0.5f));
    // Asking for the head alone put all three entries in the cache. The list is in byte order,
    // where the capital S of Shop comes before the small h of hero.
    EXPECT_EQ(resources.CachedUnder("sprite", "Sprites/Hero"),
              (std::vector<std::string>{"Sprites/Hero/Shop (New)", "Sprites/Hero/hero", "Sprites/Hero/hero/head"}));
    auto shop = resources.Load<Sprite>("sprite", "Sprites/Hero/Shop (New)");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->texture, head->texture);
    EXPECT_EQ(shop->border, glm::vec4(8));
    // A name the atlas lacks loads nothing, and does not read the atlas again.
    EXPECT_EQ(resources.Load<Sprite>("sprite", "Sprites/Hero/cape"), nullptr);
    // A folder with no atlas at all gives null too, just like a missing name in an existing atlas.
    EXPECT_EQ(resources.Load<Sprite>("sprite", "Sprites/Nowhere/cape"), nullptr);
    // The picture reaches the card only when first drawn, once for the whole atlas.
    EXPECT_TRUE(device.Textures().empty());
    // The width is known while nothing is uploaded yet. Id() on the next line is what sends the
    // picture.
    EXPECT_EQ(head->texture->Width(), 64);
    EXPECT_TRUE(head->texture->Id());
    EXPECT_EQ(shop->texture->Id(), head->texture->Id());
    EXPECT_EQ(device.Textures().size(), 1u);
    EXPECT_EQ(device.Textures().begin()->second.width, 64);
    // Paths are case-sensitive.
    EXPECT_EQ(resources.Load<Sprite>("sprite", "Sprites/hero/hero"), nullptr);
}

// Follows one texture through read ahead, upload, release and reading again. The order of the
// steps matters, since each check depends on the state the one before left.
TEST_F(DataFolder, APictureIsReadAheadOrWhenDrawnAndGivenBackWhenLeftBehind) {
    WriteAtlas(folder.Path(), "Sprites/Hero", kHeroSprites);
    const auto texture = resources.Load<Sprite>("sprite", "Sprites/Hero/hero")->texture;
    // Read ahead on the loader thread: ready without reaching the card until drawn.
    texture->Prefetch();
    // Reading happens on another thread, so the test polls. It sleeps at most 500 times 2 ms,
    // about a second, and then lets the check below fail instead of hanging.
    for (int i = 0; i < 500 && !texture->Ready(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(texture->Ready());
    EXPECT_FALSE(texture->Resident());
    EXPECT_TRUE(device.Textures().empty());
    // Load() does the upload that Prefetch() left out: the texture becomes resident and the device
    // holds one picture.
    EXPECT_TRUE(texture->Load());
    EXPECT_EQ(device.Textures().size(), 1u);
    // Four bytes a pixel: 64 * 64 * 4 = 16384. The total is static, counted over textures and not
    // for this one alone.
    EXPECT_EQ(Texture::ResidentFileBytes(), 64u * 64u * 4u);

    // A scene that no longer draws it gives it back; drawn again, it is read again.
    Texture::NextFrame();
    // The frame was advanced first, so the Load() above belongs to an earlier frame than this
    // start and counts as unused since then. Without that step the texture would still count as
    // used.
    const std::uint64_t sceneStart = Texture::Frame();
    EXPECT_EQ(Texture::ReleaseUnusedSince(sceneStart), 64u * 64u * 4u);
    EXPECT_FALSE(texture->Resident());
    EXPECT_TRUE(device.Textures().empty());
    // Nothing is resident any more, so a second release frees 0 bytes.
    EXPECT_EQ(Texture::ReleaseUnusedSince(sceneStart), 0u);
    // Id() brings the picture back and also marks it as used in the current frame, which is why
    // the next release leaves it.
    EXPECT_TRUE(texture->Id());
    EXPECT_EQ(Texture::ReleaseUnusedSince(sceneStart), 0u);  // Used in this scene: kept.
    EXPECT_TRUE(texture->Resident());
}

// The atlas loads while its picture is whole, and the damage comes between loading and first
// drawing, so the failure can only show in Id().
TEST_F(DataFolder, APictureDamagedAfterItsAtlasWasReadDrawsNothingAndSaysWhy) {
    WriteAtlas(folder.Path(), "Sprites/Hero", kHeroSprites);
    const auto sprite = resources.Load<Sprite>("sprite", "Sprites/Hero/hero");
    ASSERT_NE(sprite, nullptr);
    // The header is whole, the pixels are cut short.
    const auto png = folder.Path() / "Sprites/Hero.atlas.png";
    std::string bytes;
    {
        // The inner block closes the input file before the same path is written again.
        std::ifstream in(png, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes together. Forty
    // bytes keep the size readable but end inside the next chunk.
    WriteFile(png, bytes.substr(0, 40));
    // Opened after the atlas has loaded, so the count of one line at the end covers the two Id()
    // calls only.
    log::Capture capture;
    EXPECT_FALSE(sprite->texture->Id());
    EXPECT_TRUE(capture.Contains("Hero.atlas.png: not a readable picture", LogLevel::Error));
    EXPECT_TRUE(device.Textures().empty());
    // Asked again, it neither reads the file again nor repeats the error.
    EXPECT_FALSE(sprite->texture->Id());
    // Exactly one line after two failed calls: the failure is remembered.
    EXPECT_EQ(capture.Lines().size(), 1u);
}

// Runs a table of damages, each on a fresh copy of a good atlas. All but the last spoil the whole
// atlas; the last spoils single entries and leaves the rest usable.
TEST_F(DataFolder, ADamagedAtlasIsReportedWithItsFileAndCause) {
    struct Case {
        const char* name;
        // Gets the paths of the description and the picture and changes either on disk, before any
        // resources look at them.
        std::function<void(const std::filesystem::path& json, const std::filesystem::path& png)> damage;
        const char* message;
        // Whether the head sprite, entry 1 of the list, still loads after the damage.
        bool someLoad;
    };
    const Case cases[] = {
        {"not JSON", [](auto& j, auto&) { WriteFile(j, "{ \"image\": "); }, "not a valid atlas description", false},
        {"no picture", [](auto&, auto& p) { std::filesystem::remove(p); }, "Hero.atlas.png: cannot open", false},
        {"not a picture", [](auto&, auto& p) { WriteFile(p, "PNG? no"); }, "not a readable picture", false},
        {"wrong size",
         [](auto& j, auto&) {
             // The stream is a temporary that closes at the end of this statement, so the file can
             // be written again below.
             json d = json::parse(std::ifstream(j));
             d["width"] = 128;
             WriteFile(j, d.dump());
         },
         "the picture Hero.atlas.png is 64x64, the description says 128x64", false},
        {"picture elsewhere",
         [](auto& j, auto&) {
             json d = json::parse(std::ifstream(j));
             d["image"] = "../Hero.atlas.png";
             WriteFile(j, d.dump());
         },
         "/image must name a picture in the same folder", false},
        {"unknown field",
         [](auto& j, auto&) {
             json d = json::parse(std::ifstream(j));
             d["scale"] = 2;
             WriteFile(j, d.dump());
         },
         "unknown field \"scale\"", false},
        {"one bad entry",
         [](auto& j, auto&) {
             json d = json::parse(std::ifstream(j));
             // Entry 0 becomes 100 wide in a picture of 64. Entry 2 gets borders of 30 + 30 = 60
             // across a sprite of 32. Entry 1 stays good.
             d["sprites"][0]["w"] = 100;
             d["sprites"][2]["border"] = json::array({30, 0, 30, 0});
             WriteFile(j, d.dump());
         },
         "/sprites/0: the rectangle 100x32 at (0, 0) is empty or leaves the picture; left out", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder and new resources for every case, so nothing cached from an earlier case
        // can answer for a damaged file.
        TempDir data;
        WriteAtlas(data.Path(), "Sprites/Hero", kHeroSprites);
        c.damage(data.Path() / "Sprites/Hero.atlas.json", data.Path() / "Sprites/Hero.atlas.png");
        Resources local(data.Path());
        RegisterRenderResources(local, device, layers);
        log::Capture capture;
        auto sprite = local.Load<Sprite>("sprite", "Sprites/Hero/hero/head");
        EXPECT_EQ(sprite != nullptr, c.someLoad);
        EXPECT_TRUE(capture.Contains(c.message, LogLevel::Error)) << capture.Lines().at(0).text;
        // The description is named even when the fault lies in the picture, so a reader of the log
        // finds the atlas either way.
        EXPECT_TRUE(capture.Contains("Hero.atlas.json", LogLevel::Error));
        if (c.someLoad) {
            EXPECT_TRUE(capture.Contains("/sprites/2: /border is negative or wider than the sprite"));
            // Of three entries, two are left out with a message each, and the head remains alone.
            EXPECT_EQ(local.CachedUnder("sprite", "Sprites/Hero").size(), 1u);
        }
    }
}

TEST(Materials, TheFourBasicMaterialsLoadFromTheirFiles) {
    // The sources under assets/ are what the build copies into the data folder as they are.
    const std::filesystem::path assets = FURY_TEST_ASSETS_DIR;
    RecordingDevice device;
    Resources resources(assets);
    RegisterRenderResources(resources, device, std::make_shared<const SortingLayers>());
    struct Case {
        const char* path;
        Shader shader;
        // With -1 no index matches, so all four bytes must be 0, as for the normal material.
        int effect;  // The effect byte that must be full.
    };
    for (const Case& c :
         {Case{"Materials/Normal", Shader::Normal, -1}, Case{"Materials/Additive", Shader::Additive, 3},
          Case{"Materials/White", Shader::White, 0}, Case{"Materials/Greyscale", Shader::Greyscale, 1}}) {
        SCOPED_TRACE(c.path);
        auto material = resources.Load<Material>("material", c.path);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetShader(), c.shader);
        // Resolving with empty overrides shows the material's own values, as a renderer without
        // settings of its own would get them.
        const VertexEffect effect = material->Resolve({});
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(effect.effect[i], i == c.effect ? 255 : 0) << i;
        }
    }
}

// Resolves one material with overrides and then without, to show that the overrides live in the
// renderer's set and leave the shared material alone.
TEST(Materials, ARendererOverridesTheFloatsAndColourForItselfOnly) {
    Material grey("Materials/Greyscale", Shader::Greyscale);
    MaterialFloats own;
    EXPECT_TRUE(own.Set("_Mask", 1.0f));  // All colour back.
    EXPECT_TRUE(own.Set("_WhitePower", 0.5f));
    EXPECT_TRUE(own.Set("_Timer", 2.0f));  // Held to 0..1.
    own.colour = glm::vec4(1, 0, 0, 1);
    const VertexEffect effect = grey.Resolve(own);
    // 0.5 * 255 = 127.5, which rounds up to 128.
    EXPECT_EQ(effect.effect[0], 128);
    EXPECT_EQ(effect.effect[1], 0);
    // 2.0 is held to 1, so the byte is full instead of running over.
    EXPECT_EQ(effect.effect[2], 255);
    EXPECT_EQ(effect.glow[0], 255);
    EXPECT_EQ(effect.glow[1], 0);
    // Greyscale alone gives a full byte here, where the override of _Mask to 1 gave 0.
    EXPECT_EQ(grey.Resolve({}).effect[1], 255);
    // Set() reports an unknown name by returning false.
    EXPECT_FALSE(own.Set("_Glow", 1.0f));
}

// Parses text directly, without a folder. A failure returns null and puts the file name and the
// cause in the error string.
TEST(Materials, ABadMaterialFileSaysWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{ \"shader\": \"glass\" }", "/shader must be one of normal, additive, white, greyscale"},
        {"{ }", "needs a \"shader\""},
        {"{ \"shader\": \"white\", \"blend\": 1 }", "unknown field \"blend\""},
        {"{ \"shader\": \"normal\", \"floats\": { \"_Glow\": 1 } }", "/floats/_Glow is not a material float"},
        {"{ \"shader\": \"normal\", \"color\": [1, 0] }", "/color must be a list of 3 or 4 numbers"},
        {"[ \"normal\" ", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(Material::Parse(c.text, "Materials/Glass.json", "Materials/Glass", error), nullptr);
        EXPECT_NE(error.find("Materials/Glass.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    // The good case after the bad ones: a leading // comment is accepted, and the file name and
    // the resource path are passed separately.
    auto tinted = Material::Parse(
        "// A comment.\n{ \"shader\": \"additive\", \"color\": [1, 0.5, 0], "
        "\"floats\": { \"_Timer\": 0.25 } }",
        "Tinted.json", "Materials/Tinted", error);
    ASSERT_NE(tinted, nullptr) << error;
    // The file gives three numbers; the fourth, alpha, becomes 1.
    EXPECT_EQ(tinted->Colour(), glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(tinted->Float("_Timer"), 0.25f);
}

// First copies a template that uses the renderer's fields and reads them back, then breaks one
// field at a time. Templates need both the resources, to find what is named, and the registry, to
// know the component types.
TEST_F(DataFolder, TemplatesNameSpritesMaterialsAndLayersAndWrongNamesAreErrorsWithTheirPlace) {
    WriteAtlas(folder.Path(), "Sprites/Hero", kHeroSprites);
    WriteFile(folder.Path() / "Materials/Additive.json", "{ \"shader\": \"additive\" }");
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    for (const char* name : {"SpriteRenderer", "SortingGroup", "LineRenderer", "TilemapRenderer", "Camera"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    WriteFile(folder.Path() / "Prefabs/Sign.json", R"json({ "components": [ { "type": "SpriteRenderer",
        "sprite": "Sprites/Hero/Shop (New)", "material": "Materials/Additive", "sortingLayer": "Effect",
        "sortingOrder": 3, "drawMode": "sliced", "size": [2, -1], "flipX": true, "color": [1, 0, 0],
        "materialFloats": { "_WhitePower": 0.5, "_Color": [0, 1, 0, 1] } } ] })json");
    Templates templates(resources, registry);
    World world;
    Object* sign = templates.Copy(world, "Prefabs/Sign");
    ASSERT_NE(sign, nullptr) << templates.Errors().front();
    const auto& sprite = *sign->Get<SpriteRenderer>();
    ASSERT_NE(sprite.GetSprite(), nullptr);
    EXPECT_EQ(sprite.GetSprite()->path, "Sprites/Hero/Shop (New)");
    EXPECT_EQ(sprite.GetMaterial().GetShader(), Shader::Additive);
    // The name is looked up in the same layer list the fixture registered, so the two values can
    // be compared.
    EXPECT_EQ(sprite.SortingLayer(), *layers->Find("Effect"));
    EXPECT_EQ(sprite.SortingOrder(), 3);
    EXPECT_EQ(sprite.Mode(), DrawMode::Sliced);
    // The negative height is kept as written, neither refused nor made positive.
    EXPECT_EQ(sprite.Size(), glm::vec2(2, -1));
    EXPECT_TRUE(sprite.FlipX());
    EXPECT_EQ(sprite.Color(), glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(sprite.GetFloat("_WhitePower"), 0.5f);
    // _Color stands among the floats but holds four numbers. It is kept apart from the renderer's
    // own color, which is still red above.
    EXPECT_EQ(sprite.MaterialColor(), glm::vec4(0, 1, 0, 1));

    struct Case {
        const char* field;
        const char* message;
    };
    // Each message begins with the path to the field inside the JSON, so component 0's sprite is
    // /components/0/sprite.
    const Case cases[] = {
        {R"("sprite": "Sprites/Hero/cape")", "/components/0/sprite: no sprite \"Sprites/Hero/cape\""},
        {R"("material": "Materials/Glass")", "/components/0/material: no material \"Materials/Glass\""},
        {R"("sortingLayer": "Sky")", "/components/0/sortingLayer: no sorting layer \"Sky\""},
        {R"("drawMode": "stretched")", "/components/0/drawMode: expected a draw mode: simple, tiled or sliced"},
        {R"("materialFloats": { "_Glow": 1 })", "/components/0/materialFloats/_Glow: \"_Glow\" is not a material"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        WriteFile(folder.Path() / "Prefabs/Bad.json",
                  std::string(R"({ "components": [ { "type": "SpriteRenderer", )") + c.field + " } ] }");
        // The file has the same path in every case, so each case starts with a Templates that has
        // not read it yet.
        Templates fresh(resources, registry);
        log::Capture capture;
        // One wrong name fails the whole copy; no object with a field left out is returned.
        EXPECT_EQ(fresh.Copy(world, "Prefabs/Bad"), nullptr);
        EXPECT_TRUE(capture.Contains(std::string("Prefabs/Bad.json: ") + c.message, LogLevel::Error))
            << (capture.Lines().empty() ? "" : capture.Lines().front().text);
    }
}

// Goes through the type's property table by name, the way in that needs no knowledge of the
// component's class.
TEST(Animation, SpriteRenderersOfferTheirLookToClips) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    const TypeInfo* info = registry.Find("SpriteRenderer");
    ASSERT_NE(info, nullptr);
    for (const char* name : {"sprite", "color", "flipX", "flipY", "size", "sortingOrder", "_WhitePower"}) {
        EXPECT_NE(info->FindProperty(name), nullptr) << name;
    }
    // The kind is the same word that Load takes for sprites, so a value naming a sprite can be
    // looked up by it.
    EXPECT_EQ(info->FindProperty("sprite")->resourceKind, "sprite");
    SpriteRenderer sprite;
    info->FindProperty("_WhitePower")->set(sprite, AnimatedValue(0.75f));
    EXPECT_FLOAT_EQ(sprite.GetFloat("_WhitePower"), 0.75f);
    info->FindProperty("color")->set(sprite, AnimatedValue(glm::vec4(0, 0, 1, 0.5f)));
    // std::get throws if the property returned another type, so this checks the type as well as
    // the value.
    EXPECT_EQ(std::get<glm::vec4>(info->FindProperty("color")->get(sprite)), glm::vec4(0, 0, 1, 0.5f));
}

TEST(Pictures, WritingAndReadingPngReportTheFileAndCause) {
    TempDir folder;
    Image image;
    image.width = 2;
    image.height = 1;
    // Two pixels of four bytes: opaque red, then blue with alpha 128. The half-clear pixel must
    // come back byte for byte.
    image.pixels = {255, 0, 0, 255, 0, 0, 255, 128};
    std::string error;
    ASSERT_TRUE(WritePng(folder.Path() / "shot.png", image, error)) << error;
    Image back;
    ASSERT_TRUE(LoadPng(folder.Path() / "shot.png", back, error)) << error;
    EXPECT_EQ(back.pixels, image.pixels);
    // A finished write leaves no partial file beside the picture.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "shot.png.partial"));

    // The folder does not exist, and writing fails instead of creating it.
    EXPECT_FALSE(WritePng(folder.Path() / "missing" / "shot.png", image, error));
    EXPECT_NE(error.find("missing/shot.png: cannot create"), std::string::npos) << error;
    EXPECT_FALSE(LoadPng(folder.Path() / "nothing.png", back, error));
    EXPECT_NE(error.find("nothing.png: cannot open"), std::string::npos) << error;
    Image empty;
    // An image without size or pixels is refused.
    EXPECT_FALSE(WritePng(folder.Path() / "empty.png", empty, error));
}
