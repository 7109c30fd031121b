#pragma once
// The deep-sea devil fish: it waddles after the hero and, once close, rears back while a charge gathers
// round it, then snaps forward and discharges a spark that bites whoever stands next to it. Its hide is
// thick: the hero's blows never knock it back (the template sets super armour).

#include "enemies/melee_ai.h"

namespace enemies {

class CDevilFishAI : public CMeleeAI {
public:
    static void Describe(engine::Schema<CDevilFishAI>& schema);

    /// The bite starts: the charge gathers round the fish.
    void Attack() override;
    /// Called by the attack animation as the jaw snaps shut: the discharge and its hit.
    void AttackEffect();
    /// A stun cuts the charge short; when it ends in the middle of the bite, the bite winds up anew.
    void SetStun(bool isStun) override;

    /// The charge while it gathers.
    engine::Handle<engine::Object> chargeEffect;

protected:
    void DisableInit() override;

private:
    void OnEnable() override;
    void OnFrame() override;
    void Charge();
    void PutChargeAway();
};

}  // namespace enemies
