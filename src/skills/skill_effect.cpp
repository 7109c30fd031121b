/*
 * Finds the target of a skill effect and passes its hits, pushes and conditions on to the enemy.
 * AimFromHero moves the effect to the caster and lets AimAtNearestEnemy choose among the colliders
 * of one circle search, with a sight ray to each where asked. Once a trigger touches something,
 * ContactOf sorts out what it was, and the push, strike and Put functions act on the result.
 * Nothing is stored here between calls: all state lies in the effect and the enemy passed in.
 */
#include "skills/skill_effect.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "core/function.h"
#include "core/kdefine.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_health.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/living_entity.h"
#include "run/movement.h"
#include "run/player_manager.h"
#include "skills/status_effect.h"

namespace skills {
namespace {

constexpr float kRadToDeg = 57.29577951308232f;
// A burn takes this share of the enemy's maximum hit points each tick, once a second.
constexpr float kBurnShare = 0.01f;
constexpr float kBurnInterval = 1.0f;
// A slowed enemy moves at this share of its speed.
constexpr float kSlowFactor = 0.5f;
constexpr int kSkillGrade = 1;

// Depth is left out, so two objects on different z layers can still be at distance 0.
float PlaneDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.y - b.y));
}

}  // namespace

AimResult AimAtNearestEnemy(engine::World& world, const SkillAim& aim, glm::vec3 facing) {
    AimResult result;
    // Set before any search, so every early return hands back the facing with found still false.
    result.direction = facing;
    auto* physics = world.Find<engine::PhysicsWorld>();
    if (physics == nullptr) {
        return result;
    }
    const engine::LayerTable& layers = world.Layers();
    const engine::LayerMask enemyMask = engine::LayerTable::Bit(layers.Find(core::KDefine::LAYER_ENEMY));
    const engine::LayerMask obstacleMask = engine::LayerTable::Bit(layers.Find(core::KDefine::LAYER_OBSTACLE));
    std::vector<engine::Collider*> found;
    physics->OverlapCircle({aim.centre.x, aim.centre.y}, aim.range, enemyMask, found, kMaxAimCandidates);

    // Acts as a second limit beside the range: an enemy at this distance or farther is not chosen.
    // The comparison below is strict, so of two equally near enemies the first one found stays.
    float best = aim.startDistance;
    engine::Object* chosen = nullptr;
    for (engine::Collider* collider : found) {
        engine::Object& candidate = collider->GetObject();
        const glm::vec3 at = candidate.Position();
        if (aim.sightTest) {
            const glm::vec2 line{at.x - aim.from.x, at.y - aim.from.y};
            const float length = glm::length(line);
            // An enemy right on the effect leaves no line to cast along and counts as seen. The
            // ray starts at the effect, not at the centre of the search.
            if (length > 0.0f && physics->Raycast({aim.from.x, aim.from.y}, line, length, obstacleMask)) {
                continue;
            }
        }
        // Compared by the distance from the centre, remembered by the distance from the effect: the same
        // number while the effect stands at the hero, as it does for every skill but one.
        if (PlaneDistance(at, aim.centre) < best) {
            best = PlaneDistance(at, aim.from);
            chosen = &candidate;
        }
    }
    if (chosen == nullptr) {
        return result;
    }
    result.found = true;
    result.targetPos = chosen->Position();
    // This can be nullptr although found is true, when the collider's object carries no living
    // entity; test it apart from found.
    result.target = chosen->Get<run::CLivingEntity>();
    const glm::vec2 to{result.targetPos.x - aim.from.x, result.targetPos.y - aim.from.y};
    // An offset of (3, 4) has length 5 and gives (0.6, 0.8). At length 0 the division is skipped
    // and the facing stays.
    if (const float length = glm::length(to); length > 0.0f) {
        result.direction = glm::vec3(to / length, 0.0f);
    }
    return result;
}

AimResult AimFromHero(core::CEffect& effect, bool sightTest, float startDistance) {
    run::CMovement* caster = CasterOf(effect);
    if (caster == nullptr) {
        return {};
    }
    const glm::vec3 at = caster->GetObject().Position();
    effect.GetObject().SetPosition(at);
    // The search radius is the effect's own fRange, which must be set before this call.
    return AimAtNearestEnemy(effect.GetWorld(), {at, at, effect.fRange, sightTest, startDistance},
                             caster->GetDirection());
}

bool SkillContact::ActiveEnemy() const {
    return enemy != nullptr && enemy->GetObject().ActiveInHierarchy();
}

// The enemy brain is looked up only on something living, so a set enemy means that living is set
// too.
SkillContact ContactOf(engine::Collider& other) {
    SkillContact contact;
    engine::Object& object = other.GetObject();
    contact.living = object.Get<run::CLivingEntity>();
    if (contact.living != nullptr) {
        contact.enemy = object.Get<enemies::CBaseEnemyAI>();
    }
    return contact;
}

void SwitchTrigger(const engine::Handle<engine::Collider>& trigger, bool on) {
    if (engine::Collider* collider = trigger.Get()) {
        collider->SetEnabled(on);
    }
}

bool TriggerOn(const engine::Handle<engine::Collider>& trigger) {
    const engine::Collider* collider = trigger.Get();
    return collider != nullptr && collider->Enabled();
}

void OpenBurst(core::CEffect& shot, const engine::Handle<engine::Collider>& contact,
               const engine::Handle<engine::Collider>& burst) {
    if (shot.hitFX) {
        shot.CreateHitEffect(shot.GetObject());
    }
    // The contact circle is shut before the burst opens, so the two are not left on together.
    SwitchTrigger(contact, false);
    SwitchTrigger(burst, true);
}

// Gives nullptr without a player and also when the handle holds some other kind of movement.
run::CMovement* CasterOf(core::CEffect& effect) {
    if (!effect.HasPlayer()) {
        return nullptr;
    }
    return dynamic_cast<run::CMovement*>(effect.playerMovement.Get());
}

// Right is 0, up is 90 and straight down is -90 degrees.
float AimDegrees(glm::vec3 direction) {
    return std::atan2(direction.y, direction.x) * kRadToDeg;
}

void PushAway(const core::CEffect& effect, enemies::CBaseEnemyAI& enemy, glm::vec3 from) {
    const glm::vec3 at = enemy.GetObject().Position();
    // The order of the points makes this a push: from the given point towards the enemy. Swapped,
    // it would pull.
    const glm::vec2 direction = core::Function::GetPointToPointDir({from.x, from.y}, {at.x, at.y});
    enemy.Knockback(effect.fKnockbackPower, direction, effect.fKnockbackTime);
}

// The fury is added on each call, so an effect that strikes three enemies through here earns it
// three times.
void StrikeWithFury(core::CEffect& effect, run::CLivingEntity& target, bool shaking) {
    effect.Attack(target, shaking);
    run::CPlayerManager::Instance(effect.GetWorld()).AddFury(effect.fFuryAmount);
}

void PutBurn(enemies::CBaseEnemyAI& enemy, float seconds) {
    const auto* health = enemy.GetObject().Get<enemies::CEnemyHealth>();
    // The share is worked out once, when the burn is put on: 250 maximum hit points give 2.5 a
    // tick. An enemy without a health component gets a burn of 0.
    const float amount = health != nullptr ? static_cast<float>(health->nMaxHp) * kBurnShare : 0.0f;
    StatusEffectOf<CBurnStatusEffect>(enemy).StatusEffectOn(seconds, amount, kSkillGrade, kBurnInterval, enemy);
}

void PutSlow(enemies::CBaseEnemyAI& enemy, float seconds, const std::string& trailEffect) {
    // The factor is the share of speed that is left, not the part taken away.
    StatusEffectOf<CSlowStatusEffect>(enemy).StatusEffectOn(seconds, kSlowFactor, kSkillGrade, enemy, trailEffect);
}

void PutStun(enemies::CBaseEnemyAI& enemy, float seconds) {
    StatusEffectOf<CStunStatusEffect>(enemy).StatusEffectOn(seconds, kSkillGrade, enemy);
}

void PutBind(enemies::CBaseEnemyAI& enemy, float seconds) {
    StatusEffectOf<CBindStatusEffect>(enemy).StatusEffectOn(seconds, kSkillGrade, enemy);
}

}  // namespace skills
