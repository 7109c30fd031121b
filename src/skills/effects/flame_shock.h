#pragma once
// Flame shock: an orb of fire thrown at the nearest enemy, seen or not. It stops on the first thing it
// touches and bursts there: a moment later, for a tenth of a second, the burst hurts, stuns and knocks back
// every enemy in it, the one it struck included. It is gone half a second after the first touch. An orb that
// touches nothing flies on until the room's effects are put away.

#include <glm/vec3.hpp>

#include "core/effect.h"
#include "engine/content/schema.h"
#include "engine/scene/handle.h"

namespace engine {
class Body;
class Collider;
class ParticleSystem;
}  // namespace engine

namespace skills {

class CFlameShock : public core::CEffect {
public:
    static void Describe(engine::Schema<CFlameShock>& schema);
    /// Speed a template leaves at 0 or below.
    static constexpr float kDefaultSpeed = 15.0f;
    /// From the first touch: the burst opens after kBoomDelay and hurts for kBoomWindow.
    static constexpr double kBoomDelay = 0.15;
    static constexpr double kBoomWindow = 0.1;
    /// From the first touch to the end of the effect.
    static constexpr float kAfterTouch = 0.5f;
    /// The stun each enemy in the burst is given.
    static constexpr float kStunTime = 0.1f;

    bool FindTarget() override;
    void Set(int skillcode) override;
    void PushEffect() override;
    /// Turns the orb's art (drawn flying down) along `direction`.
    void SetRotation();

    // Template settings.
    float fMoveSpeed = 0.0f;
    engine::Handle<engine::ParticleSystem> orb;
    engine::Handle<engine::ParticleSystem> boom;
    engine::Handle<engine::Collider> hitCollider;
    engine::Handle<engine::Collider> detectWallCollider;
    engine::Handle<engine::Collider> boomCollider;

    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    engine::Handle<engine::Body> myRigidbody;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Boom();
    /// Plays the orb, its picture shown, or stops it and takes the picture away.
    void ShowOrb(bool flying);
    void SwitchColliders(bool hit, bool wall, bool burst);

    engine::RoutineId boomRoutine;
};

}  // namespace skills
