/*
 * Enters NavAgent into a component registry under the name content files use.
 */
#include "engine/navigation/register.h"

#include "engine/content/schema.h"
#include "engine/navigation/nav_agent.h"

namespace engine {

void RegisterNavigationComponents(ComponentRegistry& registry) {
    registry.Register<NavAgent>("NavAgent");
}

}  // namespace engine
