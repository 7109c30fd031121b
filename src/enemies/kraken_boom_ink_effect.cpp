/*
 * Leaves the hit itself to the base effect and watches bIsDamaged to learn which contact was the
 * one that counted. SetDamage hands over the damage and the ink layer before the burst; on the
 * hit, SplashScreen uses that layer to place a blot, or does nothing without one. OnDisable drops
 * the layer, so a bomb used again starts without it.
 */
#include "enemies/kraken_boom_ink_effect.h"

#include "core/effect_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/ui/rect_transform.h"

namespace enemies {
namespace {

constexpr const char* kScreenInk = "FX_ScreenInk";

}  // namespace

void CKrakenBoomInkEffect::Describe(engine::Schema<CKrakenBoomInkEffect>& schema) {
    schema.Base<CBaseEnemyEffect>();
    schema.Operation("StartSound", &CKrakenBoomInkEffect::StartSound);
    schema.Operation("BoomSound", &CKrakenBoomInkEffect::BoomSound);
}

void CKrakenBoomInkEffect::SetDamage(float fDamage, engine::Object* tf) {
    fBaseDamage = fDamage;
    transf = tf;
}

void CKrakenBoomInkEffect::StartSound() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_FIRE_SHOT02, 1.0f);
}

void CKrakenBoomInkEffect::BoomSound() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_WATERSPLASH, 1.0f);
}

void CKrakenBoomInkEffect::OnDisable() {
    CBaseEnemyEffect::OnDisable();
    // The next dropper says again whether the screen is splashed.
    transf = {};
}

void CKrakenBoomInkEffect::OnTriggerEnter(engine::Collider& other) {
    // Read before the base handler runs: only a change from false to true marks this contact as
    // the hit, so later contacts add no second blot.
    const bool hadHit = bIsDamaged;
    CBaseEnemyEffect::OnTriggerEnter(other);
    if (!hadHit && bIsDamaged) {
        SplashScreen();
    }
}

void CKrakenBoomInkEffect::SplashScreen() {
    engine::Object* layer = transf.Get();
    if (layer == nullptr) {
        return;
    }
    engine::Object* blot =
        core::CEffectManager::Instance(GetWorld()).GetEffect(kScreenInk, GetObject().Position(), layer);
    if (blot == nullptr) {
        return;
    }
    engine::Random& chance = GetWorld().GetRandom();
    // A blot with a RectTransform leaves the bomb's position for a random offset from its anchor.
    if (auto* rect = blot->Get<engine::RectTransform>()) {
        rect->SetAnchoredPosition(
            {static_cast<float>(chance.Range(-360, 360)), static_cast<float>(chance.Range(-500, 500))});
    }
    // One draw serves all three axes, which keeps the blot's proportions.
    blot->SetLocalScale(glm::vec3(chance.Range(0.9f, 1.4f)));
}

}  // namespace enemies
