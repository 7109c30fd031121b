#pragma once
// Fire ball: a ball of fire thrown from the hero at the nearest enemy he can see. It bursts on the first
// thing it touches; the burst knocks back, burns and hurts every enemy inside it, and two frames after the
// burst first meets something the ball is gone. It keeps flying while the burst is open. A ball that touches
// nothing ends when its flames burn out.

#include <glm/vec3.hpp>

#include "core/effect.h"
#include "engine/content/schema.h"
#include "engine/scene/handle.h"

namespace engine {
class Body;
class Collider;
}  // namespace engine

namespace skills {

class CFireBall : public core::CEffect {
public:
    static void Describe(engine::Schema<CFireBall>& schema);
    /// Speed a template leaves at 0 or below.
    static constexpr float kDefaultSpeed = 15.0f;
    /// The wind-up at the hero's hand before the ball flies.
    static constexpr double kWindUp = 0.15;

    bool FindTarget() override;
    void Set(int skillcode) override;
    void PushEffect() override;
    /// Turns the ball's art (drawn flying down) along `direction` and puts it at the hero.
    void SetDirection();

    // Template settings.
    float fMoveSpeed = 0.0f;
    float fBurnTime = 5.0f;
    engine::Handle<engine::Collider> hitCollider;
    engine::Handle<engine::Collider> attackRangeCollider;
    engine::Handle<engine::Collider> detectWallCollider;

    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    /// Where the chosen enemy stood; kept from the last cast when none is found.
    glm::vec3 targetPos{0.0f};
    engine::Handle<engine::Body> myRigidbody;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine FireBall();
    engine::Routine EndEffect();
    void SwitchColliders(bool hit, bool burst, bool wall);

    engine::RoutineId endRoutine;
};

}  // namespace skills
