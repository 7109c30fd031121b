#pragma once
// How a ranged enemy fires a projectile: one taken by name from the projectile pools, armed with the
// shooter's attack (knockback power 10, knockback allowed), placed, turned so that its art points along
// its flight, and sent on its way. The will-o'-wisps, the beholder and the wisp boss's summons all shoot
// through it.

#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "enemies/enemy_pattern_manager.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace enemies {

/// The knockback power every ranged shot carries.
inline constexpr int kShotKnockbackPower = 10;
/// How far in front of its attack pivot a shot starts, toward the target.
inline constexpr float kShotStartOffset = 0.4f;

struct ShotParams {
    std::string_view name;
    int atk = 0;
    glm::vec3 at{0.0f};
    /// The flight; its length does not matter.
    glm::vec3 dir{0.0f};
    float speed = 0.0f;
    /// The way the projectile's art is drawn; none leaves its turn as the pool gives it.
    std::optional<ESpriteDir> drawn;
};

/// Fires one projectile; nullptr (and an error from the pools) when its template is missing.
engine::Object* LaunchShot(engine::World& world, const ShotParams& shot);
/// The unit vector of `v` in the plane; zero for a zero vector.
glm::vec3 FlatUnit(glm::vec3 v);

}  // namespace enemies
