/*
 * Turns a folder's JSON description and PNG picture into an Atlas whose sprites share one texture,
 * and registers the loaders that find atlases, sprites, materials and sorting layers by path or
 * name. LoadAtlas checks from the outside in: the record, its field names, the picture's name and
 * size, then the entries. A fault before the entries ends the load with nullptr, while a faulty
 * entry is dropped alone. The sprite loader opens no file itself: it asks for the atlases of the
 * enclosing folders, and the atlas loader puts every sprite it got under its own path.
 */
#include "engine/render/atlas.h"

#include <fstream>
#include <glm/vector_relational.hpp>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_set>

#include "engine/assets/resources.h"
#include "engine/log.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/sorting_layers.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Fills text only on success and error only on failure. An empty file counts as success with an
// empty text, because the last test looks at the file stream and not at the buffer; the JSON check
// of the caller then has to refuse it.
bool ReadText(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = file.string() + ": read failed";
        return false;
    }
    text = buffer.str();
    return true;
}

// Passes whole and fractional numbers alike, but only in exactly the given count, so callers can
// index the list and take floats without a type error.
bool IsNumberList(const Json& value, std::size_t size) {
    if (!value.is_array() || value.size() != size) {
        return false;
    }
    for (const Json& element : value) {
        if (!element.is_number()) {
            return false;
        }
    }
    return true;
}

// Reads one sprite entry; an empty text on success, else what is wrong with it.
std::string ReadEntry(const Json& entry, int imageWidth, int imageHeight, Sprite& sprite) {
    // The sprite is filled as the checks go along, so after a fault it may be half set and the
    // caller must drop it.
    if (!entry.is_object()) {
        return "a sprite entry is a record";
    }
    static const std::unordered_set<std::string> known = {"path",  "x",   "y",      "w",      "h",
                                                          "pivot", "ppu", "border", "figure", "offset"};
    // Refusing unknown names catches a misspelled optional field, say "bordr", which would
    // otherwise leave the sprite without its border and without a word in the log.
    for (const auto& [key, value] : entry.items()) {
        if (!known.contains(key)) {
            return "unknown field \"" + key + "\"";
        }
    }
    const auto path = entry.find("path");
    if (path == entry.end() || !path->is_string() || path->get<std::string>().empty()) {
        return "/path must be a resource path";
    }
    sprite.path = path->get<std::string>();
    int* const ints[] = {&sprite.x, &sprite.y, &sprite.width, &sprite.height};
    const char* const intNames[] = {"x", "y", "w", "h"};
    // The two arrays run in step, each name beside the member it fills. A value written as 12.0 is
    // refused too, since JSON reads it as a fraction type.
    for (int i = 0; i < 4; ++i) {
        const auto value = entry.find(intNames[i]);
        if (value == entry.end() || !value->is_number_integer()) {
            return std::string("/") + intNames[i] + " must be a whole number";
        }
        *ints[i] = value->get<int>();
    }
    // A rectangle may touch the picture's edge: in a picture 64 wide, x 48 with w 16 ends at 64
    // and passes, x 49 does not.
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.x < 0 || sprite.y < 0 ||
        sprite.x + sprite.width > imageWidth || sprite.y + sprite.height > imageHeight) {
        return "the rectangle " + std::to_string(sprite.width) + "x" + std::to_string(sprite.height) + " at (" +
               std::to_string(sprite.x) + ", " + std::to_string(sprite.y) + ") is empty or leaves the picture";
    }
    const auto pivot = entry.find("pivot");
    if (pivot == entry.end() || !IsNumberList(*pivot, 2)) {
        return "/pivot must be a list of 2 numbers";
    }
    sprite.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
    const auto ppu = entry.find("ppu");
    if (ppu == entry.end() || !ppu->is_number() || !(ppu->get<float>() > 0.0f)) {
        return "/ppu must be a number above 0";
    }
    sprite.pixelsPerUnit = ppu->get<float>();
    // Border, figure and offset are optional; when one is absent the sprite keeps the default it
    // was made with.
    if (const auto border = entry.find("border"); border != entry.end()) {
        if (!IsNumberList(*border, 4)) {
            return "/border must be a list of 4 numbers";
        }
        for (int i = 0; i < 4; ++i) {
            sprite.border[i] = (*border)[static_cast<std::size_t>(i)].get<float>();
        }
        // Components x and z share the width, y and w the height. On a sprite 20 wide, x 12 with z
        // 8 just fits and leaves no middle; x 12 with z 9 is refused.
        if (glm::any(glm::lessThan(sprite.border, glm::vec4(0.0f))) ||
            sprite.border.x + sprite.border.z > static_cast<float>(sprite.width) ||
            sprite.border.y + sprite.border.w > static_cast<float>(sprite.height)) {
            return "/border is negative or wider than the sprite";
        }
    }
    if (const auto figure = entry.find("figure"); figure != entry.end()) {
        if (!figure->is_string()) {
            return "/figure must be a resource path";
        }
        sprite.figure = figure->get<std::string>();
    }
    if (const auto offset = entry.find("offset"); offset != entry.end()) {
        if (!IsNumberList(*offset, 2)) {
            return "/offset must be a list of 2 numbers";
        }
        sprite.offset = {(*offset)[0].get<float>(), (*offset)[1].get<float>()};
    }
    return {};
}

// The image named by an atlas, beside its description; refuses names that would leave the folder.
bool ImagePath(const std::filesystem::path& description, const std::string& name, std::filesystem::path& out) {
    // "Hero.atlas.png" passes; "art/Hero.png" and "../Hero.png" both have a parent path and are
    // refused.
    const std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute() || relative.has_parent_path()) {
        return false;
    }
    out = description.parent_path() / relative;
    return true;
}

}  // namespace

std::shared_ptr<const Atlas> LoadAtlas(Resources& resources, GraphicsDevice& device, const std::string& folder) {
    const auto file = resources.FindFile(folder + ".atlas", {".json"});
    // A folder without an atlas is no fault and is not logged: the sprite loader tries several
    // folders for one path and expects some to have none.
    if (!file) {
        return nullptr;
    }
    const std::string where = file->string();
    std::string text;
    std::string error;
    if (!ReadText(*file, text, error)) {
        log::Error("{}", error);
        return nullptr;
    }
    // The arguments after the text mean no callback, no exceptions and comments allowed, so broken
    // JSON comes back as a discarded value, tested next.
    const Json json = Json::parse(text, nullptr, false, true);
    if (json.is_discarded() || !json.is_object()) {
        log::Error("{}: not a valid atlas description (expected a JSON record)", where);
        return nullptr;
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "image" && key != "width" && key != "height" && key != "sprites") {
            log::Error("{}: unknown field \"{}\" (an atlas has image, width, height and sprites)", where, key);
            return nullptr;
        }
    }
    const auto image = json.find("image");
    const auto width = json.find("width");
    const auto height = json.find("height");
    const auto sprites = json.find("sprites");
    std::filesystem::path imageFile;
    if (image == json.end() || !image->is_string() || !ImagePath(*file, image->get<std::string>(), imageFile)) {
        log::Error("{}: /image must name a picture in the same folder", where);
        return nullptr;
    }
    if (width == json.end() || !width->is_number_integer() || height == json.end() || !height->is_number_integer()) {
        log::Error("{}: /width and /height must be whole numbers", where);
        return nullptr;
    }
    if (sprites == json.end() || !sprites->is_array()) {
        log::Error("{}: /sprites must be a list", where);
        return nullptr;
    }
    // Only the picture's header is read here: its pixels are decoded when one of its sprites is first drawn.
    int pictureWidth = 0;
    int pictureHeight = 0;
    if (!ReadPngSize(imageFile, pictureWidth, pictureHeight, error)) {
        log::Error("{} (the picture of {})", error, where);
        return nullptr;
    }
    // Sprite rectangles are in pixels of this picture, so a picture of another size than described
    // would cut every sprite from the wrong place.
    if (pictureWidth != width->get<int>() || pictureHeight != height->get<int>()) {
        log::Error("{}: the picture {} is {}x{}, the description says {}x{}", where, imageFile.filename().string(),
                   pictureWidth, pictureHeight, width->get<int>(), height->get<int>());
        return nullptr;
    }
    const int maxSize = device.Info().maxTextureSize;
    if (pictureWidth > maxSize || pictureHeight > maxSize) {
        log::Error("{}: the picture is {}x{}, larger than the {} pixels the graphics card takes", where, pictureWidth,
                   pictureHeight, maxSize);
        return nullptr;
    }
    auto atlas = std::make_shared<Atlas>();
    atlas->folder = folder;
    atlas->texture = std::make_shared<const Texture>(device, imageFile, pictureWidth, pictureHeight);
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < sprites->size(); ++i) {
        auto sprite = std::make_shared<Sprite>();
        std::string fault = ReadEntry((*sprites)[i], pictureWidth, pictureHeight, *sprite);
        // The path is recorded only once the entry has passed, so a bad entry does not block a
        // later good one with the same path. Among good ones the first wins and the later ones are
        // left out.
        if (fault.empty() && !seen.insert(sprite->path).second) {
            fault = "the path \"" + sprite->path + "\" comes twice";
        }
        if (!fault.empty()) {
            // The index is the place in the file's list, which can differ from the place in
            // atlas->sprites once an entry has been left out.
            log::Error("{}: /sprites/{}: {}; left out", where, i, fault);
            continue;
        }
        // Each sprite shares ownership of the texture, so a sprite still in use keeps the picture
        // alive even after the atlas itself is released.
        sprite->texture = atlas->texture;
        atlas->sprites.push_back(std::move(sprite));
    }
    return atlas;
}

// The loaders run long after this returns: they hold the device by plain pointer, without owning
// it, and the layer table by a shared pointer, which keeps it alive.
void RegisterRenderResources(Resources& resources, GraphicsDevice& device,
                             std::shared_ptr<const SortingLayers> layers) {
    GraphicsDevice* dev = &device;
    resources.AddKind<Atlas>("atlas", [dev](Resources& r, const std::string& folder) {
        auto atlas = LoadAtlas(r, *dev, folder);
        if (atlas) {
            for (const auto& sprite : atlas->sprites) {
                // Storing the neighbours here lets a later request for one of them do without the
                // folder search below.
                r.Put("sprite", sprite->path, sprite);
            }
        }
        return atlas;
    });
    resources.AddKind<Sprite>("sprite", [](Resources& r, const std::string& path) -> std::shared_ptr<const Sprite> {
        // The deepest folder with an atlas that holds the path: a piece "Sprites/Hero/hero/head" lives in the
        // atlas of "Sprites/Hero".
        for (std::size_t cut = path.rfind('/'); cut != std::string::npos && cut > 0; cut = path.rfind('/', cut - 1)) {
            // Going through Load instead of calling LoadAtlas runs the registered atlas loader,
            // which also stores the sprites.
            auto atlas = r.Load<Atlas>("atlas", path.substr(0, cut));
            if (atlas) {
                for (const auto& sprite : atlas->sprites) {
                    // Paths are compared whole, and an atlas that lacks the path does not end the
                    // search: the next folder up is still tried.
                    if (sprite->path == path) {
                        return sprite;
                    }
                }
            }
        }
        return nullptr;
    });
    resources.AddKind<Material>("material",
                                [](Resources& r, const std::string& path) -> std::shared_ptr<const Material> {
                                    const auto file = r.FindFile(path, {".json"});
                                    // A missing material file gives nullptr silently; one that
                                    // cannot be read or parsed is logged first.
                                    if (!file) {
                                        return nullptr;
                                    }
                                    std::string text;
                                    std::string error;
                                    if (!ReadText(*file, text, error)) {
                                        log::Error("{}", error);
                                        return nullptr;
                                    }
                                    auto material = Material::Parse(text, file->string(), path, error);
                                    if (!material) {
                                        log::Error("{}", error);
                                    }
                                    return material;
                                });
    resources.AddKind<LayerId>("sorting layer",
                               [layers](Resources&, const std::string& name) -> std::shared_ptr<const LayerId> {
                                   const auto id = layers->Find(name);
                                   // The id is copied into an object of its own, since resources
                                   // are handed out as shared pointers. An unknown layer name
                                   // gives nullptr without a log line.
                                   return id ? std::make_shared<const LayerId>(*id) : nullptr;
                               });
}

}  // namespace engine
