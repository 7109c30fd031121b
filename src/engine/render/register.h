#pragma once
// The drawing components that content files may name.

namespace engine {

class ComponentRegistry;

/// Registers SpriteRenderer, SortingGroup, LineRenderer, TilemapRenderer and Camera.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
