// Packing sprites into atlases: no two ever overlap, padding and extrusion surround each, and the atlas image
// holds premultiplied pixels where its description says.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "baker/atlas.h"
#include "baker/error.h"
#include "baker/image.h"
#include "scratch.h"

namespace bake {
namespace {

// Two layers are tested here. Pack is plain arithmetic: it takes sprite sizes, a padding and a
// largest side, and gives back a page size with one place per sprite in input order, or nothing
// when they do not fit. BuildAtlas works on files: it reads sprite manifests and their PNGs and
// writes one atlas image with a JSON description. The Pack tests use random and hand-worked sizes,
// while the build tests run in a scratch folder and read the results back.
TEST(AtlasPacking, NeverOverlapsAndStaysInside) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // The generator's numbers are fixed by the standard, but the distributions' are not, so a
        // seed repeats its sizes with one standard library and may give others with another.
        std::mt19937 random(seed);
        // Mixes of tiny pieces, tiles, long bars and a few big figures.
        std::uniform_int_distribution<int> count(1, 120);
        // Every fourth seed, ten of the forty, may draw sides up to 600.
        std::uniform_int_distribution<int> side(1, seed % 4 == 0 ? 600 : 140);
        std::vector<SpriteSize> sizes(static_cast<std::size_t>(count(random)));
        for (SpriteSize& size : sizes) {
            size = {side(random), side(random)};
        }
        const auto packing = Pack(sizes, kAtlasPadding, kAtlasMaxSide);
        ASSERT_TRUE(packing) << "seed " << seed;
        EXPECT_EQ(packing->width % 64, 0) << "seed " << seed;
        EXPECT_EQ(packing->height % 4, 0) << "seed " << seed;
        long long area = 0;
        int reached = 0;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            area += static_cast<long long>(sizes[i].w + 2 * kAtlasPadding) * (sizes[i].h + 2 * kAtlasPadding);
            // The padding below the lowest sprite belongs to the page. Rounding that height up to
            // a multiple of 4 can then leave at most 3 empty rows.
            reached = std::max(reached, packing->places[i].Bottom() + kAtlasPadding);
        }
        // The page is cut just below the lowest sprite, and packs them well enough that little is left empty.
        EXPECT_LT(packing->height - reached, 4) << "seed " << seed;
        // This bound holds for these seeds, not for any input: a lone 1x1 sprite would leave even
        // the smallest page, 64 wide, nearly empty. Changing the seeds or size ranges can break it
        // without a change in Pack.
        EXPECT_GT(static_cast<double>(area) / (static_cast<double>(packing->width) * packing->height), 0.6)
            << "seed " << seed;
        ASSERT_EQ(packing->places.size(), sizes.size());
        std::vector<PixelRect> padded;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const PixelRect& place = packing->places[i];
            EXPECT_EQ(place.w, sizes[i].w);
            EXPECT_EQ(place.h, sizes[i].h);
            // The rectangles compared include the padding, so neighbours keep two paddings between
            // them, one for each sprite's extruded edge. Checking each against the earlier ones
            // covers every pair once.
            const PixelRect withPadding{place.x - kAtlasPadding, place.y - kAtlasPadding, place.w + 2 * kAtlasPadding,
                                        place.h + 2 * kAtlasPadding};
            EXPECT_GE(withPadding.x, 0);
            EXPECT_GE(withPadding.y, 0);
            EXPECT_LE(withPadding.Right(), packing->width);
            EXPECT_LE(withPadding.Bottom(), packing->height);
            for (const PixelRect& other : padded) {
                ASSERT_FALSE(withPadding.Overlaps(other)) << "seed " << seed << " sprite " << i;
            }
            padded.push_back(withPadding);
        }
    }
}

TEST(AtlasPacking, ChoosesTheSmallestSizeAndRefusesTooMuch) {
    const auto one = Pack({{60, 60}}, kAtlasPadding, kAtlasMaxSide);
    ASSERT_TRUE(one);
    // 60 plus a padding of 2 on both sides is exactly 64, so the sprite fills the page with
    // nothing to spare.
    EXPECT_EQ(one->width, 64);
    EXPECT_EQ(one->height, 64);
    const auto two = Pack({{60, 60}, {60, 60}}, kAtlasPadding, kAtlasMaxSide);
    ASSERT_TRUE(two);
    // Only the area is fixed: 128x64 and 64x128 are equally good.
    EXPECT_EQ(two->width * two->height, 128 * 64);
    // Padded, each square is 1004 wide, so a 2048 page holds two by two and the fifth has no
    // place. Pack then returns nothing instead of a partial page.
    EXPECT_FALSE(Pack(std::vector<SpriteSize>(5, {1000, 1000}), kAtlasPadding, 2048));
}

TEST(AtlasPacking, APageIsCutToThePicturesAndWideOnesStayWide) {
    // A story page twice the screen's height takes a page of its own size, not 2048x4096, nearly twice the memory.
    const auto tall = Pack({{1080, 3840}}, kAtlasPadding, kAtlasMaxSide);
    ASSERT_TRUE(tall);
    // 1080 + 4 rounds up to 17 x 64 = 1088, and 3840 + 4 is already a multiple of 4.
    EXPECT_EQ(tall->width, 1088);
    EXPECT_EQ(tall->height, 3844);
    // A wide picture keeps a wide page; of two pages of one area, the squarer is chosen.
    const auto wide = Pack({{300, 100}}, kAtlasPadding, kAtlasMaxSide);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 320);
    EXPECT_EQ(wide->height, 104);
    const auto two = Pack({{100, 100}, {100, 100}}, kAtlasPadding, kAtlasMaxSide);
    ASSERT_TRUE(two);
    // Each padded square is 104. Side by side they need 256x104, stacked 128x208: the same 26624
    // pixels, so the squarer page wins.
    EXPECT_EQ(two->width, 128);
    EXPECT_EQ(two->height, 208);
}

class AtlasBuildTest : public BakeTest {};

TEST_F(AtlasBuildTest, PremultipliesAndExtrudesEdges) {
    // A 3x2 sprite: a half-transparent red left column, an opaque green rest.
    Image tile(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            std::uint8_t* pixel = tile.At(x, y);
            pixel[0] = x == 0 ? 255 : 0;
            pixel[1] = x == 0 ? 0 : 200;
            pixel[3] = x == 0 ? 128 : 255;
        }
    }
    // SavePng is called before Write, which would otherwise have made the folder.
    std::filesystem::create_directories(Path("bake"));
    SavePng(Path("bake/tile.png"), tile);
    // The image name is relative to the manifest's own folder.
    Write("bake/tile.sprite.json", R"({"source": "tile.svg", "sprites": [
        {"path": "Sprites/Room/tile", "image": "tile.png", "w": 3, "h": 2, "pivot": [1.5, 1], "ppu": 196}]})");
    BuildAtlas({Path("bake/tile.sprite.json")}, Path("data/Room.atlas.png"), Path("data/Room.atlas.json"));

    const auto description = nlohmann::json::parse(ReadText(Path("data/Room.atlas.json")));
    EXPECT_EQ(description["image"], "Room.atlas.png");
    const auto& sprite = description["sprites"][0];
    EXPECT_EQ(sprite["path"], "Sprites/Room/tile");
    EXPECT_EQ(sprite["pivot"], nlohmann::json::parse("[1.5, 1]"));
    // The described position is the sprite's own first pixel, with the padding lying outside it.
    const int x = sprite["x"];
    const int y = sprite["y"];
    const Image atlas = LoadPng(Path("data/Room.atlas.png"));
    EXPECT_EQ(atlas.width, description["width"].get<int>());

    EXPECT_EQ(atlas.At(x, y)[0], 128);  // 255 x 128 / 255
    EXPECT_EQ(atlas.At(x, y)[3], 128);
    // Each padding pixel repeats the nearest edge pixel, premultiplied like the rest: the left
    // side shows 128, not 255. The sprite's last column is x + 2 and its last row y + 1, so the
    // offsets start from there.
    for (int pad = 1; pad <= kAtlasPadding; ++pad) {
        EXPECT_EQ(atlas.At(x - pad, y)[0], 128) << "left edge, " << pad;
        EXPECT_EQ(atlas.At(x + 2 + pad, y + 1)[1], 200) << "right edge, " << pad;
        EXPECT_EQ(atlas.At(x + 2 + pad, y - pad)[1], 200) << "corner, " << pad;
        EXPECT_EQ(atlas.At(x + 1, y + 1 + pad)[3], 255) << "bottom edge, " << pad;
    }
}

TEST_F(AtlasBuildTest, DamagedManifestNamesItself) {
    const auto manifest = Write("bake/broken.sprite.json", R"({"source": "x.svg", "sprites": [{"path": 3}]})");
    const std::string message =
        BakeErrorOf([&] { BuildAtlas({manifest}, Path("data/X.atlas.png"), Path("data/X.atlas.json")); });
    EXPECT_NE(message.find(manifest.string()), std::string::npos) << message;
    // A failed build leaves no description behind that could be taken for a finished atlas.
    EXPECT_FALSE(std::filesystem::exists(Path("data/X.atlas.json")));
}

}  // namespace
}  // namespace bake
