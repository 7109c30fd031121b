#include "app/application.h"
#include "engine/audio/audio.h"
#include "engine/tilemap/tilemap.h"

namespace app {

void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Register<engine::Voice>("Voice");
    registry.Register<engine::Tilemap>("Tilemap");
}

}  // namespace app
