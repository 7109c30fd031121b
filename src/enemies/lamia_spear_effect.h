#pragma once
// One spear spike of the lamia: it bursts from the floor when raised and hurts the hero once if he stands
// on it. The lamia's thrusts raise rows of them one after another; each spike belongs to its row's effect
// and fades away after its raise.

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace enemies {

class CLamiaSpearEffect : public engine::Component {
public:
    static void Describe(engine::Schema<CLamiaSpearEffect>& schema);

    /// Raises the spike with the damage of this raise: it shows, its trigger opens and it strikes.
    void SetDamage(float fDamaged);
    /// The spike's sound; its animation may call it too.
    void StartSound();

    float fDamage = 0.0f;
    /// Raises the spike through its bool "Start"; fetched on first use.
    engine::Handle<engine::Animator> animator;

private:
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Collider* Trigger();
    engine::Animator* Animator();

    engine::Handle<engine::Collider> trigger_;
};

}  // namespace enemies
