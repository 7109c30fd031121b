#pragma once
// Packing a folder's baked sprites into one atlas image with its JSON description (the format is in
// docs/content.md): premultiplied alpha, a page cut to what it holds, and each sprite ringed by copies of its own
// edge pixels so that filtering never bleeds a neighbour in.

#include <filesystem>
#include <optional>
#include <vector>

#include "baker/figure.h"
#include "baker/image.h"

namespace bake {

inline constexpr int kAtlasPadding = 2;
inline constexpr int kAtlasMaxSide = 4096;

struct Packing {
    int width = 0;
    int height = 0;
    std::vector<PixelRect> places;  // each sprite's own pixels, in the order given; the padding lies around them
};

/// The smallest atlas (by area, then the squarer) that holds every size with `pad` pixels around each: its
/// width a multiple of 64 (or 16 at the least), its height of 4; nothing when even maxSide by maxSide is too small.
std::optional<Packing> Pack(const std::vector<SpriteSize>& sizes, int pad, int maxSide);

/// Packs the sprites of the given manifests into `image` and `description`. Errors name the manifest's source
/// drawing, or the folder when the whole set does not fit.
void BuildAtlas(const std::vector<std::filesystem::path>& manifests, const std::filesystem::path& image,
                const std::filesystem::path& description);

}  // namespace bake
