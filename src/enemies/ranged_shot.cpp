/*
 * Takes a projectile from the pool, arms it, places it and sets its velocity once; nothing here
 * steers it afterwards.
 */
#include "enemies/ranged_shot.h"

#include <cmath>

#include "enemies/enemy_attack_object.h"
#include "enemies/ranged_object_manager.h"
#include "engine/physics/body.h"
#include "engine/scene/object.h"

namespace enemies {

glm::vec3 FlatUnit(glm::vec3 v) {
    // Only x and y count: (3, 4, 7) has length 5 and gives (0.6, 0.8, 0). The zero check avoids a
    // division by zero.
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.0f ? glm::vec3(v.x / length, v.y / length, 0.0f) : glm::vec3(0.0f);
}

engine::Object* LaunchShot(engine::World& world, const ShotParams& shot) {
    engine::Object* projectile = CRangedObjectManager::Instance(world).GetRangedObject(shot.name);
    if (projectile == nullptr) {
        return nullptr;
    }
    auto* attack = projectile->Get<CEnemyAttackObject>();
    if (attack != nullptr) {
        attack->SetObject(shot.atk, kShotKnockbackPower, true);
    }
    projectile->SetPosition(shot.at);
    const glm::vec3 dir = FlatUnit(shot.dir);
    if (shot.drawn) {
        projectile->SetRotation(SpriteDirectionAngle(static_cast<int>(*shot.drawn)) + DirectionAngle({dir.x, dir.y}));
    }
    // The body held by the attack component is preferred, with the projectile's own as fallback. A
    // zero direction gives zero velocity.
    if (engine::Body* body = attack != nullptr && attack->rb ? attack->rb.Get() : projectile->Get<engine::Body>()) {
        body->SetVelocity({dir.x * shot.speed, dir.y * shot.speed});
    }
    return projectile;
}

}  // namespace enemies
