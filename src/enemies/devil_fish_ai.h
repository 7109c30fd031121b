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

private:
    void OnEnable() override;
    void OnFrame() override;
};

}  // namespace enemies
