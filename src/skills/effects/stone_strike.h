#pragma once
// Stone strike: a boulder gathers at the hero, glowing white as it forms, then flies at the nearest enemy he
// can see. Its first contact opens a burst; every enemy the burst meets is knocked back, stunned and hurt, and
// two frames after the burst first touches something the stone breaks. It keeps flying while the burst is
// open. A stone that touches nothing ends when its dust has settled.

#include <glm/vec3.hpp>

#include "core/effect.h"
#include "engine/content/schema.h"
#include "engine/scene/handle.h"

namespace engine {
class Body;
class Collider;
class Object;
class SpriteRenderer;
}  // namespace engine

namespace run {
class CLivingEntity;
}

namespace skills {

class CStoneStrike : public core::CEffect {
public:
    static void Describe(engine::Schema<CStoneStrike>& schema);
    /// Speed a template leaves at 0 or below.
    static constexpr float kDefaultSpeed = 9.0f;
    /// Growth a template leaves at exactly 0: full size after half a second.
    static constexpr float kDefaultScaleUpSpeed = 2.0f;

    /// The white glow of a stone grown to `scale` (0 to 1): fully white until half size, then fading out.
    static float WhitePowerAt(float scale);

    bool FindTarget() override;
    void Set(int skillcode) override;
    /// Turns the trail (drawn streaming up behind a stone flying down) along `direction`.
    void SetTrailDirection();
    /// The stone breaks: its sound, its picture gone, and the effect ends.
    void Extinct();

    // Template settings.
    float fMoveSpeed = 0.0f;
    float fScaleUpSpeed = 0.0f;
    float fStunTime = 0.0f;
    engine::Handle<engine::SpriteRenderer> mainStone;
    engine::Handle<engine::Object> trail;
    engine::Handle<engine::Collider> hitCollider;
    engine::Handle<engine::Collider> attackRangeCollider;
    engine::Handle<engine::Collider> detectWallCollider;

    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    /// Where the chosen enemy stood; kept from the last cast when none is found.
    glm::vec3 targetPos{0.0f};
    engine::Handle<run::CLivingEntity> target;
    engine::Handle<engine::Body> myRigidbody;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine StoneSmash();
    engine::Routine EndEffect();
    void SwitchColliders(bool hit, bool burst, bool wall);

    engine::RoutineId endRoutine;
    float fScale = 0.0f;
};

}  // namespace skills
