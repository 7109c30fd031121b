#pragma once
// Makes the physics components known to content files by their plain names.

namespace engine {

class ComponentRegistry;

/// Body, CircleCollider, BoxCollider, CapsuleCollider and TilemapCollider.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
