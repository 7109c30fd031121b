// Reading drawings: the arithmetic that places pieces and pivots, the drawing faults the baker refuses, and
// baking a real drawing through the SVG renderer.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "baker/error.h"
#include "baker/figure.h"
#include "baker/image.h"
#include "baker/sprite_bake.h"
#include "baker/xml.h"
#include "scratch.h"

namespace bake {
namespace {

// Drawings are tested in three stages: parsing text into a figure with its pieces, computing pixel
// positions from it, and rendering it into PNGs with a manifest. FigureOf chains ParseXml and
// ReadFigure under a fixed file name, so syntax errors and drawing faults come out in the same
// "test.svg:line:" form. The geometry and fault tests need only strings. The SvgBakeTest cases run
// the external renderer in a scratch folder and check the manifest, the pixels and what a failed
// bake leaves behind.
SvgFigure FigureOf(std::string_view text) {
    return ReadFigure(ParseXml(text, "test.svg"), "test.svg");
}

TEST(FigureGeometry, PivotsAndBordersInSpritePixels) {
    // A 128 canvas whose viewBox starts at (-10, -20), baked at scale 2.
    SvgFigure figure = FigureOf(
        R"(<svg viewBox="-10 -20 128 128" data-border="10 12.5 20 0.2"><g id="piece-a" data-pivot="50 40"/><g id="piece-b"/></svg>)");
    EXPECT_EQ(CanvasPixels(figure, 2).w, 256);
    EXPECT_EQ(CanvasPixels(figure, 1.5).h, 192);
    EXPECT_EQ(FigurePivot(figure, 2), (Point{128, 256}));  // bottom centre without a pivot
    // Borders scale with the canvas and round to whole pixels: 12.5 x 2 = 25, and 0.2 x 2 = 0.4
    // becomes 0.
    EXPECT_EQ(BorderPixels(*figure.border, 2, CanvasPixels(figure, 2)), (std::array<int, 4>{20, 25, 40, 0}));
    // A bar whose ends meet in its middle, 40 x 18 with borders of 9, at 1.5: 13.5 rounds to 14, and 14 + 14
    // would not fit its 27 pixels.
    SvgFigure bar = FigureOf(R"(<svg viewBox="0 0 40 18" data-border="9 9 9 9"/>)");
    // Entries 0 and 2 share the 60 pixel width and keep their rounded 14. Entries 1 and 3 share
    // the 27 pixel height, and both drop to 13 instead of one of them giving way, so the bar stays
    // symmetric.
    EXPECT_EQ(BorderPixels(*bar.border, 1.5, CanvasPixels(bar, 1.5)), (std::array<int, 4>{14, 13, 14, 13}));
    // 98 canvas units make one world unit, so the value grows with the bake scale.
    EXPECT_DOUBLE_EQ(PixelsPerUnit(2), 196);

    // The piece's pivot is its canvas point moved into its crop: (50+10)*2 - 100, (40+20)*2 - 30.
    const PixelRect crop{100, 30, 40, 60};
    // The result lies below the 60 pixel high crop. A pivot may fall outside its piece and is not
    // clamped.
    EXPECT_EQ(PiecePivot(figure, figure.pieces[0], 2, crop), (Point{20, 90}));
    // Without one, the centre of the crop.
    EXPECT_EQ(PiecePivot(figure, figure.pieces[1], 2, crop), (Point{20, 30}));

    // A figure's own pivot is also given in canvas units and shifted by the viewBox origin: (54 +
    // 10) x 2 = 128 and (98 + 20) x 2 = 236.
    figure.pivot = Point{54, 98};
    EXPECT_EQ(FigurePivot(figure, 2), (Point{128, 236}));
}

TEST(FigureGeometry, CanvasFromSizeWhenThereIsNoViewBox) {
    // One size carries a px suffix and the other none; both are read as plain canvas units.
    const SvgFigure figure = FigureOf(R"(<svg width="98px" height="49"><g/></svg>)");
    EXPECT_EQ(CanvasPixels(figure, 2).w, 196);
    EXPECT_EQ(CanvasPixels(figure, 2).h, 98);
}

TEST(FigureFaults, RefusedWithFileAndLine) {
    struct Case {
        const char* svg;
        int line;
        const char* cause;
    };
    // Lines count from 1 and point at the offending element: a duplicate is reported at its second
    // use, and an unclosed group at the tag that closes too early, with the group's own line in
    // the message.
    const Case cases[] = {
        {"<svg viewBox=\"0 0 64 64\">\n<defs><filter id=\"s\">\n<feDropShadow dx=\"2\"/></filter></defs>\n</svg>", 3,
         "feDropShadow"},
        {"<svg viewBox=\"0 0 64 64\">\n<g id=\"piece-a\"/>\n<g id=\"piece-a\"/></svg>", 3, "second piece named 'a'"},
        {"<svg viewBox=\"0 0 64 64\">\n<rect id=\"piece-a\"/></svg>", 2, "must be a <g>"},
        {"<svg viewBox=\"0 0 64 64\"><defs>\n<g id=\"piece-a\"/></defs></svg>", 2, "inside <defs>"},
        {"<svg viewBox=\"0 0 64 64\">\n<image href=\"grass.png\"/></svg>", 2, "self-contained"},
        {"<svg viewBox=\"0 0 64 64\">\n<g id=\"piece-a\" data-pivot=\"3\"/></svg>", 2, "should be 2 numbers"},
        {"<svg viewBox=\"0 0 64 64\">\n<g id=\"piece-a b\"/></svg>", 2, "piece name"},
        {"<svg>\n<g/></svg>", 1, "needs a viewBox"},
        {"<svg viewBox=\"0 0 64 64\" data-border=\"40 0 40 0\"/>", 1, "fit inside the canvas"},
        {"<svg viewBox=\"0 0 64 64\">\n<g>\n</svg>", 3, "closes <g> of line 2"},
        {"<svg viewBox=\"0 0 64 64\">\n<g fill=red/></svg>", 2, "not quoted"},
    };
    for (const Case& c : cases) {
        const std::string message = BakeErrorOf([&] { FigureOf(c.svg); });
        EXPECT_NE(message.find("test.svg:" + std::to_string(c.line) + ":"), std::string::npos) << message;
        EXPECT_NE(message.find(c.cause), std::string::npos) << message;
    }
}

TEST(FigureFaults, PieceOnlyHidesTheRest) {
    const std::string text =
        R"(<svg viewBox="0 0 64 64"><rect visibility="visible"/><g id="piece-a" style="fill:red"><g id="piece-b"/></g></svg>)";
    const XmlDocument document = ParseXml(text, "test.svg");
    const SvgFigure figure = ReadFigure(document, "test.svg");
    // The rest is hidden rather than removed, so the canvas and transforms that place the piece
    // stay as they were. A style wins over the rect's visibility attribute. The piece's own style
    // is extended at its end, where the later declaration counts. The nested piece is hidden again
    // because it would inherit visibility from its parent.
    const std::string only = PieceOnly(text, document, figure.pieces[0]);
    EXPECT_EQ(
        only,
        R"(<svg style="visibility:hidden" viewBox="0 0 64 64"><rect style="visibility:hidden" visibility="visible"/>)"
        R"(<g id="piece-a" style="fill:red;visibility:visible"><g style="visibility:hidden" id="piece-b"/></g></svg>)");
}

class SvgBakeTest : public BakeTest {
protected:
    // The manifest path is the same for every drawing, so a test can put an old manifest there
    // first or look for one afterwards. An error from BakeSvg leaves before the manifest is read.
    nlohmann::json Bake(const std::filesystem::path& svg) {
        SpriteBake bake;
        bake.source = svg;
        bake.resourcePath = "Sprites/Test/figure";
        bake.manifest = Path("bake/figure.sprite.json");
        bake.rsvgConvert = FURY_RSVG_CONVERT;
        BakeSvg(bake);
        return nlohmann::json::parse(ReadText(bake.manifest));
    }
};

TEST_F(SvgBakeTest, PiecesKeepTheirPlaceInTheFigure) {
    // The piece sits under a translated group and holds a nested piece, which it must not draw.
    const auto svg = Write("figure.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <rect x="0" y="0" width="8" height="8" fill="#2a1e33"/>
  <g transform="translate(10 4)">
    <g id="piece-arm" data-pivot="20 14">
      <rect x="10" y="20" width="15" height="10" fill="#3f6fc4"/>
      <g id="piece-hand"><rect x="40" y="40" width="4" height="4" fill="#ffd9b3"/></g>
    </g>
  </g>
</svg>)svg");
    const nlohmann::json manifest = Bake(svg);
    const auto& sprites = manifest["sprites"];
    // The whole figure comes first, then its pieces in document order, with the nested hand as an
    // entry of its own.
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0]["path"], "Sprites/Test/figure");
    EXPECT_EQ(sprites[0]["w"], 128);
    EXPECT_EQ(sprites[0]["pivot"], nlohmann::json::parse("[64, 128]"));

    const auto& arm = sprites[1];
    EXPECT_EQ(arm["path"], "Sprites/Test/figure/arm");
    EXPECT_EQ(arm["figure"], "Sprites/Test/figure");
    // The offset is where the crop sits in the baked figure, with the group's translation
    // included.
    EXPECT_EQ(arm["offset"], nlohmann::json::parse("[40, 48]"));  // (10 + 10, 20 + 4) x 2
    EXPECT_EQ(arm["w"], 30);
    EXPECT_EQ(arm["h"], 20);                                     // the nested hand is not part of it
    // The pivot is read in canvas units, so translate(10 4) moves the drawing but not the pivot.
    // Here it ends up above the crop, hence the negative y.
    EXPECT_EQ(arm["pivot"], nlohmann::json::parse("[0, -20]"));  // (20, 14) x 2 - (40, 48)
    // The hand is at (40 + 10, 40 + 4) x 2. It has no pivot of its own, so it gets the centre of
    // its 8x8 crop.
    EXPECT_EQ(sprites[2]["offset"], nlohmann::json::parse("[100, 88]"));
    EXPECT_EQ(sprites[2]["pivot"], nlohmann::json::parse("[4, 4]"));

    const Image image = LoadPng(Path("bake/figure/arm.png"));
    EXPECT_EQ(image.At(0, 0)[2], 0xc4);  // the arm's own colour, at full coverage
    EXPECT_EQ(image.At(0, 0)[3], 255);
}

TEST_F(SvgBakeTest, DropShadowIsRefusedAndLeavesNoManifest) {
    // An earlier bake's manifest is already in place. The failed bake has to remove it, or the old
    // result would pass for the new drawing's.
    Write("bake/figure.sprite.json", "{}");
    const auto svg = Write("shadowed.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <filter id="shadow"><feDropShadow dx="0" dy="2" stdDeviation="1"/></filter>
  <rect width="20" height="20" filter="url(#shadow)"/>
</svg>)svg");
    const std::string message = BakeErrorOf([&] { Bake(svg); });
    EXPECT_NE(message.find(svg.string() + ":2: feDropShadow"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(Path("bake/figure.sprite.json")));
}

TEST_F(SvgBakeTest, EmptyPieceIsAnError) {
    const auto svg = Write("figure.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <rect width="20" height="20"/>
  <g id="piece-ghost" opacity="0"><rect width="20" height="20"/></g>
</svg>)svg");
    // Zero opacity leaves no visible pixel to crop to, so the bake stops at the piece's line
    // instead of writing an empty sprite.
    const std::string message = BakeErrorOf([&] { Bake(svg); });
    EXPECT_NE(message.find(":3: piece 'ghost' draws nothing"), std::string::npos) << message;
}

}  // namespace
}  // namespace bake
