#pragma once
// The core framework's components, as content files name them.

namespace engine {
class ComponentRegistry;
}

namespace core {

void RegisterCoreComponents(engine::ComponentRegistry& registry);

}  // namespace core
