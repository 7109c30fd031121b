#pragma once
// The deep-sea spinning octopus: once close it winds up and spins after the hero for a few seconds, its
// whirling arms hurting him each time they catch him; then it drops, reels dizzy for a while and can be
// beaten freely until it shakes it off. Its hide is thick: blows never knock it back (the template sets
// super armour).

#include "enemies/melee_ai.h"
#include "engine/scene/component.h"

namespace enemies {

class CEnemyBodyAttackCollider;

class COctopusSpinAI : public CMeleeAI {
public:
    static void Describe(engine::Schema<COctopusSpinAI>& schema);
    /// A spin of a template that gives none.
    static constexpr float kDefaultSpinTime = 3.0f;
    /// The spinning body hurts for this share of the attack.
    static constexpr float kSpinDamageShare = 0.25f;

    void SetStat(float fBasePercent, float fPercentAmount, float fAtkPercent, float fBaseAtkPercent,
                 int powerUpCount) override;
    void Init() override;
    void SetStun(bool isStun) override;
    /// The spin starts, and the chase goes on through it; it ends by itself `fSpinTime` seconds later.
    void Attack() override;

    /// Called by the animation as the spin starts: the body hurts on touch, and again after each repeat
    /// delay while the hero stays in touch.
    void AttackColliderOn();
    /// The body stops hurting.
    void AttackColliderOff();
    /// Called by the animation after the spin: the octopus stands dizzy.
    void SpinMoveEnd();
    /// Called by the animation: stars whirl over the dizzy head.
    void OnStunEffect();
    /// Called by the animation as the dizziness ends; also whenever anything else cuts it short.
    void SelfStunEnd();

    /// The dizziness stars while they show.
    engine::Handle<engine::Object> stunEffect;
    /// The child "SpinStunPoint", where the stars whirl.
    engine::Handle<engine::Object> spinStunPoint;
    float fSpinTime = 0.0f;
    /// The spinning body's hit box.
    engine::Handle<CEnemyBodyAttackCollider> bodyCollider;

protected:
    void DisableInit() override;

private:
    void OnEnable() override;
    void OnFrame() override;
    /// The dizzy state left by a way other than its own end (a stun from outside): end it as its end would.
    void WatchDizziness();
    void GiveBackStunEffect();

    /// The spin's end, pending while it spins.
    engine::CallId spinEnd_;
    /// Between SpinMoveEnd and SelfStunEnd.
    bool bIsDizzy_ = false;
};

}  // namespace enemies
