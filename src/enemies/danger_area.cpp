#include "enemies/danger_area.h"

#include <algorithm>

#include "core/effect_manager.h"
#include "core/game.h"
#include "engine/assets/resources.h"
#include "engine/content/template.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace enemies {
namespace {

constexpr const char* kPoolName = "FX_DangerArea";
// The strip fades over at most its last 0.3 s.
constexpr float kFadeSeconds = 0.3f;
// Particles leave at twice the strip's thickness a second, three a second: a band of overlapping pieces.
constexpr float kSpeedPerScale = 2.0f;
constexpr float kPiecesPerSecond = 1.5f;

}  // namespace

void CDangerArea::Describe(engine::Schema<CDangerArea>& schema) {
    schema.Base<core::CEffect>();
    schema.Field("myChild", &CDangerArea::myChild);
}

CDangerArea::CDangerArea() {
    myType = Type::nonParticle;
    fAddTime = 0.05f;
}

void CDangerArea::Prewarm(engine::World& world, int count) {
    auto& resources = core::Game::Of(world).Resources();
    if (!resources.FindFile(std::string(core::CEffectManager::kFolder) + kPoolName, {".json"})) {
        return;
    }
    core::CEffectManager& effects = core::CEffectManager::Instance(world);
    std::vector<engine::Object*> made;
    for (int i = 0; i < count; ++i) {
        if (engine::Object* strip = effects.GetEffect(kPoolName)) {
            made.push_back(strip);
        }
    }
    for (engine::Object* strip : made) {
        strip->SetActive(false);
    }
}

void CDangerArea::OnCreate() {
    // A copy of its own template carries the copy suffix; a strip built into an enemy's template does not.
    bOwnedByTemplate = GetObject().Name().find('(') == std::string::npos &&
                       GetObject().Parent() != &core::CEffectManager::Instance(GetWorld()).GetObject();
    core::CEffect::OnCreate();
    gradient.keys = {{0.0f, 0.0f}, {0.3f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}};
    if (engine::ParticleSystem* band = myChild.Get()) {
        band->alphaOverLife = gradient;
    }
}

void CDangerArea::ApplyAlpha(float alpha) {
    gradient.keys = {{0.0f, 0.0f}, {0.3f, alpha}, {0.7f, alpha}, {1.0f, 0.0f}};
    if (engine::ParticleSystem* band = myChild.Get()) {
        band->alphaOverLife = gradient;
    }
}

void CDangerArea::Set(float stripLength, float seconds, float thickness) {
    Set(stripLength, seconds, {}, thickness);
}

void CDangerArea::Set(float stripLength, float seconds, std::function<void()> action, float thickness) {
    length = stripLength;
    duration = seconds;
    scale = thickness;
    action_ = std::move(action);
    // A strip ended mid-fade comes back at full strength.
    engine::Tween::Kill(tween);
    ApplyAlpha(1.0f);
    if (engine::ParticleSystem* band = myChild.Get()) {
        const float speed = kSpeedPerScale * thickness;
        const float lifetime = thickness > 0.0f ? stripLength / speed : 0.0f;
        band->startSize = {thickness, thickness};
        band->startSpeed = {speed, speed};
        band->startLifetime = {lifetime, lifetime};
        band->rate = thickness > 0.0f ? speed * kPiecesPerSecond / thickness : 0.0f;
        // Shown already full length: the whole band is simulated once when it starts.
        band->loop = true;
        band->prewarm = true;
        band->duration = std::max(lifetime, 0.05f);
        const float turn = GetObject().Rotation();
        band->startRotation = {turn, turn};
        band->Play();
    }
    const float fade = std::min(seconds, kFadeSeconds);
    tween = engine::Tween::Value(*this, 1.0f, 0.0f, fade, [this](float alpha) { ApplyAlpha(alpha); })
                .Delay(std::max(0.0f, seconds - fade))
                .Ease(engine::Ease::Linear)
                .OnComplete([this] { Finish(); });
}

void CDangerArea::Finish() {
    ApplyAlpha(1.0f);
    tween = {};
    // The action may start other strips, this one's pool included: take it out first.
    std::function<void()> action = std::move(action_);
    action_ = {};
    if (action) {
        action();
    }
    // Unless the action put the strip up again.
    if (!tween && GetObject().ActiveSelf()) {
        PushEffect();
    }
}

void CDangerArea::OnFrame() {
    // The band's pieces are drawn upright in the strip's own space: keep them turned with the strip, which
    // its brain may turn after Set.
    engine::ParticleSystem* band = myChild.Get();
    if (band == nullptr) {
        return;
    }
    const float turn = GetObject().Rotation();
    band->startRotation = {turn, turn};
    for (engine::Particle& piece : band->Particles()) {
        if (piece.alive) {
            piece.rotation = turn;
        }
    }
}

void CDangerArea::OnDisable() {
    StopRoutine(autoEndCoroutine);
    autoEndCoroutine = {};
    engine::Tween::Kill(tween);
    tween = {};
    action_ = {};
    if (engine::ParticleSystem* band = myChild.Get()) {
        band->Stop(true);
    }
    if (bOwnedByTemplate) {
        return;
    }
    core::CEffect::OnDisable();
}

}  // namespace enemies
