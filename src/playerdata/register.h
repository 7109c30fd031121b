#pragma once
// The player-data components, as content files name them.

namespace engine {
class ComponentRegistry;
}

namespace playerdata {

void RegisterPlayerdataComponents(engine::ComponentRegistry& registry);

}  // namespace playerdata
