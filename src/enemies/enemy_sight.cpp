/*
 * Wakes an enemy when the player character first touches its sight circle, and later answers
 * whether the target is in range. Init must come first: it arms the circle and copies its radius
 * into fDistance. The range test works from that copy and from positions, so it still holds after
 * the touch has switched the circle off.
 */
#include "enemies/enemy_sight.h"

#include <limits>

#include "core/kdefine.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_pattern_manager.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"

namespace enemies {

float SquaredDistanceToTarget(const engine::Component& from) {
    const engine::Object* target = CEnemyPatternManager::Instance(from.GetWorld()).Target();
    if (target == nullptr) {
        return std::numeric_limits<float>::infinity();
    }
    const glm::vec3 a = from.GetObject().Position();
    const glm::vec3 b = target->Position();
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    // Depth is left out: a target 3 away in x and 4 in y gives 25, whatever its z.
    return dx * dx + dy * dy;
}

void CEnemySight::Describe(engine::Schema<CEnemySight>& /*schema*/) {}

void CEnemySight::Init() {
    bIsInSight = false;
    if (!myCollider) {
        myCollider = GetObject().Get<engine::CircleCollider>();
    }
    if (engine::CircleCollider* circle = myCollider.Get()) {
        circle->SetEnabled(true);
        fDistance = circle->Radius();
    }
}

void CEnemySight::OnTriggerEnter(engine::Collider& other) {
    if (!bIsInSight && other.GetObject().Tag() == core::KDefine::TAG_PLAYER) {
        InSightPlayer();
    }
}

void CEnemySight::InSightPlayer() {
    bIsInSight = true;
    // An owner that is already moving keeps its flags as they are; the circle is switched off
    // either way.
    if (CBaseEnemyAI* owner = myAi.Get(); owner != nullptr && !owner->bIsMoving) {
        owner->bIsMoving = true;
        owner->SetAnimatorBool("InSight", true);
    }
    if (engine::CircleCollider* circle = myCollider.Get()) {
        circle->SetEnabled(false);
    }
}

bool CEnemySight::IsRangeInPlayer() const {
    const CBaseEnemyAI* owner = myAi.Get();
    if (owner == nullptr) {
        return false;
    }
    // Both sides are squared, which saves a root, and the edge counts as inside: with a radius of
    // 5, a squared distance of 25 still passes.
    return SquaredDistanceToTarget(*owner) <= fDistance * fDistance;
}

}  // namespace enemies
