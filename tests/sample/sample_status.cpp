/*
 * Brings enemies out of the enemy manager and keeps one condition on each, chosen by its place in
 * the list. A single routine does both: it spawns once, then applies the conditions in rounds that
 * overlap slightly. Enemies are held through handles and checked again every round, since one may
 * have gone in the meantime. OnDisable hands the enemies and their bars back.
 */
#include "sample_status.h"

#include "enemies/enemy_ai.h"
#include "enemies/enemy_health.h"
#include "enemies/enemy_manager.h"
#include "engine/scene/object.h"
#include "run/hp_bar.h"
#include "skills/status_effect.h"

namespace sample {
namespace {

// The next application comes this long before the last one ends, so the condition never lapses.
constexpr float kOverlap = 0.25f;

}  // namespace

void CSampleStatusStand::Describe(engine::Schema<CSampleStatusStand>& schema) {
    schema.Field("enemies", &CSampleStatusStand::enemies);
    schema.Field("points", &CSampleStatusStand::points);
    schema.Field("slowParticle", &CSampleStatusStand::slowParticle);
    schema.Field("fRound", &CSampleStatusStand::fRound);
}

void CSampleStatusStand::OnStart() {
    StartRoutine(ApplyRounds());
}

void CSampleStatusStand::OnDisable() {
    // Existing may give null, so the clean-up does not count on either manager being there.
    if (auto* manager = enemies::CEnemyManager::Existing(GetWorld())) {
        manager->AllPush();
    }
    if (auto* bars = run::CHPBarManager::Existing(GetWorld())) {
        bars->AllPush();
    }
}

engine::Routine CSampleStatusStand::ApplyRounds() {
    std::vector<engine::Handle<enemies::CBaseEnemyAI>> brains;
    auto& manager = enemies::CEnemyManager::Instance(GetWorld());
    // Names and points are paired by index and the shorter list sets the end: four names with
    // three points bring out three enemies.
    for (std::size_t i = 0; i < enemies.size() && i < points.size(); ++i) {
        engine::Object* enemy = manager.GetEnemyObject(enemies[i], {points[i].x, points[i].y, 0.0f});
        enemies::CBaseEnemyAI* brain = enemy != nullptr ? enemy->Get<enemies::CBaseEnemyAI>() : nullptr;
        if (brain != nullptr) {
            brain->SetStat(1.0f, 1.0f, 1.0f, 1.0f, 0);
        }
        // A failed spawn is stored as well, as an empty handle. The index picks the condition, so
        // if the second enemy is missing the third is still stunned rather than slowed.
        brains.emplace_back(brain);
    }
    for (;;) {
        for (std::size_t i = 0; i < brains.size(); ++i) {
            enemies::CBaseEnemyAI* ai = brains[i].Get();
            // An inactive enemy is passed over for this round but stays in the list, so it is
            // taken up again if it is active in a later one.
            if (ai == nullptr || !ai->GetObject().ActiveInHierarchy()) {
                continue;
            }
            // The conditions repeat after four, so a fifth enemy burns like the first.
            switch (i % 4) {
                case 0: {
                    const auto* health = ai->GetObject().Get<enemies::CEnemyHealth>();
                    // The burn amount is one percent of the enemy's full health: 250 gives 2.5,
                    // the cast keeping the fraction. Without a health component it is 0.
                    const float amount = health != nullptr ? static_cast<float>(health->nMaxHp) * 0.01f : 0.0f;
                    skills::StatusEffectOf<skills::CBurnStatusEffect>(*ai).StatusEffectOn(fRound, amount, 1, 1.0f, *ai);
                    break;
                }
                case 1:
                    skills::StatusEffectOf<skills::CSlowStatusEffect>(*ai).StatusEffectOn(fRound, 0.5f, 1, *ai,
                                                                                          slowParticle);
                    break;
                case 2:
                    skills::StatusEffectOf<skills::CStunStatusEffect>(*ai).StatusEffectOn(fRound, 1, *ai);
                    break;
                default:
                    skills::StatusEffectOf<skills::CBindStatusEffect>(*ai).StatusEffectOn(fRound, 1, *ai);
                    break;
            }
        }
        // With a round of 3 seconds the wait is 2.75, so the second application lands while the
        // first has 0.25 left. fRound must be above kOverlap for the wait to be positive.
        co_await engine::Seconds(fRound - kOverlap);
    }
}

}  // namespace sample
