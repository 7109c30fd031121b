/*
 * Fills the HUD with sample values once, then steps the changing parts through their lists for as
 * long as the routine runs. OnStart sets the buffs and the bars and starts Cycle, which hands a
 * growing index to ShowState. ShowState wraps that index round each list and pops up the two
 * damage numbers. OnFrame works beside the routine and keeps the combo counter from fading.
 * Objects are looked up by name, and one that is not found is passed over while the rest go on.
 */
#include "sample_hud.h"

#include "core/function.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "run/damage_floating.h"
#include "run/fury_bar.h"
#include "run/hp_bar.h"
#include "run/player_manager.h"

namespace sample {
namespace {

/// A bar at a fill, with its trail still showing what was just lost.
template <class Bar>
void ShowBar(Bar& bar, float fill, float trail) {
    // The trail is written after the fill, so barGray ends at the given value whatever the fill
    // call did to it. With a fill of 0.5 and a trail of 0.7, the 0.2 between them reads as health
    // just lost. A bar without barGray shows its fill alone.
    bar.SetFillAmount(fill, true);
    if (bar.barGray) {
        bar.barGray->SetFillAmount(trail);
    }
}

}  // namespace

void CSampleHud::Describe(engine::Schema<CSampleHud>& schema) {
    schema.Field("furyStates", &CSampleHud::furyStates);
    schema.Field("comboStates", &CSampleHud::comboStates);
    schema.Field("buffs", &CSampleHud::buffs);
    schema.Field("stepSeconds", &CSampleHud::stepSeconds);
    schema.Field("playerBar", &CSampleHud::playerBar);
    schema.Field("playerHp", &CSampleHud::playerHp);
    schema.Field("playerFill", &CSampleHud::playerFill);
    schema.Field("playerTrail", &CSampleHud::playerTrail);
    schema.Field("enemyBars", &CSampleHud::enemyBars);
    schema.Field("enemyPoints", &CSampleHud::enemyPoints);
    schema.Field("enemyFills", &CSampleHud::enemyFills);
    schema.Field("enemyTrails", &CSampleHud::enemyTrails);
    schema.Field("bossBar", &CSampleHud::bossBar);
    schema.Field("bossFill", &CSampleHud::bossFill);
    schema.Field("bossTrail", &CSampleHud::bossTrail);
    schema.Field("criticalPoint", &CSampleHud::criticalPoint);
    schema.Field("normalPoint", &CSampleHud::normalPoint);
}

void CSampleHud::OnStart() {
    engine::World& world = GetWorld();
    run::CPlayerManager::Instance(world).buffList = buffs;
    if (auto* bar = core::Function::FindComponent<run::CPlayerHPBar>(world, playerBar)) {
        ShowBar(*bar, playerFill, playerTrail);
        bar->SetText(playerHp);
    }
    for (std::size_t i = 0; i < enemyBars.size(); ++i) {
        if (auto* bar = core::Function::FindComponent<run::CEnemyHPBar>(world, enemyBars[i])) {
            // The lists beside enemyBars may be shorter than it. A bar past the end of enemyPoints
            // keeps the imagePoint it already had, and one without a fill or a trail gets 1.0:
            // with three bars and two fills, the third is full.
            if (i < enemyPoints.size()) {
                bar->imagePoint = world.FindActive(enemyPoints[i]);
            }
            ShowBar(*bar, i < enemyFills.size() ? enemyFills[i] : 1.0f, i < enemyTrails.size() ? enemyTrails[i] : 1.0f);
        }
    }
    if (auto* bar = core::Function::FindComponent<run::CBossHPBar>(world, bossBar)) {
        bar->SetImageOn();
        ShowBar(*bar, bossFill, bossTrail);
    }
    StartRoutine(Cycle());
}

engine::Routine CSampleHud::Cycle() {
    for (int index = 0;; ++index) {
        ShowState(index);
        co_await engine::RealSeconds(stepSeconds);
    }
}

void CSampleHud::ShowState(int index) {
    engine::World& world = GetWorld();
    // The check for an empty list also keeps the modulo below from dividing by zero. Each list
    // wraps at its own length: with three fury values and two combo values, index 4 shows fury
    // value 1 and combo value 0, and the pairs repeat after six steps.
    if (!furyStates.empty()) {
        run::CPlayerManager::Instance(world).playerStat.fcurrentFury =
            furyStates[static_cast<std::size_t>(index) % furyStates.size()];
        if (auto* gauge = core::Function::FindComponent<run::CFuryBar>(world, "FuryBar")) {
            // The gauge is given no amount, so the stat has to be written before this call.
            gauge->SetFuryBar(false);
        }
    }
    if (!comboStates.empty()) {
        if (auto* counter = core::Function::FindComponent<run::CNumberFont>(world, "NumberFont")) {
            counter->SetNum(comboStates[static_cast<std::size_t>(index) % comboStates.size()]);
        }
    }
    auto& numbers = run::CDamageFloatingManager::Instance(world);
    if (engine::Object* point = world.FindActive(criticalPoint)) {
        // A fresh number is asked for at every step; when the pool gives none, this step goes
        // without it.
        if (auto* number = numbers.GetDamageFloating(run::CDamageFloating::kPoolName)) {
            number->OnDamageFloating(point->Position(), "225!!", true, true);
        }
    }
    if (engine::Object* point = world.FindActive(normalPoint)) {
        if (auto* number = numbers.GetDamageFloating(run::CDamageFloating::kPoolName)) {
            number->OnDamageFloating(point->Position(), "87", false, false);
        }
    }
}

void CSampleHud::OnFrame() {
    // The counter is held at full strength, as during a running combo.
    if (auto* counter = core::Function::FindComponent<run::CNumberFont>(GetWorld(), "NumberFont")) {
        counter->fCurrentAlpha = 255;
    }
}

}  // namespace sample
