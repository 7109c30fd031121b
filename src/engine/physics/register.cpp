/*
 * Ties each physics component type to the string that content names it by, so changing a string
 * here breaks content that still uses the old one.
 */
#include "engine/physics/register.h"

#include "engine/content/schema.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/tilemap_collider.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Body>("Body");
    registry.Register<CircleCollider>("CircleCollider");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<TilemapCollider>("TilemapCollider");
}

}  // namespace engine
