#pragma once
// A contact sheet: every sprite of a set laid out on the game's backdrop colour with its name under it and its
// pivot marked, for looking at a set of drawings at once, at baked size or at the reference screen's size.

#include <filesystem>
#include <string>

namespace bake {

struct SheetOptions {
    double scale = 1;      // 0.5 shows baked sprites at their size on the 720-wide reference screen
    int width = 1440;      // the sheet's width in pixels; rows wrap to it
    double bakeScale = 2;  // for SVG sources
    std::string rsvgConvert = "rsvg-convert";
};

/// `input` is an atlas description (.atlas.json), a bake manifest (.sprite.json), an SVG drawing, or a folder
/// of any one of those kinds (atlases first). Throws bake::Error naming the input.
void MakeContactSheet(const std::filesystem::path& input, const std::filesystem::path& output,
                      const SheetOptions& options);

}  // namespace bake
