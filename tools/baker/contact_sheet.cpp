/*
 * Gathers sprites from atlases, bake manifests or SVG drawings into titled sections, then paints
 * them with labels and pivot marks onto one opaque PNG. Collect chooses a reader by the kind of
 * input, and the readers all deliver premultiplied images, so layout and painting need not know
 * the source. MakeContactSheet first resizes and places the sprites, because the sheet's size is
 * settled only after the last one, and then paints. Placed items point into the sections, which
 * must stay alive and unmoved until painting ends.
 */
#include "baker/contact_sheet.h"

#include <stb_easy_font.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "baker/error.h"
#include "baker/figure.h"
#include "baker/files.h"
#include "baker/image.h"
#include "baker/sprite_bake.h"

namespace bake {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::uint8_t kBackdrop[3] = {0x24, 0x1c, 0x3d};
constexpr std::uint8_t kFrame[3] = {0x3a, 0x30, 0x60};
constexpr std::uint8_t kPivot[3] = {0xff, 0x5a, 0xd0};
constexpr int kTextScale = 2;
constexpr int kMargin = 16;
// Seven font rows at double size make 14 pixels, and 8 more for spacing give 22.
constexpr int kLabelHeight = 7 * kTextScale + 8;

struct SheetSprite {
    std::string label;
    Image image;  // premultiplied
    Point pivot;
};

struct Section {
    std::string title;
    std::vector<SheetSprite> sprites;
};

// A path with fewer than two slashes comes back whole, while "Sprites/Hero/hero" gives "hero".
std::string LabelOf(const std::string& path) {
    // "Sprites/Hero/hero/head" shows as "hero/head": the folder is the section's title.
    std::size_t cut = 0;
    for (int slashes = 0; slashes < 2; ++slashes) {
        const std::size_t slash = path.find('/', cut);
        if (slash == std::string::npos) {
            return path;
        }
        cut = slash + 1;
    }
    return path.substr(cut);
}

Point ReadPivot(const Json& sprite) {
    return {sprite.at("pivot").at(0).get<double>(), sprite.at("pivot").at(1).get<double>()};
}

// Cuts each sprite out of the atlas image, which is found relative to the description. Atlas
// pixels are stored premultiplied, so Premultiply must not run on them again.
Section FromAtlas(const std::filesystem::path& description) {
    Section section{description.filename().string(), {}};
    try {
        const Json json = Json::parse(ReadText(description));
        const Image atlas = LoadPng(description.parent_path() / json.at("image").get<std::string>());
        for (const Json& sprite : json.at("sprites")) {
            const PixelRect rect{sprite.at("x").get<int>(), sprite.at("y").get<int>(), sprite.at("w").get<int>(),
                                 sprite.at("h").get<int>()};
            // Checked before Crop reads the pixels. Touching the edge is allowed: x 32 with w 32
            // fits an atlas 64 wide.
            if (rect.x < 0 || rect.y < 0 || rect.Right() > atlas.width || rect.Bottom() > atlas.height) {
                Fail(description, fmt::format("{} lies outside the atlas image", sprite.at("path").dump()));
            }
            section.sprites.push_back({LabelOf(sprite.at("path")), Crop(atlas, rect), ReadPivot(sprite)});
        }
    } catch (const Json::exception& error) {
        Fail(description, fmt::format("not an atlas description: {}", error.what()));
    }
    return section;
}

void AddManifest(const std::filesystem::path& manifest, Section& section) {
    try {
        const Json json = Json::parse(ReadText(manifest));
        for (const Json& sprite : json.at("sprites")) {
            Image image = LoadPng(manifest.parent_path() / sprite.at("image").get<std::string>());
            // Resize and Composite both expect premultiplied colour.
            Premultiply(image);
            section.sprites.push_back({LabelOf(sprite.at("path")), std::move(image), ReadPivot(sprite)});
        }
    } catch (const Json::exception& error) {
        Fail(manifest, fmt::format("not a bake manifest: {}", error.what()));
    }
}

// Bakes the drawing into the scratch folder and reads the result back through its manifest, so
// drawings and baked sprites share one path. For "art/Hero/hero.svg" the resource path is
// "Sprites/Hero/hero".
void AddSvg(const std::filesystem::path& svg, Section& section, const std::filesystem::path& scratch,
            const SheetOptions& options) {
    SpriteBake bake;
    bake.source = svg;
    bake.resourcePath = "Sprites/" + svg.parent_path().filename().string() + "/" + svg.stem().string();
    bake.manifest = scratch / (svg.stem().string() + ".sprite.json");
    bake.scale = options.bakeScale;
    bake.rsvgConvert = options.rsvgConvert;
    BakeSvg(bake);
    AddManifest(bake.manifest, section);
}

// Lists the regular files directly in the folder. If it cannot be opened, the loop has nothing to
// visit and the error is reported after it. Sorting matters because directory order is unspecified
// and would make the layout vary.
std::vector<std::filesystem::path> FilesEndingWith(const std::filesystem::path& folder, std::string_view ending) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        if (item.is_regular_file() && item.path().filename().string().ends_with(ending)) {
            files.push_back(item.path());
        }
    }
    if (error) {
        Fail(folder, fmt::format("cannot list: {}", error.message()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Section> Collect(const std::filesystem::path& input, const std::filesystem::path& scratch,
                             const SheetOptions& options) {
    const std::string name = input.filename().string();
    if (!std::filesystem::is_directory(input)) {
        Section section{name, {}};
        if (name.ends_with(".atlas.json")) {
            return {FromAtlas(input)};
        }
        if (name.ends_with(".sprite.json")) {
            AddManifest(input, section);
        } else if (name.ends_with(".svg")) {
            AddSvg(input, section, scratch, options);
        } else {
            Fail(input, "not an atlas description, a bake manifest, an SVG drawing or a folder");
        }
        return {std::move(section)};
    }
    std::vector<Section> sections;
    for (const auto& atlas : FilesEndingWith(input, ".atlas.json")) {
        sections.push_back(FromAtlas(atlas));
    }
    // Atlases take precedence: manifests and drawings beside them are ignored, or the same sprite
    // could show more than once.
    if (!sections.empty()) {
        return sections;
    }
    Section section{name, {}};
    for (const auto& manifest : FilesEndingWith(input, ".sprite.json")) {
        AddManifest(manifest, section);
    }
    if (section.sprites.empty()) {
        for (const auto& svg : FilesEndingWith(input, ".svg")) {
            AddSvg(svg, section, scratch, options);
        }
    }
    if (section.sprites.empty()) {
        Fail(input, "holds no atlas, bake manifest or SVG drawing");
    }
    return {std::move(section)};
}

// Area-averaged when shrinking, nearest pixel when growing: enough to judge a drawing.
Image Resize(const Image& source, double scale) {
    const int width = std::max(1, static_cast<int>(std::lround(source.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(source.height * scale)));
    Image result(width, height);
    for (int y = 0; y < height; ++y) {
        const int y0 = std::min(source.height - 1, static_cast<int>(y / scale));
        // Rows y0 up to but not including y1 feed this output row. At scale 0.5, row 3 averages
        // source rows 6 and 7. At scale 2, row 2 gives y0 = 1 and an end of 1, which the outer max
        // raises to 2 so that one row is read. The inner min matters when the size was rounded up:
        // 3 rows at 0.5 make 2, and the second would otherwise read past the image.
        const int y1 = std::max(y0 + 1, std::min(source.height, static_cast<int>((y + 1) / scale)));
        for (int x = 0; x < width; ++x) {
            const int x0 = std::min(source.width - 1, static_cast<int>(x / scale));
            const int x1 = std::max(x0 + 1, std::min(source.width, static_cast<int>((x + 1) / scale)));
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += source.At(sx, sy)[c];
                    }
                }
            }
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 4; ++c) {
                // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 3, not
                // 2.
                result.At(x, y)[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            }
        }
    }
    return result;
}

// Clips to the sheet, so callers may pass rectangles that run past its edges, as a pivot mark can.
// A rectangle without area paints nothing.
void Fill(Image& sheet, PixelRect rect, const std::uint8_t colour[3]) {
    for (int y = std::max(0, rect.y); y < std::min(sheet.height, rect.Bottom()); ++y) {
        for (int x = std::max(0, rect.x); x < std::min(sheet.width, rect.Right()); ++x) {
            std::uint8_t* pixel = sheet.At(x, y);
            pixel[0] = colour[0];
            pixel[1] = colour[1];
            pixel[2] = colour[2];
            pixel[3] = 255;
        }
    }
}

// The lines lie just outside the rectangle, so a sprite composited into it later leaves them
// visible. The top and bottom strips are two pixels longer to cover the corners.
void Outline(Image& sheet, PixelRect rect, const std::uint8_t colour[3]) {
    Fill(sheet, {rect.x - 1, rect.y - 1, rect.w + 2, 1}, colour);
    Fill(sheet, {rect.x - 1, rect.Bottom(), rect.w + 2, 1}, colour);
    Fill(sheet, {rect.x - 1, rect.y, 1, rect.h}, colour);
    Fill(sheet, {rect.Right(), rect.y, 1, rect.h}, colour);
}

// Premultiplied source-over blending. Nothing is clipped here, so the layout must have made room
// for the whole sprite. Alpha is left alone because the backdrop is already opaque.
void Composite(Image& sheet, const Image& sprite, int left, int top) {
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            const std::uint8_t* source = sprite.At(x, y);
            std::uint8_t* target = sheet.At(left + x, top + y);
            for (int c = 0; c < 3; ++c) {
                // The 127 rounds to nearest. With source 100, alpha 128 and target 36 the result
                // is 100 + (36 * 127 + 127) / 255 = 118.
                target[c] = static_cast<std::uint8_t>(source[c] + (target[c] * (255 - source[3]) + 127) / 255);
            }
        }
    }
}

int TextWidth(const std::string& text) {
    return stb_easy_font_width(const_cast<char*>(text.c_str())) * kTextScale;
}

void Text(Image& sheet, int left, int top, const std::string& text) {
    // Must match the 16-byte vertex that stb_easy_font writes: three floats and four colour bytes.
    struct Vertex {
        float x, y, z;
        unsigned char colour[4];
    };
    // The library stops when the buffer is full, which would cut the text short, so each character
    // gets room for 70 vertices.
    std::vector<Vertex> vertices(text.size() * 70 + 16);
    unsigned char white[4] = {255, 255, 255, 255};
    const int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), white, vertices.data(),
                                          static_cast<int>(vertices.size() * sizeof(Vertex)));
    const std::uint8_t colour[3] = {255, 255, 255};
    for (int q = 0; q < quads; ++q) {
        // A quad has four vertices, and its first and third are opposite corners, enough to give
        // the rectangle.
        const Vertex& a = vertices[q * 4];
        const Vertex& c = vertices[q * 4 + 2];
        Fill(sheet,
             {left + static_cast<int>(a.x) * kTextScale, top + static_cast<int>(a.y) * kTextScale,
              static_cast<int>(c.x - a.x) * kTextScale, static_cast<int>(c.y - a.y) * kTextScale},
             colour);
    }
}

struct Placed {
    const SheetSprite* sprite;
    Image image;
    PixelRect cell;
};

}  // namespace

void MakeContactSheet(const std::filesystem::path& input, const std::filesystem::path& output,
                      const SheetOptions& options) {
    // Written as a negation so that NaN is refused too.
    if (!(options.scale > 0) || options.scale > 8) {
        Fail(input, "the sheet's scale should be above 0 and at most 8");
    }
    const ScratchFolder scratch(std::filesystem::temp_directory_path(), "furybound-sheet");
    const std::vector<Section> sections = Collect(input, scratch.Path(), options);

    // Lay out first, to learn the sheet's height.
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, int>> titles;
    int width = options.width;
    int y = kMargin;
    for (const Section& section : sections) {
        titles.emplace_back(section.title, y);
        y += kLabelHeight + kMargin / 2;
        int x = kMargin;
        int rowHeight = 0;
        for (const SheetSprite& sprite : section.sprites) {
            Image image = Resize(sprite.image, options.scale);
            const int cellWidth = std::max(image.width, TextWidth(sprite.label));
            const int cellHeight = image.height + kLabelHeight;
            // The first sprite of a row never wraps, since a new row would give it no more room.
            // At width 1440 the limit is 1424, so a 200-pixel cell at x = 1230 moves down.
            if (x > kMargin && x + cellWidth > width - kMargin) {
                x = kMargin;
                y += rowHeight + kMargin;
                rowHeight = 0;
            }
            // A cell too wide for the sheet widens it, and later rows then wrap to the new width.
            width = std::max(width, x + cellWidth + kMargin);
            placed.push_back({&sprite, std::move(image), {x, y, cellWidth, cellHeight}});
            x += cellWidth + kMargin;
            rowHeight = std::max(rowHeight, cellHeight);
        }
        y += rowHeight + kMargin * 2;
    }

    Image sheet(width, y);
    Fill(sheet, {0, 0, width, y}, kBackdrop);
    for (const auto& [title, top] : titles) {
        Text(sheet, kMargin, top, title);
    }
    for (const Placed& item : placed) {
        const int left = item.cell.x + (item.cell.w - item.image.width) / 2;
        const PixelRect frame{left, item.cell.y, item.image.width, item.image.height};
        Outline(sheet, frame, kFrame);
        Composite(sheet, item.image, left, item.cell.y);
        // The pivot is in pixels from the sprite's own corner and must be scaled as the image was.
        // The cross is painted after the sprite so that it stays visible.
        const int px = left + static_cast<int>(std::lround(item.sprite->pivot.x * options.scale));
        const int py = item.cell.y + static_cast<int>(std::lround(item.sprite->pivot.y * options.scale));
        Fill(sheet, {px - 4, py, 9, 1}, kPivot);
        Fill(sheet, {px, py - 4, 1, 9}, kPivot);
        Text(sheet, item.cell.x + (item.cell.w - TextWidth(item.sprite->label)) / 2,
             item.cell.y + item.image.height + 5, item.sprite->label);
    }
    SavePng(output, sheet);
}

}  // namespace bake
