/*
 * Answers where enemies should aim and turns that into directions, angles, wall hits and one
 * bullet volley. The target handle is shared state: Target and SetTarget write it, and the
 * direction and rotation helpers built on GetTargetDir read it. Angles are in degrees,
 * counter-clockwise from +x, so the art correction and the aiming angle can simply be added. The
 * layer masks filled in at creation must be in place before a ray is cast.
 */
#include "enemies/enemy_pattern_manager.h"

#include <cmath>
#include <limits>

#include "core/kdefine.h"
#include "enemies/enemy_attack_object.h"
#include "enemies/enemy_bullets.h"
#include "enemies/ranged_object_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {
namespace {

constexpr const char* kPlayer = "Player";
constexpr const char* kDecoy = "FX_ScareCrow";
constexpr float kRayLength = 1000.0f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr const char* kSpiralShot = "SpiralObject";
constexpr int kSpiralShots = 8;
constexpr float kSpiralStepDegrees = 45.0f;

}  // namespace

// An unknown value falls through to 0, the same as art facing right.
float SpriteDirectionAngle(int spriteDir) {
    switch (static_cast<ESpriteDir>(spriteDir)) {
        case ESpriteDir::E_LEFT:
            return 180.0f;
        case ESpriteDir::E_BOTTOM:
            return 90.0f;
        case ESpriteDir::E_TOP:
            return -90.0f;
        default:
            return 0.0f;
    }
}

// The result lies between -180 and 180, and a zero direction gives 0.
float DirectionAngle(glm::vec2 dir) {
    return std::atan2(dir.y, dir.x) * kDegreesPerRadian;
}

EAttackDir AttackDirOf(glm::vec2 dir) {
    float angle = DirectionAngle(dir);
    // Shifts the lower half of the circle up so the quarters can be compared in order: straight
    // down is -90, becomes 270 and falls in the 225 to 315 quarter.
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    if (angle >= 45.0f && angle <= 135.0f) {
        return EAttackDir::E_UP;
    }
    if (angle >= 135.0f && angle <= 225.0f) {
        return EAttackDir::E_LEFT;
    }
    if (angle >= 225.0f && angle <= 315.0f) {
        return EAttackDir::E_DOWN;
    }
    // What remains is below 45 or above 315. A zero direction also ends here, since its angle is
    // 0.
    return EAttackDir::E_RIGHT;
}

void CEnemyPatternManager::OnCreate() {
    const engine::LayerTable& layers = GetWorld().Layers();
    wallLayer = engine::LayerTable::Bit(layers.Find(core::KDefine::LAYER_WALL));
    obstacleLayer = engine::LayerTable::Bit(layers.Find(core::KDefine::LAYER_OBSTACLE));
}

engine::Object* CEnemyPatternManager::Target() {
    if (bUseScareCrow) {
        if (!scareCrow) {
            scareCrow = GetWorld().FindActive(kDecoy);
        }
        // The decoy is stored in the shared handle as well, so GetTargetDir aims at it too. While
        // the flag is set, a decoy that cannot be found yields nullptr here, not the player.
        target = scareCrow;
        return target.Get();
    }
    // A target still held is kept; the search runs only when the handle is empty.
    if (!target) {
        target = GetWorld().FindActive(kPlayer);
    }
    return target.Get();
}

void CEnemyPatternManager::SetTarget() {
    target = GetWorld().FindActive(kPlayer);
}

// Works from the stored handle and does not look at the decoy flag itself. Standing exactly on the
// target gives zero instead of a division by zero.
glm::vec3 CEnemyPatternManager::GetTargetDir(glm::vec3 point) {
    if (!target) {
        SetTarget();
    }
    const engine::Object* at = target.Get();
    if (at == nullptr) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 d = at->Position() - point;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return length > 0.0f ? d / length : glm::vec3(0.0f);
}

glm::vec3 CEnemyPatternManager::GetRayPosition(glm::vec3 dir, glm::vec3 point) const {
    // Minus infinity marks "no hit", so callers must test for it before using the point in
    // arithmetic.
    constexpr float kNone = -std::numeric_limits<float>::infinity();
    auto* physics = GetWorld().Find<engine::PhysicsWorld>();
    if (physics == nullptr || (dir.x == 0.0f && dir.y == 0.0f)) {
        return glm::vec3(kNone);
    }
    const auto hit = physics->Raycast({point.x, point.y}, {dir.x, dir.y}, kRayLength, wallLayer | obstacleLayer);
    if (!hit) {
        return glm::vec3(kNone);
    }
    // The ray is flat: the z of both arguments is ignored and the hit is returned at z 0.
    return {hit->point.x, hit->point.y, 0.0f};
}

int CEnemyPatternManager::GetTargetAttackDir(glm::vec3 myPoint) {
    const glm::vec3 d = GetTargetDir(myPoint);
    // Dropping z does not change the quarter, because the angle depends only on the ratio of y to
    // x.
    return static_cast<int>(AttackDirOf({d.x, d.y}));
}

float CEnemyPatternManager::GetRotateTarget(int spriteDir, glm::vec3 point) {
    const glm::vec3 d = GetTargetDir(point);
    // Art drawn facing down with the target straight up gives 90 + 90 = 180, half a turn.
    return SpriteDirectionAngle(spriteDir) + DirectionAngle({d.x, d.y});
}

float CEnemyPatternManager::GetRotatedir(int spriteDir, glm::vec3 dir) const {
    return SpriteDirectionAngle(spriteDir) + DirectionAngle({dir.x, dir.y});
}

void CEnemyPatternManager::SpiralBullet(glm::vec3 pos, int atk) {
    CRangedObjectManager& shots = CRangedObjectManager::Instance(GetWorld());
    for (int i = 0; i < kSpiralShots; ++i) {
        engine::Object* shot = shots.GetRangedObject(kSpiralShot);
        if (shot == nullptr) {
            // Ends the volley early; bullets already taken out keep flying.
            return;
        }
        if (auto* attack = shot->Get<CEnemyAttackObject>()) {
            attack->SetObject(atk, 0, false);
        }
        if (auto* spiral = shot->Get<CSpiralBullet>()) {
            // The angles run 0, 45, 90 up to 315, closing the circle without a repeat.
            spiral->fAngle = static_cast<float>(i) * kSpiralStepDegrees;
            spiral->SetPosition(pos);
        }
    }
}

}  // namespace enemies
