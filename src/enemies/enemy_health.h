#pragma once
// The hit points of an enemy: the player's hits and skills reach it here, it drives the enemy's HP bar,
// and its death rolls the chapter's drops, counts the kill and gives the enemy and its bar back to their
// pools, which is what lets a room clear. A boss shows its hit points in the HUD's fixed boss bar instead.

#include "engine/content/schema.h"
#include "engine/scene/handle.h"
#include "run/living_entity.h"

namespace engine {
class RectTransform;
}

namespace run {
class CEnemyHPBar;
}

namespace enemies {

class CEnemyHealth : public run::CLivingEntity {
public:
    static void Describe(engine::Schema<CEnemyHealth>& schema);
    static constexpr const char* kBarPool = "EnemyHPBar";
    static constexpr const char* kKillCounter = "KILL_NORMALMONSTER";

    void Damaged(float damage) override;
    void Death() override;
    /// The scaled maximum and the enemy's element, after the stat scaling.
    virtual void SetHP(int nMHp, int newElement);
    /// One roll of the chapter's drop table at the enemy's place.
    void DropItems();

    int nMaxHp = 0;
    bool bIsUseHpBar = true;
    engine::Handle<run::CEnemyHPBar> enemyHpbar;
    /// Brought out by another enemy: it drops nothing.
    bool bIsSummonEnenmy = false;
    /// The enemy's element (run::Element), which the player's elemental hits are matched against.
    int element = 0;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Takes a floating bar when none is held and shows it full.
    void TakeBar();
    /// The bar's fill at the current hit points; `disabled` skips the grey trail's slide.
    void ShowFill(bool disabled);
    /// Gives the enemy back to the pool of its brain's template name, facing right.
    void ReturnToPool();
};

/// A boss's health: its bar is the HUD's fixed boss bar under "Canvas_UI", and its death rolls the drop
/// table twenty times.
class CBossEnemyHealth : public CEnemyHealth {
public:
    static void Describe(engine::Schema<CBossEnemyHealth>& schema);
    static constexpr int kBossDropRolls = 20;

    void Damaged(float damage) override;
    void Death() override;
    /// Fills the boss bar; a boss never takes a floating bar.
    void SetHP(int nMHp, int newElement) override;

    engine::Handle<engine::RectTransform> barRect;

protected:
    void OnEnable() override;
};

}  // namespace enemies
