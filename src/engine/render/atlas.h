#pragma once
// Baked sprite atlases: one picture and one description for each folder of sprites, written by the build
// into the data folder as "Sprites/Hero.atlas.png" and "Sprites/Hero.atlas.json" (docs/content.md gives the
// format). Asking for any sprite of a folder loads that folder's atlas once and caches all of its sprites.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

class Resources;
class SortingLayers;

struct Atlas {
    std::string folder;  ///< The resource path of the folder, "Sprites/Hero".
    std::shared_ptr<const Texture> texture;
    std::vector<std::shared_ptr<const Sprite>> sprites;
};

/// Reads the atlas of a folder from the resources' root; nullptr when it has none. Faults in the file are
/// logged with the file and the place in it: a damaged description or picture loads nothing, a bad entry
/// is left out and the others load.
std::shared_ptr<const Atlas> LoadAtlas(Resources& resources, GraphicsDevice& device, const std::string& folder);

/// Registers the kinds "atlas", "sprite", "material" and "sorting layer", by which templates name layers:
/// pass the renderer's table (Renderer::SharedLayers()). The device must outlive the resources, whose
/// textures live on it.
void RegisterRenderResources(Resources& resources, GraphicsDevice& device, std::shared_ptr<const SortingLayers> layers);

}  // namespace engine
