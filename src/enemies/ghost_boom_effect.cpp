/*
 * Plays the flame's two sounds and, at the burst, puts a lingering patch where the bomb is. The
 * patch inherits fBaseDamage, so the bomb must be armed before its clip reaches BoomSound.
 */
#include "enemies/ghost_boom_effect.h"

#include "core/effect_manager.h"
#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/area_attack_effect.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace enemies {

void CGhostBoomEffect::Describe(engine::Schema<CGhostBoomEffect>& schema) {
    schema.Base<CBaseEnemyEffect>();
    schema.Operation("StartSound", &CGhostBoomEffect::StartSound);
    schema.Operation("BoomSound", &CGhostBoomEffect::BoomSound);
}

void CGhostBoomEffect::StartSound() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_FIRE_SHOT02, 1.0f);
}

void CGhostBoomEffect::BoomSound() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_WATERSPLASH, 1.0f);
    engine::Object* patch = core::CEffectManager::Instance(GetWorld()).GetEffect(kArea, GetObject().Position());
    // If no patch comes back, the sound has still played; otherwise a bomb armed with 4 passes on
    // 4.
    if (auto* area = patch != nullptr ? patch->Get<CAreaAttackEffect>() : nullptr) {
        area->SetDamage(fBaseDamage);
    }
}

}  // namespace enemies
