/*
 * Steers projectiles with routines that run beside the shot's own hit handling. The spin changes
 * only the object's rotation, while the spiral rewrites the body's velocity at each turn and
 * leaves the last one in force. Both stop a running routine before starting another, so a reused
 * bullet is never driven by two at once.
 */
#include "enemies/enemy_bullets.h"

#include <cmath>

#include "engine/physics/body.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {
namespace {

constexpr float kSpinDegreesPerSecond = 180.0f;
constexpr double kSpiralTurnSeconds = 0.3;
constexpr float kSpiralTurnDegrees = 20.0f;
// Five turns after the first heading, then straight on.
constexpr float kSpiralSweepDegrees = 120.0f;
constexpr float kPi = 3.14159265358979f;

}  // namespace

void CSpinBullet::OnEnable() {
    StopRoutine(spinRoutine);
    GetObject().SetLocalRotation(0.0f);
    spinRoutine = StartRoutine(Spin());
}

engine::Routine CSpinBullet::Spin() {
    // Upright in the frame it is thrown, turning from the next.
    for (;;) {
        co_await engine::NextFrame{};
        engine::Object& self = GetObject();
        // Scaled by the frame time, so the turn rate does not depend on the frame rate: a frame of
        // 0.02 s turns it 3.6 degrees.
        self.SetLocalRotation(self.LocalRotation() + kSpinDegreesPerSecond * GetWorld().GetTime().Delta());
    }
}

void CSpiralBullet::Describe(engine::Schema<CSpiralBullet>& schema) {
    schema.Field("fBulletSpeed", &CSpiralBullet::fBulletSpeed);
}

void CSpiralBullet::OnCreate() {
    rb = GetObject().Get<engine::Body>();
}

void CSpiralBullet::OnDisable() {
    fAngle = 0.0f;
    StopRoutine(spiralRoutine);
    spiralRoutine = {};
}

// fAngle has to be set before this call and after the bullet was last hidden, since OnDisable puts
// it back to 0.
void CSpiralBullet::SetPosition(glm::vec3 pos) {
    GetObject().SetPosition(pos);
    StopRoutine(spiralRoutine);
    spiralRoutine = StartRoutine(Spiral());
}

engine::Routine CSpiralBullet::Spiral() {
    const float start = fAngle;
    // From 45 the headings flown are 45, 65, 85, 105, 125 and 145; fAngle then reads 165, which
    // ends the loop while the body keeps the velocity of 145.
    while (fAngle < start + kSpiralSweepDegrees) {
        const float radians = fAngle * kPi * fDivision180;
        if (engine::Body* body = rb.Get()) {
            // Sine goes to x and cosine to y, so 0 degrees gives (0, 1), up, and 90 gives (1, 0),
            // right.
            body->SetVelocity(glm::vec2(std::sin(radians), std::cos(radians)) * fBulletSpeed);
        }
        fAngle += kSpiralTurnDegrees;
        co_await engine::Seconds(kSpiralTurnSeconds);
    }
    spiralRoutine = {};
}

}  // namespace enemies
