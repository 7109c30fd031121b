#include "run/register.h"

#include "engine/content/schema.h"
#include "run/map_maker.h"

namespace run {

void RegisterRunComponents(engine::ComponentRegistry& registry) {
    registry.Register<CMapMaker>("CMapMaker");
}

}  // namespace run
