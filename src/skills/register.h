#pragma once
// The skills' components, as content files name them.

namespace engine {
class ComponentRegistry;
}

namespace skills {

void RegisterSkillComponents(engine::ComponentRegistry& registry);

}  // namespace skills
