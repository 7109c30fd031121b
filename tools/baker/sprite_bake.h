#pragma once
// Baking one SVG drawing: the whole figure as one image, each named piece cropped to what it draws, and a
// manifest that the atlas step packs from.

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace bake {

struct SpriteBake {
    std::filesystem::path source;    // the .svg
    std::string resourcePath;        // "Sprites/Hero/hero": the folder under assets/ and the file's stem
    std::filesystem::path manifest;  // "<bake folder>/hero.sprite.json"; images go beside it
    double scale = 2;                // unless the drawing sets data-scale
    std::string rsvgConvert = "rsvg-convert";
};

/// Bakes the drawing and writes the manifest last, so that a manifest always describes complete images. Throws
/// bake::Error naming the source.
void BakeSvg(const SpriteBake& bake);

/// Renders the drawing to `target` at the given scale, with rsvg-convert; `scratch` holds its log.
void RenderSvg(const std::string& rsvgConvert, const std::filesystem::path& svg, int width, int height,
               const std::filesystem::path& target, const std::filesystem::path& scratch,
               const std::filesystem::path& source);

/// A number for the JSON files: whole numbers stay whole, others keep three decimals.
nlohmann::ordered_json JsonNumber(double value);

}  // namespace bake
