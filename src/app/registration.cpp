#include "app/application.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/navigation/register.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/register.h"
#include "engine/tilemap/tilemap.h"

namespace app {

void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Register<engine::Voice>("Voice");
    registry.Register<engine::Tilemap>("Tilemap");
    registry.Register<engine::Animator>("Animator");
    registry.Register<engine::ParticleSystem>("ParticleSystem");
    engine::RegisterNavigationComponents(registry);
    engine::RegisterPhysicsComponents(registry);
}

}  // namespace app
