#pragma once
// The danger circle: a red ring on the floor where a blow will land, its inner disc growing until it fills
// the ring when the blow is due. Built on the enemy hit effect, so a circle given a damage also hurts the
// player character once. Taken from the effect pool ("FX_DangerCircle") or built into a boss's template;
// its owner starts it with OnDangerEffect and ends it with PushEffect, or its particles end it.

#include <glm/vec3.hpp>

#include "enemies/base_enemy_effect.h"

namespace engine {
class SpriteRenderer;
}

namespace enemies {

class CDangerEffect : public CBaseEnemyEffect {
public:
    static void Describe(engine::Schema<CDangerEffect>& schema);

    /// The ring's size.
    virtual void SetOutLineScale(glm::vec3 scale);
    /// Puts the circle at `point` at `scale` and starts the disc growing: it fills the ring in 1 / speed s.
    virtual void OnDangerEffect(float speed, glm::vec3 point, glm::vec3 scale);
    void PushEffect() override;
    /// Where the player character stands (his control object "Player").
    glm::vec3 GetPlayerPoint();

    glm::vec3 defaultScale{1.5f, 1.5f, 1.0f};
    glm::vec3 inCircleDefaultScale{0.3f, 0.3f, 1.0f};
    engine::Handle<engine::SpriteRenderer> outLineSprite;
    engine::Handle<engine::SpriteRenderer> inCircleSprite;
    engine::Handle<engine::Object> playerMovement;
    float fScaleSpeed = 1.0f;
    engine::RoutineId growRoutine;

protected:
    void OnCreate() override;
    void OnDisable() override;
    /// Grows the disc toward the ring's size.
    virtual engine::Routine SetInCircleScale();
};

}  // namespace enemies
