#pragma once
// What every skill effect shares on top of core::CEffect: the aim at the nearest enemy, the test of what a
// contact touched, the push away from the effect, and the hand-off of a condition (burn, slow, stun, bind)
// to the enemy. Each skill is a short class of its own under skills/effects/ that calls these.

#include <string>

#include <glm/vec3.hpp>

#include "core/effect.h"
#include "engine/scene/handle.h"

namespace engine {
class Collider;
class World;
}  // namespace engine

namespace enemies {
class CBaseEnemyAI;
}

namespace run {
class CLivingEntity;
class CMovement;
}  // namespace run

namespace skills {

/// The most enemy colliders one aim looks at.
inline constexpr int kMaxAimCandidates = 30;
/// The start distance of the usual aim; a few skills start at 1000.
inline constexpr float kFarAway = 10000.0f;

/// One aim: where the enemies are looked for, from where the effect looks and whether it must see them.
struct SkillAim {
    /// The centre of the circle searched: usually the player character.
    glm::vec3 centre{0.0f};
    /// The effect's own position: the sight line and the aim start here.
    glm::vec3 from{0.0f};
    float range = 0.0f;
    /// Skip enemies behind an obstacle.
    bool sightTest = true;
    float startDistance = kFarAway;
};

struct AimResult {
    /// The unit direction to shoot in the plane: at the target, or the player character's facing.
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    /// An enemy was chosen.
    bool found = false;
    glm::vec3 targetPos{0.0f};
    run::CLivingEntity* target = nullptr;
};

/// The nearest enemy within the aim's circle (one overlap of at most 30 colliders on "Enemy"), compared by
/// its distance from the centre; `facing` when none is found or it stands right on the effect.
AimResult AimAtNearestEnemy(engine::World& world, const SkillAim& aim, glm::vec3 facing);

/// The usual aim of a shot: the effect is put at the hero, and the enemies round him are looked for from
/// there. Nothing is found (and the aim is straight down) when the hero is gone.
AimResult AimFromHero(core::CEffect& effect, bool sightTest, float startDistance);

/// What a skill's contact touched.
struct SkillContact {
    run::CLivingEntity* living = nullptr;
    enemies::CBaseEnemyAI* enemy = nullptr;
    /// An enemy brain whose object is in play: only these are pushed and given conditions.
    bool ActiveEnemy() const;
};
SkillContact ContactOf(engine::Collider& other);

/// Switches a trigger that its template may leave out.
void SwitchTrigger(const engine::Handle<engine::Collider>& trigger, bool on);
/// The trigger is there and switched on.
bool TriggerOn(const engine::Handle<engine::Collider>& trigger);
/// A shot bursts where it stands: its hit effect there, its contact circle shut and its burst circle open.
void OpenBurst(core::CEffect& shot, const engine::Handle<engine::Collider>& contact,
               const engine::Handle<engine::Collider>& burst);

/// The player character's control the effect casts from; nullptr when he is gone.
run::CMovement* CasterOf(core::CEffect& effect);
/// The angle in degrees of a direction in the plane, for turning art drawn along +x.
float AimDegrees(glm::vec3 direction);

/// Pushes the enemy straight away from `from` with the effect's knockback power and time.
void PushAway(const core::CEffect& effect, enemies::CBaseEnemyAI& enemy, glm::vec3 from);
/// The effect's damage on the target (with a camera shake when asked), then its fury for the hit.
void StrikeWithFury(core::CEffect& effect, run::CLivingEntity& target, bool shaking);

// The conditions a skill hands to an enemy, always at grade 1.
/// Burns for `seconds`, each second 1% of the enemy's maximum hit points.
void PutBurn(enemies::CBaseEnemyAI& enemy, float seconds);
/// Halves the enemy's speed for `seconds` under a trail of the named particle effect.
void PutSlow(enemies::CBaseEnemyAI& enemy, float seconds, const std::string& trailEffect);
void PutStun(enemies::CBaseEnemyAI& enemy, float seconds);
void PutBind(enemies::CBaseEnemyAI& enemy, float seconds);

}  // namespace skills
