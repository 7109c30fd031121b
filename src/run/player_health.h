#pragma once
// The player character's hit points: evasion and defence on every hit taken, the combo break and the run's
// damage count, heals with their green numbers, and death. An extra life revives at once; otherwise the
// first death of a run opens the revive offer, and a second death, or declining the offer, ends the run.

#include "engine/content/schema.h"
#include "engine/scene/handle.h"
#include "run/living_entity.h"

namespace run {

/// The hero's own numbers (hurt, healed, gold picked up) start this far above his "BarPoint", so that they
/// rise from above the hit points written over his bar rather than from behind them.
inline constexpr float kHeroNumberLift = 0.2f;

class CMovement;
class CPlayerHPBar;

class CPlayerHealth : public CLivingEntity {
public:
    static void Describe(engine::Schema<CPlayerHealth>& schema);

    void Damaged(float damage) override;
    void Death() override;
    /// Heals amount plus the recovery bonus, at most to the maximum, and shows the amount healed.
    void RestoreHealth(int amount);
    /// The HP bar over the player character ("PlayerHPBar" in the scene), found on first use.
    CPlayerHPBar* HpBar();
    /// The hit points now and their bar: a restored run sets them after the buffs.
    void SetCurrentHp(int hp);
    /// One of the hero's own numbers (hurt, healed, gold picked up), rising from above his hit points, in a
    /// colour of 0 to 255 a channel.
    void ShowNumber(const std::string& text, bool scaleUp, float r, float g, float b);

    engine::Handle<CPlayerHPBar> hpBar;
    /// The revive offer has been used in this run: the next death is final.
    bool bIsRevive = false;
    /// An extra life is held (an encounter buff): the next death revives at once.
    bool extraLife = false;
    engine::Handle<CMovement> movement;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    /// Waits for the equipped items, then arms the player character with the weapon.
    engine::Routine ArmWhenEquipped();
};

}  // namespace run
