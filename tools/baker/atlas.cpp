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

// Sizes from square to twice as wide or twice as tall, smallest area first; of equal areas, the wide or square
// one first. The tall ones are for a tall picture (a scrolling story page), which would otherwise need a square
// atlas twice its size.
std::vector<std::pair<int, int>> CandidateSizes(int maxSide) {
    std::vector<std::pair<int, int>> sizes;
    for (int w = 16; w <= maxSide; w *= 2) {
        for (int h = std::max(16, w / 2); h <= std::min(maxSide, 2 * w); h *= 2) {
            sizes.emplace_back(w, h);
        }
    }
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        const long long areaA = static_cast<long long>(a.first) * a.second;
        const long long areaB = static_cast<long long>(b.first) * b.second;
        if (areaA != areaB) {
            return areaA < areaB;
        }
        const bool tallA = a.second > a.first;
        const bool tallB = b.second > b.first;
        return tallA != tallB ? tallB : std::abs(a.first - a.second) < std::abs(b.first - b.second);
    });
    return sizes;
}

std::optional<Packing> PackInto(const std::vector<SpriteSize>& sizes, int pad, int width, int height) {
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
    std::vector<stbrp_rect> rects(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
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
        return a.description.value("figure", a.description["path"].get<std::string>()) <
               b.description.value("figure", b.description["path"].get<std::string>());
    });
    return entries;
}

}  // namespace

std::optional<Packing> Pack(const std::vector<SpriteSize>& sizes, int pad, int maxSide) {
    long long area = 0;
    int widest = 0;
    int tallest = 0;
    for (const SpriteSize& size : sizes) {
        area += static_cast<long long>(size.w + 2 * pad) * (size.h + 2 * pad);
        widest = std::max(widest, size.w + 2 * pad);
        tallest = std::max(tallest, size.h + 2 * pad);
    }
    for (const auto& [width, height] : CandidateSizes(maxSide)) {
        if (area > static_cast<long long>(width) * height || widest > width || tallest > height) {
            continue;
        }
        if (auto packing = PackInto(sizes, pad, width, height)) {
            return packing;
        }
    }
    return std::nullopt;
}

void BuildAtlas(const std::vector<std::filesystem::path>& manifests, const std::filesystem::path& image,
                const std::filesystem::path& description) {
    std::vector<Entry> entries = ReadManifests(manifests);
    std::map<std::string, const Entry*> byPath;
    std::vector<SpriteSize> sizes;
    for (const Entry& entry : entries) {
        const std::string path = entry.description["path"].get<std::string>();
        if (auto [it, fresh] = byPath.emplace(path, &entry); !fresh) {
            Fail(entry.source, fmt::format("sprite {} is also made by {}", path, it->second->source.string()));
        }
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
        if (sprite.width != place.w || sprite.height != place.h) {
            Fail(entries[i].image, "does not match its bake manifest; bake it again");
        }
        Premultiply(sprite);
        Blit(sprite, atlas, place.x, place.y);
        ExtrudeEdges(atlas, place, kAtlasPadding);

        Json entry;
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
