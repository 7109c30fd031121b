/*
 * Plays a repeating timetable of attack warnings. Rounds puts up the aim line and three strips at
 * the start, starts Dash 1.95 seconds in and fires the volley at 2.55. Strike is not called by
 * Rounds itself: it hangs on the middle strip as a callback and brings the circle and the ink. The
 * routines run side by side and are kept in step by the constants alone, so changing one duration
 * shifts what follows it.
 */
#include "enemies/telegraph_showcase.h"

#include <cmath>

#include "core/effect_manager.h"
#include "enemies/danger_area.h"
#include "enemies/danger_effect.h"
#include "enemies/danger_line.h"
#include "enemies/enemy_pattern_manager.h"
#include "enemies/enemy_rush.h"
#include "enemies/screen_ink.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace enemies {
namespace {

constexpr float kStripLength = 6.0f;
constexpr float kStripSeconds = 1.5f;
constexpr float kFanDegrees = 20.0f;
constexpr double kCircleSeconds = 1.2;
constexpr float kDegToRad = 0.017453292f;
// The hero's sidestep out of the circle, as his dash would carry him.
constexpr double kDashAfter = 0.45;
constexpr float kDashSeconds = 0.25f;
constexpr float kDashDistance = 2.5f;
// Then the wolf's eight-way volley, bending as it flies.
constexpr double kVolleyAfter = 0.6;

glm::vec3 Turned(glm::vec3 dir, float degrees) {
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    return {dir.x * c - dir.y * s, dir.x * s + dir.y * c, 0.0f};
}

}  // namespace

void CTelegraphShowcase::Describe(engine::Schema<CTelegraphShowcase>& schema) {
    schema.Field("enemy", &CTelegraphShowcase::enemy);
    schema.Field("line", &CTelegraphShowcase::line);
    schema.Field("canvas", &CTelegraphShowcase::canvas);
    schema.Field("fRound", &CTelegraphShowcase::fRound);
}

// The line is initialised once, before the first round calls SetLine on it.
void CTelegraphShowcase::OnStart() {
    if (CDangerLine* aim = line.Get()) {
        aim->Init();
    }
    StartRoutine(Rounds());
}

engine::Routine CTelegraphShowcase::Rounds() {
    for (;;) {
        engine::Object* from = enemy.Get();
        if (from != nullptr) {
            CEnemyPatternManager& targeting = CEnemyPatternManager::Instance(GetWorld());
            const glm::vec3 start = from->Position();
            // The direction is taken once a round, so the strips keep pointing where the target
            // stood at its start.
            const glm::vec3 dir = targeting.GetTargetDir(start);
            if (CDangerLine* aim = line.Get()) {
                aim->SetLine();
                aim->FlashDangerLineMethod();
            }
            // The fan is the aimed direction and 20 degrees to either side. Only the middle strip
            // carries the callback, otherwise Strike would run three times a round. The exact
            // comparison with 0.0f holds because turn comes straight from this list.
            for (float turn : {-kFanDegrees, 0.0f, kFanDegrees}) {
                engine::Object* object = core::CEffectManager::Instance(GetWorld()).GetEffect("FX_DangerArea", start);
                if (auto* strip = object == nullptr ? nullptr : object->Get<CDangerArea>()) {
                    const glm::vec3 path = Turned(dir, turn);
                    object->SetLocalRotation(targeting.GetRotatedir(static_cast<int>(ESpriteDir::E_TOP), path));
                    if (turn == 0.0f) {
                        strip->Set(
                            kStripLength, kStripSeconds, [this] { Strike(); }, 1.0f);
                    } else {
                        strip->Set(kStripLength, kStripSeconds, 1.0f);
                    }
                }
            }
        }
        co_await engine::Seconds(kStripSeconds + kDashAfter);
        // Started without being awaited, so the dash plays while this routine goes on counting
        // toward the volley.
        StartRoutine(Dash());
        co_await engine::Seconds(kVolleyAfter);
        // The handle is read again after the waits, since the enemy may have gone in the meantime.
        if (engine::Object* shooter = enemy.Get()) {
            CEnemyPatternManager::Instance(GetWorld()).SpiralBullet(shooter->Position() + glm::vec3(0, 0.4f, 0), 1);
        }
        // Waits out the rest of the round: 3.5 - 1.5 - 0.45 - 0.6 leaves 0.95 seconds. fRound has
        // to be at least 2.55 for this to stay at or above zero.
        co_await engine::Seconds(fRound - kStripSeconds - kDashAfter - kVolleyAfter);
    }
}

engine::Routine CTelegraphShowcase::Dash() {
    engine::Object* hero = CEnemyPatternManager::Instance(GetWorld()).Target();
    if (hero == nullptr) {
        co_return;
    }
    // The side changes with each dash, the first going left, so the hero swings to and fro instead
    // of wandering off.
    side_ = -side_;
    const glm::vec3 from = hero->Position();
    const glm::vec2 dir{side_, 0.0f};
    engine::Object* trail = core::CEffectManager::Instance(GetWorld()).GetEffect("FX_Dash", from);
    if (auto* rush = trail == nullptr ? nullptr : trail->Get<CEnemyRush>()) {
        rush->Set(hero, dir, kDashSeconds, 1.0f);
    }
    for (float t = 0.0f; t < kDashSeconds; t += GetWorld().GetTime().Delta()) {
        // Worked out from the starting point rather than added up frame by frame: at t = 0.1 he is
        // 1.0 unit along, whatever the frame rate.
        hero->SetPosition(from + glm::vec3(dir * (kDashDistance * t / kDashSeconds), 0.0f));
        co_await engine::NextFrame{};
    }
}

void CTelegraphShowcase::Strike() {
    engine::World& world = GetWorld();
    core::CEffectManager& effects = core::CEffectManager::Instance(world);
    if (CDangerLine* aim = line.Get()) {
        aim->EndLine();
    }
    engine::Object* target = CEnemyPatternManager::Instance(world).Target();
    if (target != nullptr) {
        engine::Object* object = effects.GetEffect("FX_DangerCircle", target->Position());
        if (auto* circle = object == nullptr ? nullptr : object->Get<CDangerEffect>()) {
            // The rate is one over the duration, about 0.83 a second, so the circle is full when
            // PushEffect runs 1.2 seconds later.
            circle->OnDangerEffect(1.0f / static_cast<float>(kCircleSeconds), target->Position(), {2.0f, 2.0f, 1.0f});
            circle->Invoke(kCircleSeconds, [circle] { circle->PushEffect(); });
        }
    }
    if (engine::Object* screen = canvas.Get()) {
        SplashScreenInk(world, *screen, screen->Position());
    }
}

}  // namespace enemies
