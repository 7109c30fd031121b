/*
 * Renders an SVG drawing through rsvg-convert and describes the resulting images in a JSON
 * manifest. BakeSvg parses the drawing, renders it whole, then renders each piece from a variant
 * of the SVG text and crops it. Every render uses the same canvas size, so a piece's bounds are
 * also its place in the whole image. The manifest is removed first and written last, so its
 * presence marks a finished bake.
 */
#include "baker/sprite_bake.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "baker/error.h"
#include "baker/figure.h"
#include "baker/files.h"
#include "baker/image.h"
#include "baker/process.h"
#include "baker/xml.h"

namespace bake {

using Json = nlohmann::ordered_json;

// Rounds to thousandths first, so 2.0004 is written as 2 and 0.12345 as 0.123. The 1e9 limit keeps
// the cast well within long long; larger whole numbers stay floating point.
Json JsonNumber(double value) {
    const double rounded = std::round(value * 1000.0) / 1000.0;
    if (rounded == std::floor(rounded) && std::abs(rounded) < 1e9) {
        return static_cast<long long>(rounded);
    }
    return rounded;
}

// `svg` is what gets rendered and `source` is what errors name. They differ for pieces, whose SVG
// is a temporary file the drawing's author never sees.
void RenderSvg(const std::string& rsvgConvert, const std::filesystem::path& svg, int width, int height,
               const std::filesystem::path& target, const std::filesystem::path& scratch,
               const std::filesystem::path& source) {
    const ProcessResult result = Run({rsvgConvert, "--width", std::to_string(width), "--height", std::to_string(height),
                                      "--format", "png", "--output", target.string(), svg.string()},
                                     scratch / "rsvg-convert.log");
    if (result.exitCode != 0) {
        Fail(source, fmt::format("rsvg-convert failed ({}): {}", result.exitCode, Tail(result.output)));
    }
}

namespace {

Json PointJson(Point point) {
    return Json::array({JsonNumber(point.x), JsonNumber(point.y)});
}

}  // namespace

void BakeSvg(const SpriteBake& bake) {
    // A failed bake leaves no manifest, so the atlas step cannot pack stale images.
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing.
    std::filesystem::remove(bake.manifest, ignored);

    const std::string text = ReadText(bake.source);
    const XmlDocument document = ParseXml(text, bake.source);
    const SvgFigure figure = ReadFigure(document, bake.source);
    const double scale = figure.scale.value_or(bake.scale);
    const SpriteSize size = CanvasPixels(figure, scale);
    // Checked before anything is rendered. 4096 itself is allowed; a drawing that scales down to 0
    // pixels is refused.
    if (size.w < 1 || size.h < 1 || size.w > 4096 || size.h > 4096) {
        Fail(bake.source, fmt::format("bakes to {}x{} pixels; it should be 1 to 4096 each way", size.w, size.h));
    }

    const std::filesystem::path folder = bake.manifest.parent_path();
    const std::string stem = bake.source.stem().string();
    const ScratchFolder scratch(folder, stem);
    // One value serves the whole figure and its pieces, as all are rendered at the same scale.
    const double ppu = PixelsPerUnit(scale);

    const std::filesystem::path wholeImage = folder / (stem + ".png");
    RenderSvg(bake.rsvgConvert, bake.source, size.w, size.h, wholeImage, scratch.Path(), bake.source);
    if (!AlphaBounds(LoadPng(wholeImage))) {
        Fail(bake.source, "draws nothing");
    }
    // Json is ordered_json, so keys appear in the manifest in the order they are set here.
    Json whole;
    whole["path"] = bake.resourcePath;
    whole["image"] = stem + ".png";
    whole["w"] = size.w;
    whole["h"] = size.h;
    whole["pivot"] = PointJson(FigurePivot(figure, scale));
    whole["ppu"] = JsonNumber(ppu);
    if (figure.border) {
        whole["border"] = BorderPixels(*figure.border, scale, size);
    }
    // The whole figure is the first entry; pieces follow in the figure's order.
    Json sprites = Json::array({whole});

    // For "hero" this clears the folder "hero", not "hero.png" beside it, which was rendered
    // above.
    std::filesystem::remove_all(folder / stem, ignored);  // pieces renamed or removed since the last bake
    if (!figure.pieces.empty()) {
        CreateFolders(folder / stem);
    }
    for (const SvgPiece& piece : figure.pieces) {
        const std::filesystem::path pieceSvg = scratch / (piece.name + ".svg");
        WriteTextAtomically(pieceSvg, PieceOnly(text, document, piece));
        const std::filesystem::path rendered = scratch / (piece.name + ".png");
        // Rendered at the full canvas size, not the piece's own, so that the bounds found below
        // are positions on the figure.
        RenderSvg(bake.rsvgConvert, pieceSvg, size.w, size.h, rendered, scratch.Path(), bake.source);
        const Image canvas = LoadPng(rendered);
        const auto bounds = AlphaBounds(canvas);
        if (!bounds) {
            Fail(bake.source, piece.line, fmt::format("piece '{}' draws nothing", piece.name));
        }
        const std::string image = stem + "/" + piece.name + ".png";
        // A piece covering 30x20 pixels from (40, 10) on the canvas is saved as a 30x20 image, and
        // its entry gets the offset [40, 10].
        SavePng(folder / image, Crop(canvas, *bounds));
        Json entry;
        entry["path"] = bake.resourcePath + "/" + piece.name;
        entry["image"] = image;
        entry["w"] = bounds->w;
        entry["h"] = bounds->h;
        // The bounds are passed along because the saved image starts at their corner, not at the
        // canvas's.
        entry["pivot"] = PointJson(PiecePivot(figure, piece, scale, *bounds));
        entry["ppu"] = JsonNumber(ppu);
        entry["figure"] = bake.resourcePath;
        entry["offset"] = Json::array({bounds->x, bounds->y});
        sprites.push_back(std::move(entry));
    }

    Json manifest;
    manifest["source"] = bake.source.string();
    manifest["sprites"] = std::move(sprites);
    // Any failure above has thrown by now, which may leave images in the folder but no manifest to
    // list them.
    WriteTextAtomically(bake.manifest, manifest.dump(2) + "\n");
}

}  // namespace bake
