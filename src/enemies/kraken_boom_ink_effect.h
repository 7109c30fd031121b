#pragma once
// An ink bomb ("FX_BoomInk"): a glob of ink falls on the spot it was dropped on and bursts there; the
// burst hurts the player character once, and when the dropper gave an ink layer it also splashes ink
// over the screen. Its clip times the fall and the burst; it goes back to the effect pool by itself.

#include "enemies/base_enemy_effect.h"

namespace enemies {

class CKrakenBoomInkEffect : public CBaseEnemyEffect {
public:
    static void Describe(engine::Schema<CKrakenBoomInkEffect>& schema);

    /// The damage of its one hit and the layer its screen splash goes on (none: no splash).
    void SetDamage(float fDamage, engine::Object* tf);
    using CBaseEnemyEffect::SetDamage;
    /// Called by the animation as the glob starts to fall.
    void StartSound();
    /// Called by the animation at the burst.
    void BoomSound();

    /// The ink layer of the screen splash.
    engine::Handle<engine::Object> transf;

protected:
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SplashScreen();
};

}  // namespace enemies
