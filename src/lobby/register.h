#pragma once
// The lobby's components, as content files name them.

namespace engine {
class ComponentRegistry;
}

namespace lobby {

void RegisterLobbyComponents(engine::ComponentRegistry& registry);

}  // namespace lobby
