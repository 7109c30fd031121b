#pragma once
// The ink an octopus spits (and the kraken after it): a projectile that hurts the player character once and
// also splashes a blot of ink over his screen, or lands on a wall, an obstacle or a guard skill. Either way
// it bursts where it ends with a wet splash. An ink that was never armed (damage 0) ignores every contact.

#include "enemies/enemy_attack_object.h"

namespace enemies {

class COctopusInk : public CEnemyAttackObject {
public:
    static void Describe(engine::Schema<COctopusInk>& schema);
    static constexpr const char* kCanvas = "Canvas_UI";

    /// The screen's canvas, found the first time the ink hits.
    engine::Handle<engine::Object> transf;

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Land();
};

}  // namespace enemies
