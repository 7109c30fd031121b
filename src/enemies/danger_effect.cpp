/*
 * Shows a floor warning whose inner disc grows to the ring's size. OnDangerEffect places the ring,
 * resets the disc and starts a routine that enlarges it a little each frame. Ending or disabling
 * the circle restores the default scales, so a reused one does not keep the size of its last blow.
 */
#include "enemies/danger_effect.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {
namespace {

// The disc grows by this share of the ring a second at speed 1: from 0.3 it fills the ring in a second.
constexpr float kGrowthPerSecond = 0.7f;

// Steps upward only and never past the target: 0.95 with a step of 0.1 gives 1, not 1.05.
float Toward(float value, float target, float step) {
    return value + step >= target ? target : value + step;
}

}  // namespace

void CDangerEffect::Describe(engine::Schema<CDangerEffect>& schema) {
    schema.Base<CBaseEnemyEffect>();
    schema.Field("fScaleSpeed", &CDangerEffect::fScaleSpeed);
}

void CDangerEffect::OnCreate() {
    CBaseEnemyEffect::OnCreate();
    outLineSprite = GetObject().Get<engine::SpriteRenderer>();
    // The disc must be the first child; without one the ring still shows but nothing grows.
    if (engine::Object* disc = GetObject().Child(0)) {
        inCircleSprite = disc->Get<engine::SpriteRenderer>();
    }
}

void CDangerEffect::SetOutLineScale(glm::vec3 scale) {
    GetObject().SetLocalScale(scale);
}

void CDangerEffect::OnDangerEffect(float speed, glm::vec3 point, glm::vec3 scale) {
    fScaleSpeed = speed;
    GetObject().SetPosition(point);
    SetOutLineScale(scale);
    if (engine::SpriteRenderer* disc = inCircleSprite.Get()) {
        disc->GetObject().SetLocalScale(inCircleDefaultScale);
    }
    // A circle started again while growing would otherwise have two routines enlarging the same
    // disc.
    StopRoutine(growRoutine);
    growRoutine = StartRoutine(SetInCircleScale());
}

engine::Routine CDangerEffect::SetInCircleScale() {
    for (;;) {
        engine::SpriteRenderer* disc = inCircleSprite.Get();
        // Only x decides the end, so x and y should start equal, as the default scale has them.
        if (disc == nullptr || disc->GetObject().LocalScale().x >= 1.0f) {
            break;
        }
        engine::Object& object = disc->GetObject();
        // At speed 2 and a 0.1 s frame the step is 0.14, so the disc goes from 0.3 to 0.44.
        const float step = fScaleSpeed * kGrowthPerSecond * GetWorld().GetTime().Delta();
        const glm::vec3 at = object.LocalScale();
        object.SetLocalScale({Toward(at.x, 1.0f, step), Toward(at.y, 1.0f, step), Toward(at.z, 1.0f, step)});
        co_await engine::NextFrame{};
    }
    growRoutine = {};
}

glm::vec3 CDangerEffect::GetPlayerPoint() {
    if (!playerMovement) {
        playerMovement = GetWorld().FindActive("Player");
    }
    const engine::Object* player = playerMovement.Get();
    // Without a player the circle's own position is returned, so callers get a usable point.
    return player != nullptr ? player->Position() : GetObject().Position();
}

void CDangerEffect::PushEffect() {
    GetObject().SetLocalScale(defaultScale);
    CBaseEnemyEffect::PushEffect();
}

void CDangerEffect::OnDisable() {
    CBaseEnemyEffect::OnDisable();
    GetObject().SetLocalScale(defaultScale);
    if (engine::SpriteRenderer* disc = inCircleSprite.Get()) {
        disc->GetObject().SetLocalScale(inCircleDefaultScale);
    }
    fScaleSpeed = 1.0f;
}

}  // namespace enemies
