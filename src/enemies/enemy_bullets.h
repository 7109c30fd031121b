#pragma once
// Two ways a projectile can fly besides straight on, each a component beside its CEnemyAttackObject.
//
// CSpinBullet turns its projectile half a turn a second while it flies (thrown blades, stars).
// CSpiralBullet bends its course: started at a heading by SetPosition, it turns 20 degrees every 0.3 s of
// game time for five turns, then flies straight on until it hits something. The eight-way volley of the
// targeting service fires eight of them, 45 degrees apart.

#include <glm/vec3.hpp>

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace engine {
class Body;
}

namespace enemies {

class CSpinBullet : public engine::Component {
public:
    static void Describe(engine::Schema<CSpinBullet>& /*schema*/) {}

    engine::RoutineId spinRoutine;

private:
    void OnEnable() override;
    engine::Routine Spin();
};

class CSpiralBullet : public engine::Component {
public:
    static void Describe(engine::Schema<CSpiralBullet>& schema);

    /// Places the bullet at `pos` and starts its flight at the heading fAngle.
    void SetPosition(glm::vec3 pos);

    float fBulletSpeed = 5.0f;
    /// The current heading in degrees: 0 points up, 90 right.
    float fAngle = 0.0f;
    float fDivision180 = 1.0f / 180.0f;
    engine::Handle<engine::Body> rb;
    engine::RoutineId spiralRoutine;

private:
    void OnCreate() override;
    void OnDisable() override;
    engine::Routine Spiral();
};

}  // namespace enemies
