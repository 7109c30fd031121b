#pragma once
// The rush trail: streaks that follow a charging body for the length of its charge. Enemies leave it
// behind their charges ("FX_EnemyRush") and the player character's dash leaves one too ("FX_Dash"). It
// belongs to the effect pool; it ends when its time is up, or at once when the body it follows is gone.

#include <glm/vec2.hpp>

#include "core/effect.h"

namespace enemies {

class CEnemyRush : public core::CEffect {
public:
    static void Describe(engine::Schema<CEnemyRush>& schema);

    /// Follows `follow` for `duration` seconds, turned along `direction`, at `scale`.
    void Set(engine::Object* follow, glm::vec2 direction, float duration, float scale);
    using core::CEffect::Set;

    engine::Handle<engine::Object> target;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
};

}  // namespace enemies
