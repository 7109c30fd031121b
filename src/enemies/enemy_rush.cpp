#include "enemies/enemy_rush.h"

#include "enemies/enemy_pattern_manager.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/object.h"

namespace enemies {

void CEnemyRush::Describe(engine::Schema<CEnemyRush>& schema) {
    schema.Base<core::CEffect>();
}

void CEnemyRush::OnCreate() {
    core::CEffect::OnCreate();
}

void CEnemyRush::OnEnable() {
    // Its end is timed by Set, not by its particles.
}

void CEnemyRush::Set(engine::Object* follow, glm::vec2 direction, float duration, float scale) {
    engine::Object& self = GetObject();
    const float angle = DirectionAngle(direction);
    self.SetRotation(angle);
    target = follow;
    self.SetLocalScale(glm::vec3(scale));
    if (follow != nullptr) {
        self.SetPosition(follow->Position());
    }
    fEffectEndTime = duration;
    if (engine::ParticleSystem* system = particle.Get()) {
        // The streaks are left behind in the world, so they are turned along the charge themselves.
        system->startRotation = {angle, angle};
        system->Play();
    }
    StopRoutine(autoEndCoroutine);
    autoEndCoroutine = StartRoutine(AutoEndEffect());
}

void CEnemyRush::OnFrame() {
    const engine::Object* follow = target.Get();
    if (follow == nullptr || !follow->ActiveInHierarchy()) {
        GetObject().SetActive(false);
        return;
    }
    GetObject().SetPosition(follow->Position());
}

void CEnemyRush::OnDisable() {
    target = nullptr;
    GetObject().SetLocalScale(glm::vec3(1.0f));
    core::CEffect::OnDisable();
}

}  // namespace enemies
