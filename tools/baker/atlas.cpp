/*
 * Collects sprites listed in bake manifests, packs them onto one page and writes that page as a
 * PNG with a JSON description beside it. BuildAtlas drives the work: it reads and sorts the
 * entries, rejects duplicates and oversized sprites, has Pack choose a page size, then draws each
 * sprite at its place. Sizes, places and entries share one index from the sort onwards, so none of
 * them may be reordered on its own. Problems are reported through Fail, and the code after each
 * call relies on it not returning.
 */
#include "baker/atlas.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "baker/error.h"
#include "baker/files.h"

namespace bake {

using Json = nlohmann::ordered_json;

namespace {

// Pages need not be powers of two: the sprites are drawn with clamped edges and no mipmaps, which every GL ES
// level allows at any size, and a power-of-two page left most sheets half empty. Widths step by this much,
// heights by kHeightStep.
constexpr int kWidthStep = 64;
constexpr int kHeightStep = 4;

// Expects a value of zero or more and a positive step. With step 64, 65 becomes 128 while 64 stays
// 64.
int RoundUp(int value, int step) {
    return (value + step - 1) / step * step;
}

// Tries one fixed page size and gives nothing unless every sprite fits. The returned places leave
// the padding out, so they are where the sprite's own pixels go.
std::optional<Packing> PackInto(const std::vector<SpriteSize>& sizes, int pad, int width, int height) {
    // One node per pixel of width is what stb_rect_pack needs to pack without coarsening widths or
    // running out of nodes.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
    std::vector<stbrp_rect> rects(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The id ties a packed rectangle back to its index in sizes, so the places come out in the
        // caller's order.
        rects[i].id = static_cast<int>(i);
        rects[i].w = sizes[i].w + 2 * pad;
        rects[i].h = sizes[i].h + 2 * pad;
    }
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
        return std::nullopt;
    }
    Packing packing{width, height, std::vector<PixelRect>(sizes.size())};
    for (const stbrp_rect& rect : rects) {
        packing.places[rect.id] = {rect.x + pad, rect.y + pad, sizes[rect.id].w, sizes[rect.id].h};
    }
    return packing;
}

// The size here is the manifest's claim; BuildAtlas packs by it and compares it with the decoded
// image before drawing.
struct Entry {
    Json description;  // as in the manifest, without the image's place
    std::filesystem::path image;
    std::filesystem::path source;
    SpriteSize size;
};

std::vector<Entry> ReadManifests(const std::vector<std::filesystem::path>& manifests) {
    std::vector<Entry> entries;
    for (const std::filesystem::path& manifest : manifests) {
        Json json;
        try {
            json = Json::parse(ReadText(manifest));
            for (Json& sprite : json.at("sprites")) {
                Entry entry;
                entry.image = manifest.parent_path() / sprite.at("image").get<std::string>();
                entry.source = json.at("source").get<std::string>();
                entry.size = {sprite.at("w").get<int>(), sprite.at("h").get<int>()};
                // The image path and the size must be read before this point: the key is erased
                // and the object then moved away.
                sprite.erase("image");
                entry.description = std::move(sprite);
                entries.push_back(std::move(entry));
            }
        } catch (const Json::exception& error) {
            Fail(manifest, fmt::format("damaged bake manifest ({}); delete it to bake again", error.what()));
        }
    }
    // Drawings by name; within one, the whole figure and then its pieces back to front, as the drawing has them.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // A sprite without a figure sorts under its own path. Sprites of one figure compare equal,
        // and the stable sort keeps them in manifest order.
        return a.description.value("figure", a.description["path"].get<std::string>()) <
               b.description.value("figure", b.description["path"].get<std::string>());
    });
    return entries;
}

}  // namespace

// Gives nothing when no width up to maxSide holds all the sprites. An empty list yields a 16x16
// page, provided maxSide allows that.
std::optional<Packing> Pack(const std::vector<SpriteSize>& sizes, int pad, int maxSide) {
    long long area = 0;
    int widest = 0;
    int tallest = 0;
    for (const SpriteSize& size : sizes) {
        // Summed in 64 bits, since the padded areas of many sprites together can exceed an int.
        area += static_cast<long long>(size.w + 2 * pad) * (size.h + 2 * pad);
        widest = std::max(widest, size.w + 2 * pad);
        tallest = std::max(tallest, size.h + 2 * pad);
    }
    if (widest > maxSide || tallest > maxSide) {
        return std::nullopt;
    }
    // Each width packs into a page as tall as allowed, and the page is cut to the height the sprites reached.
    // Of the widths, the smallest page wins; of equal ones, the squarer, and of those the wide one.
    std::optional<Packing> best;
    // 128x128 and 256x64 both cover 16384 pixels, and the first wins with skew 0 against 192.
    // Between 128x64 and 64x128 the skew is equal too, so the wider wins.
    const auto better = [](const Packing& a, const Packing& b) {
        const long long areaA = static_cast<long long>(a.width) * a.height;
        const long long areaB = static_cast<long long>(b.width) * b.height;
        if (areaA != areaB) {
            return areaA < areaB;
        }
        const int skewA = std::abs(a.width - a.height);
        const int skewB = std::abs(b.width - b.height);
        return skewA != skewB ? skewA < skewB : a.width > b.width;
    };
    for (int width = std::max(16, RoundUp(widest, kWidthStep)); width <= maxSide;
         width = RoundUp(width + 1, kWidthStep)) {
        // The tallest sprite sets the least height any page can have. With a best of 128x128 and a
        // tallest of 60, width 256 is still tried (15360) but 320 ends the search (19200). Equal
        // areas go on, as they may win on shape.
        if (best && static_cast<long long>(width) * RoundUp(tallest, kHeightStep) >
                        static_cast<long long>(best->width) * best->height) {
            break;  // Wider pages only grow from here.
        }
        // The padded sprites cover more than the tallest page of this width, so packing cannot
        // succeed.
        if (area > static_cast<long long>(width) * maxSide) {
            continue;
        }
        auto packing = PackInto(sizes, pad, width, maxSide);
        if (!packing) {
            continue;
        }
        int reached = 16;
        for (const PixelRect& place : packing->places) {
            // The lower padding counts as well: a sprite at y 2, 50 high with padding 2, reaches
            // 54, and the page becomes 56 high.
            reached = std::max(reached, place.y + place.h + pad);
        }
        packing->height = RoundUp(reached, kHeightStep);
        if (!best || better(*packing, *best)) {
            best = std::move(packing);
        }
    }
    return best;
}

void BuildAtlas(const std::vector<std::filesystem::path>& manifests, const std::filesystem::path& image,
                const std::filesystem::path& description) {
    std::vector<Entry> entries = ReadManifests(manifests);
    std::map<std::string, const Entry*> byPath;
    std::vector<SpriteSize> sizes;
    for (const Entry& entry : entries) {
        const std::string path = entry.description["path"].get<std::string>();
        // The map points into entries, which must not grow or be reordered while it is in use.
        if (auto [it, fresh] = byPath.emplace(path, &entry); !fresh) {
            Fail(entry.source, fmt::format("sprite {} is also made by {}", path, it->second->source.string()));
        }
        // Pack would refuse such a sprite too, but without saying which one; checking here lets
        // the message name it.
        if (entry.size.w + 2 * kAtlasPadding > kAtlasMaxSide || entry.size.h + 2 * kAtlasPadding > kAtlasMaxSide) {
            Fail(entry.source,
                 fmt::format("sprite {} ({}x{}) is too large for an atlas", path, entry.size.w, entry.size.h));
        }
        sizes.push_back(entry.size);
    }
    const auto packing = Pack(sizes, kAtlasPadding, kAtlasMaxSide);
    if (!packing) {
        Fail(entries.front().source.parent_path(),
             fmt::format("these {} sprites do not fit one {}x{} atlas: split the folder or lower a data-scale",
                         entries.size(), kAtlasMaxSide, kAtlasMaxSide));
    }

    Image atlas(packing->width, packing->height);
    Json sprites = Json::array();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Image sprite = LoadPng(entries[i].image);
        const PixelRect place = packing->places[i];
        // A mismatch means the image and manifest come from different bakes; drawing it could
        // spill over neighbours or leave a gap.
        if (sprite.width != place.w || sprite.height != place.h) {
            Fail(entries[i].image, "does not match its bake manifest; bake it again");
        }
        Premultiply(sprite);
        Blit(sprite, atlas, place.x, place.y);
        // Works on the atlas, so the sprite must already be drawn there, with its colours
        // premultiplied.
        ExtrudeEdges(atlas, place, kAtlasPadding);

        Json entry;
        // The ordered JSON keeps insertion order, so path and position lead each line and the
        // remaining manifest keys follow in their own order.
        entry["path"] = entries[i].description["path"];
        entry["x"] = place.x;
        entry["y"] = place.y;
        for (const auto& [key, value] : entries[i].description.items()) {
            if (key != "path") {
                entry[key] = value;
            }
        }
        sprites.push_back(std::move(entry));
    }

    Json json;
    json["image"] = image.filename().string();
    json["width"] = packing->width;
    json["height"] = packing->height;
    json["sprites"] = std::move(sprites);

    CreateFolders(image.parent_path());
    // Written in the same folder under a second name, such as a.png.tmp.png, then renamed over the
    // target, so a failed save does not leave a half-written image in its place.
    std::filesystem::path temporary = image;
    temporary += ".tmp.png";
    SavePng(temporary, atlas);
    std::error_code error;
    std::filesystem::rename(temporary, image, error);
    if (error) {
        Fail(image, fmt::format("cannot replace: {}", error.message()));
    }
    // One sprite a line: a reader can find a sprite and diff two bakes.
    std::string text = "{ \"image\": " + json["image"].dump() + ", \"width\": " + json["width"].dump() +
                       ", \"height\": " + json["height"].dump() + ",\n  \"sprites\": [\n";
    for (std::size_t i = 0; i < json["sprites"].size(); ++i) {
        text += "    " + json["sprites"][i].dump() + (i + 1 < json["sprites"].size() ? ",\n" : "\n");
    }
    text += "  ] }\n";
    WriteTextAtomically(description, text);
}

}  // namespace bake
