#pragma once
// What the baker reads from an SVG drawing: its canvas, its bake settings and its named pieces, and the
// arithmetic that turns canvas units into the sprite pixels written to an atlas.
//
// Conventions (docs/content.md has the full list): a piece is a <g> whose id starts with "piece-"; the pivot
// is `data-pivot="x y"` on the root or on a piece, in canvas units; `data-border="l t r b"` on the root makes a
// nine-slice sprite; `data-scale="N"` overrides the bake scale.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "baker/image.h"
#include "baker/xml.h"

namespace bake {

/// A world unit is 98 pixels of a 128-wide reference canvas; a bake at scale 2 gives 196 pixels a unit.
inline constexpr double kCanvasUnitsPerWorldUnit = 98.0;

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct SvgPiece {
    std::string name;  // "head" for <g id="piece-head">
    int element = 0;   // index into the document's elements
    int line = 0;
    std::optional<Point> pivot;  // canvas units
};

struct SvgFigure {
    Point origin;  // the viewBox's top-left, in canvas units
    double width = 0;
    double height = 0;
    std::optional<Point> pivot;
    std::optional<std::array<double, 4>> border;  // left, top, right, bottom
    std::optional<double> scale;
    std::vector<SvgPiece> pieces;
};

/// Reads the figure's settings and pieces, and refuses what the renderer would silently get wrong (a filter it
/// drops, a reference to another file). Errors name `file` and the line.
SvgFigure ReadFigure(const XmlDocument& document, const std::filesystem::path& file);

/// The same drawing with everything hidden but `piece` (and with pieces nested inside it hidden too), so that it
/// renders on the full canvas in the place, with the transforms, styles and shared definitions it has in the
/// whole figure.
std::string PieceOnly(std::string_view text, const XmlDocument& document, const SvgPiece& piece);

// Sprite pixels, from the top-left with y down.
struct SpriteSize {
    int w = 0;
    int h = 0;
};
SpriteSize CanvasPixels(const SvgFigure& figure, double scale);
/// The whole figure's pivot: the given one, else the bottom centre of the canvas.
Point FigurePivot(const SvgFigure& figure, double scale);
/// A piece's pivot within its cropped image `crop` (placed on the whole figure's image): the given one moved
/// into the crop, else the crop's centre.
Point PiecePivot(const SvgFigure& figure, const SvgPiece& piece, double scale, PixelRect crop);
/// Nine-slice borders (left, top, right, bottom) in the pixels of a sprite of the given size; opposite borders
/// never overlap.
std::array<int, 4> BorderPixels(const std::array<double, 4>& border, double scale, SpriteSize size);
inline double PixelsPerUnit(double scale) {
    return kCanvasUnitsPerWorldUnit * scale;
}

/// Numbers separated by blanks or commas, as in SVG attributes; nothing when the text is not exactly that.
std::optional<std::vector<double>> ParseNumbers(std::string_view text);

}  // namespace bake
