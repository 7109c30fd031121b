/*
 * Spawns a set of enemies once, then raises a row of spear spikes over and over. RaiseRows works
 * through the children of the spears object one by one, lets the last spike play out, has
 * PutSpearsAway switch the row off and rests before the next pass. OnDisable returns the enemies
 * and their bars to their managers.
 */
#include "sample_strikers.h"

#include "enemies/enemy_ai.h"
#include "enemies/enemy_manager.h"
#include "enemies/lamia_spear_effect.h"
#include "engine/scene/object.h"
#include "run/hp_bar.h"

namespace sample {
namespace {

// A spike has faded this long after its raise.
constexpr double kSpearShown = 0.65;

}  // namespace

void CSampleStrikeStand::Describe(engine::Schema<CSampleStrikeStand>& schema) {
    schema.Field("enemies", &CSampleStrikeStand::enemies);
    schema.Field("points", &CSampleStrikeStand::points);
    schema.Field("spears", &CSampleStrikeStand::spears);
    schema.Field("fSpearDelay", &CSampleStrikeStand::fSpearDelay);
    schema.Field("fSpearDamage", &CSampleStrikeStand::fSpearDamage);
    schema.Field("fRound", &CSampleStrikeStand::fRound);
}

void CSampleStrikeStand::OnStart() {
    SpawnEnemies();
    StartRoutine(RaiseRows());
}

void CSampleStrikeStand::OnDisable() {
    if (auto* manager = enemies::CEnemyManager::Existing(GetWorld())) {
        manager->AllPush();
    }
    if (auto* bars = run::CHPBarManager::Existing(GetWorld())) {
        bars->AllPush();
    }
}

void CSampleStrikeStand::SpawnEnemies() {
    auto& manager = enemies::CEnemyManager::Instance(GetWorld());
    for (std::size_t i = 0; i < enemies.size() && i < points.size(); ++i) {
        engine::Object* enemy = manager.GetEnemyObject(enemies[i], {points[i].x, points[i].y, 0.0f});
        // An enemy that failed to spawn or has no brain gets no stats, and the loop goes on to the
        // next.
        if (auto* brain = enemy != nullptr ? enemy->Get<enemies::CBaseEnemyAI>() : nullptr) {
            brain->SetStat(1.0f, 1.0f, 1.0f, 1.0f, 0);
        }
    }
}

engine::Routine CSampleStrikeStand::RaiseRows() {
    for (;;) {
        // The handle is read anew each round; while it is empty, the round is just the two waits
        // below.
        if (engine::Object* row = spears.Get()) {
            for (engine::Object* spike : row->Children()) {
                if (auto* spear = spike->Get<enemies::CLamiaSpearEffect>()) {
                    spear->SetDamage(fSpearDamage);
                }
                // The delay stands outside the check, so a child without the spear component still
                // takes its turn in the rhythm.
                co_await engine::Seconds(fSpearDelay);
            }
        }
        // The last spike has had its own delay too, so at 0.1 it stays for 0.75 seconds. Five
        // spikes make a full round of 0.5 + 0.65 + 2.5 = 3.65 seconds.
        co_await engine::Seconds(kSpearShown);
        PutSpearsAway();
        co_await engine::Seconds(fRound);
    }
}

void CSampleStrikeStand::PutSpearsAway() {
    if (engine::Object* row = spears.Get()) {
        for (engine::Object* spike : row->Children()) {
            spike->SetActive(false);
        }
    }
}

}  // namespace sample
