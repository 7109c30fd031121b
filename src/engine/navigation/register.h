#pragma once
// Makes the navigation's components known to content files.

namespace engine {

class ComponentRegistry;

void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace engine
