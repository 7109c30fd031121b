#pragma once
// The enemies' components, as content files name them.

namespace engine {
class ComponentRegistry;
}

namespace enemies {

void RegisterEnemyComponents(engine::ComponentRegistry& registry);

}  // namespace enemies
