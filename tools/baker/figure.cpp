/*
 * Reads the bake settings written in a parsed SVG drawing and turns its lengths into pixels.
 * ReadFigure checks the whole document, stopping at the first problem, and returns the canvas and
 * its pieces. PieceOnly then takes one of those pieces and edits the drawing's text so that it
 * alone is visible. The functions after it convert drawing units to pixels, and must be given the
 * same scale for their results to agree.
 */
#include "baker/figure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "baker/error.h"

namespace bake {

namespace {

constexpr std::string_view kPiecePrefix = "piece-";

// Elements whose children are never drawn where they stand.
bool IsDefinition(std::string_view name) {
    return name == "defs" || name == "symbol" || name == "clipPath" || name == "mask" || name == "pattern" ||
           name == "marker" || name == "filter";
}

// Drops a namespace prefix, so "xlink:href" and "href" are treated alike.
std::string_view LocalName(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::vector<double> NumbersOf(const XmlElement& element, std::string_view attribute, std::size_t count,
                              const std::filesystem::path& file) {
    const std::string_view text = element.Value(attribute);
    auto numbers = ParseNumbers(text);
    if (!numbers || numbers->size() != count) {
        Fail(file, element.line,
             fmt::format("{}=\"{}\" on <{}> should be {} numbers", attribute, text, element.name, count));
    }
    return *numbers;
}

// A plain text search may match too much, but that only adds hiding to an element outside the
// piece.
bool DeclaresVisibility(const XmlElement& element) {
    return element.Find("visibility") || element.Value("style").find("visibility") != std::string_view::npos;
}

void CheckElement(const XmlDocument& document, int index, const std::filesystem::path& file) {
    const XmlElement& element = document.elements[index];
    if (LocalName(element.name) == "feDropShadow") {
        Fail(file, element.line,
             "feDropShadow is not supported: the SVG renderer silently leaves out whatever uses it; build the "
             "shadow from feGaussianBlur, feOffset and feMerge, or draw it as a shape");
    }
    // Only references within the document and embedded data pass; any other href fails, even on an
    // element that draws nothing.
    for (const XmlAttribute& attribute : element.attributes) {
        if (LocalName(attribute.name) == "href" && !attribute.value.starts_with("#") &&
            !attribute.value.starts_with("data:")) {
            Fail(file, element.line,
                 fmt::format("<{}> refers to \"{}\": a drawing must be one self-contained file", element.name,
                             attribute.value));
        }
    }
}

SvgPiece ReadPiece(const XmlDocument& document, int index, const std::filesystem::path& file) {
    const XmlElement& element = document.elements[index];
    SvgPiece piece;
    piece.element = index;
    piece.line = element.line;
    piece.name = std::string(element.Value("id").substr(kPiecePrefix.size()));
    if (element.name != "g") {
        Fail(file, element.line, fmt::format("piece '{}' must be a <g> group, not <{}>", piece.name, element.name));
    }
    if (piece.name.empty() || piece.name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                           "0123456789_-") != std::string::npos) {
        Fail(file, element.line,
             fmt::format("piece name '{}' should be letters, digits, '-' or '_'", element.Value("id")));
    }
    for (int at = element.parent; at >= 0; at = document.elements[at].parent) {
        if (IsDefinition(LocalName(document.elements[at].name))) {
            Fail(file, element.line,
                 fmt::format("piece '{}' is inside <{}>, which is never drawn where it stands", piece.name,
                             document.elements[at].name));
        }
    }
    if (element.Find("data-pivot")) {
        const auto pivot = NumbersOf(element, "data-pivot", 2, file);
        piece.pivot = Point{pivot[0], pivot[1]};
    }
    for (const char* rootOnly : {"data-border", "data-scale"}) {
        if (element.Find(rootOnly)) {
            Fail(file, element.line, fmt::format("{} belongs on the root <svg>, not on a piece", rootOnly));
        }
    }
    return piece;
}

// A viewBox wins over width and height, and only a viewBox sets the origin.
void ReadCanvas(const XmlElement& root, SvgFigure& figure, const std::filesystem::path& file) {
    if (root.Find("viewBox")) {
        const auto box = NumbersOf(root, "viewBox", 4, file);
        figure.origin = Point{box[0], box[1]};
        figure.width = box[2];
        figure.height = box[3];
    } else {
        for (const char* attribute : {"width", "height"}) {
            std::string value(root.Value(attribute));
            // "128px" becomes "128"; other units, as in "10mm", stay on and make ParseNumbers
            // fail.
            if (value.ends_with("px")) {
                value.resize(value.size() - 2);
            }
            const auto number = ParseNumbers(value);
            if (!number || number->size() != 1) {
                Fail(file, root.line, "the canvas needs a viewBox, or a width and height in pixels");
            }
            (std::string_view(attribute) == "width" ? figure.width : figure.height) = number->front();
        }
    }
    if (!(figure.width > 0) || !(figure.height > 0)) {
        Fail(file, root.line, "the canvas has no area");
    }
}

}  // namespace

// Reads numbers parted by spaces, commas, tabs or newlines, where a run of these counts as one
// gap. Blank text gives an empty list rather than nothing, so callers must check the count.
std::optional<std::vector<double>> ParseNumbers(std::string_view text) {
    std::vector<double> numbers;
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && (text[at] == ' ' || text[at] == ',' || text[at] == '\t' || text[at] == '\n')) {
            ++at;
        }
        if (at >= text.size()) {
            return numbers;
        }
        double value = 0;
        // from_chars does not accept a leading plus sign, so it is skipped.
        const char* begin = text.data() + at + (text[at] == '+' ? 1 : 0);
        const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
        // from_chars also reads "inf" and "nan", which would spoil the size arithmetic.
        if (error != std::errc() || !std::isfinite(value)) {
            return std::nullopt;
        }
        at = static_cast<std::size_t>(end - text.data());
        // A number has to end at a separator, so "12px" and "10-5" are both refused.
        if (at < text.size() && text[at] != ' ' && text[at] != ',' && text[at] != '\t' && text[at] != '\n') {
            return std::nullopt;
        }
        numbers.push_back(value);
    }
}

// Reads the canvas first because the border check needs its size. The document must hold at least
// one element.
SvgFigure ReadFigure(const XmlDocument& document, const std::filesystem::path& file) {
    const XmlElement& root = document.elements.front();
    if (LocalName(root.name) != "svg") {
        Fail(file, root.line, fmt::format("the root element is <{}>, not <svg>", root.name));
    }
    SvgFigure figure;
    ReadCanvas(root, figure, file);
    if (root.Find("data-pivot")) {
        const auto pivot = NumbersOf(root, "data-pivot", 2, file);
        figure.pivot = Point{pivot[0], pivot[1]};
    }
    if (root.Find("data-border")) {
        const auto border = NumbersOf(root, "data-border", 4, file);
        // Entries 0 and 2 share the width, 1 and 3 the height. On a canvas 64 wide, 32 and 32 pass
        // but 40 and 30 fail.
        if (border[0] < 0 || border[1] < 0 || border[2] < 0 || border[3] < 0 || border[0] + border[2] > figure.width ||
            border[1] + border[3] > figure.height) {
            Fail(file, root.line, "data-border should be four lengths that fit inside the canvas");
        }
        figure.border = std::array<double, 4>{border[0], border[1], border[2], border[3]};
    }
    if (root.Find("data-scale")) {
        const double scale = NumbersOf(root, "data-scale", 1, file).front();
        if (!(scale > 0) || scale > 16) {
            Fail(file, root.line, "data-scale should be above 0 and at most 16");
        }
        figure.scale = scale;
    }
    std::set<std::string> names;
    for (int index = 0; index < static_cast<int>(document.elements.size()); ++index) {
        CheckElement(document, index, file);
        if (!document.elements[index].Value("id").starts_with(kPiecePrefix)) {
            continue;
        }
        SvgPiece piece = ReadPiece(document, index, file);
        if (!names.insert(piece.name).second) {
            Fail(file, piece.line, fmt::format("a second piece named '{}'", piece.name));
        }
        figure.pieces.push_back(std::move(piece));
    }
    return figure;
}

// Returns an edited copy of the text. The insert positions come from the document, so the text
// must be the very one it was parsed from.
std::string PieceOnly(std::string_view text, const XmlDocument& document, const SvgPiece& piece) {
    // Visibility is inherited and a descendant may turn it back on: hide from the root down, show the piece, and
    // hide whatever else says otherwise. A style declaration outranks the presentation attribute.
    std::vector<std::pair<std::size_t, std::string>> inserts;
    auto setVisibility = [&](const XmlElement& element, const char* value) {
        // Of two like declarations in a style the later wins, so the new one goes at the end of
        // the value, and its leading semicolon closes whatever came before. Without a style
        // attribute, one is added straight after the element's name.
        if (const XmlAttribute* style = element.Find("style")) {
            inserts.emplace_back(style->valueEnd, fmt::format(";visibility:{}", value));
        } else {
            inserts.emplace_back(element.nameEnd, fmt::format(" style=\"visibility:{}\"", value));
        }
    };
    for (int index = 0; index < static_cast<int>(document.elements.size()); ++index) {
        const XmlElement& element = document.elements[index];
        const bool inside = document.IsInside(index, piece.element);
        if (index == piece.element) {
            setVisibility(element, "visible");
        } else if (inside && element.Value("id").starts_with(kPiecePrefix)) {
            // A nested piece is a sprite of its own and must not show up in the enclosing one as
            // well.
            setVisibility(element, "hidden");
        } else if (!inside && (index == 0 || DeclaresVisibility(element))) {
            // Outside the piece, the root passes hiding down by inheritance, so only elements that
            // declare a visibility themselves need an edit.
            setVisibility(element, "hidden");
        }
    }
    std::string result(text);
    // Inserting from the back keeps the remaining offsets valid: an insert at 40 does not move the
    // one at 10.
    std::sort(inserts.begin(), inserts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [offset, insert] : inserts) {
        result.insert(offset, insert);
    }
    return result;
}

// Rounds to whole pixels, so 33.3 units at scale 2 give 67.
SpriteSize CanvasPixels(const SvgFigure& figure, double scale) {
    return {static_cast<int>(std::lround(figure.width * scale)), static_cast<int>(std::lround(figure.height * scale))};
}

// A pivot set in the drawing is shifted by the origin and scaled, without rounding: x 0 with
// origin -10 at scale 2 lands at 20. Otherwise it is the bottom centre of the rounded canvas.
Point FigurePivot(const SvgFigure& figure, double scale) {
    if (figure.pivot) {
        return {(figure.pivot->x - figure.origin.x) * scale, (figure.pivot->y - figure.origin.y) * scale};
    }
    const SpriteSize size = CanvasPixels(figure, scale);
    return {size.w / 2.0, static_cast<double>(size.h)};
}

Point PiecePivot(const SvgFigure& figure, const SvgPiece& piece, double scale, PixelRect crop) {
    if (piece.pivot) {
        return {(piece.pivot->x - figure.origin.x) * scale - crop.x,
                (piece.pivot->y - figure.origin.y) * scale - crop.y};
    }
    return {crop.w / 2.0, crop.h / 2.0};
}

// Expects a border that fits the canvas, as ReadFigure checks.
std::array<int, 4> BorderPixels(const std::array<double, 4>& border, double scale, SpriteSize size) {
    std::array<int, 4> pixels{};
    for (int i = 0; i < 4; ++i) {
        pixels[i] = static_cast<int>(std::lround(border[i] * scale));
    }
    // Borders that meet in the middle (a bar whose ends are its whole height) each round up at some scales and
    // would then overlap: such a pair is rounded down instead, so that the sprite still slices.
    const int sides[2] = {size.w, size.h};
    for (int axis = 0; axis < 2; ++axis) {
        int& start = pixels[static_cast<std::size_t>(axis)];
        int& end = pixels[static_cast<std::size_t>(axis + 2)];
        // A bar 15 units high with borders of 7.5 at scale 1 rounds to 8 + 8 = 16, one too many,
        // and becomes 7 + 7. Rounding both down is enough because the unrounded sum already fits.
        if (start + end > sides[axis]) {
            start = static_cast<int>(std::floor(border[static_cast<std::size_t>(axis)] * scale));
            end = static_cast<int>(std::floor(border[static_cast<std::size_t>(axis + 2)] * scale));
        }
    }
    return pixels;
}

}  // namespace bake
