#pragma once
// The run's components, as content files name them.

namespace engine {
class ComponentRegistry;
}

namespace run {

void RegisterRunComponents(engine::ComponentRegistry& registry);

}  // namespace run
