#include "sample_strikers.h"

#include "enemies/enemy_ai.h"
#include "enemies/lamia_spear_effect.h"
#include "engine/scene/object.h"

namespace sample {
namespace {

// A spike has faded this long after its raise.
constexpr double kSpearShown = 0.65;

}  // namespace

void CSampleStrikeStand::Describe(engine::Schema<CSampleStrikeStand>& schema) {
    schema.Field("enemies", &CSampleStrikeStand::enemies);
    schema.Field("spears", &CSampleStrikeStand::spears);
    schema.Field("fSpearDelay", &CSampleStrikeStand::fSpearDelay);
    schema.Field("fSpearDamage", &CSampleStrikeStand::fSpearDamage);
    schema.Field("fRound", &CSampleStrikeStand::fRound);
}

void CSampleStrikeStand::OnStart() {
    for (const auto& enemy : enemies) {
        if (engine::Object* found = enemy.Get()) {
            if (auto* brain = found->Get<enemies::CBaseEnemyAI>()) {
                brain->SetStat(1.0f, 1.0f, 1.0f, 1.0f, 0);
            }
        }
    }
    StartRoutine(RaiseRows());
}

engine::Routine CSampleStrikeStand::RaiseRows() {
    for (;;) {
        if (engine::Object* row = spears.Get()) {
            for (engine::Object* spike : row->Children()) {
                if (auto* spear = spike->Get<enemies::CLamiaSpearEffect>()) {
                    spear->SetDamage(fSpearDamage);
                }
                co_await engine::Seconds(fSpearDelay);
            }
        }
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
