/*
 * Runs a ring of shards that follows the hero and harms the enemies it touches. Set arms the
 * skill, starts the end timer and then the IceSpin routine, which moves the ring to the hero and
 * turns it once a frame while the object is active. OnTriggerEnter works apart from that loop,
 * answering contacts as they come. The two share only the object's position, which is both the
 * ring's centre and the point enemies are pushed from.
 */
#include "skills/effects/ice_spin.h"

#include <cmath>

#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/enemy_ai.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "run/living_entity.h"
#include "run/movement.h"
#include "run/player_manager.h"
#include "skills/skill_effect.h"

namespace skills {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr int kFullTurn = 360;
// The shards grow out of nothing as the circle starts.
constexpr float kGrowTime = 0.2f;

}  // namespace

void CIceSpin::Describe(engine::Schema<CIceSpin>& schema) {
    schema.Base<core::CEffect>();
    schema.Field("fSpinSpeed", &CIceSpin::fSpinSpeed);
    schema.Field("fRadius", &CIceSpin::fRadius);
    schema.Field("fSlowTime", &CIceSpin::fSlowTime);
    schema.Field("slowEffect", &CIceSpin::slowEffect);
}

void CIceSpin::OnCreate() {
    core::CEffect::OnCreate();
    // The order gathered here fixes the place of each shard on the circle.
    childs.clear();
    for (engine::Object* child : GetObject().Children()) {
        childs.emplace_back(child);
    }
}

void CIceSpin::OnEnable() {
    // The circle's timer is the skill's duration, started by Set.
    if (!playerMovement) {
        CEffect::Set(0);
    }
}

void CIceSpin::Set(int skillcode) {
    if (!ArmSkill(skillcode)) {
        return;
    }
    CasterOf(*this)->UsingSkillAnimation(fMotionTime, 0);
    // The length must be in place before the timer routine starts.
    fEffectEndTime = fDuration;
    autoEndCoroutine = StartRoutine(AutoEndEffect());
    if (engine::ParticleSystem* frost = particle.Get()) {
        frost->Play();
    }
    for (const auto& handle : childs) {
        if (engine::Object* shard = handle.Get()) {
            engine::Tween::Scale(*shard, 1.0f, kGrowTime).From(0.0f).Owner(*this);
        }
    }
    StartRoutine(IceSpin());
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_ICE_CAST, 1.0f);
}

// With 4 shards the share is 90 degrees, so at angle 0 they stand at 0, 90, 180 and 270. With 7 it
// is 51, the remainder being dropped, so the last stands at 306 and the gap after it is 54. An
// empty list returns early, since it would divide by zero.
void CIceSpin::PlaceShards(float angle) {
    if (childs.empty()) {
        return;
    }
    const int count = static_cast<int>(childs.size());
    const int share = kFullTurn / count;
    for (int i = 0; i < count; ++i) {
        engine::Object* shard = childs[static_cast<std::size_t>(i)].Get();
        if (shard == nullptr) {
            // A lost shard leaves its gap; the others keep their places.
            continue;
        }
        const float at = angle + static_cast<float>(share * i) * kDegToRad;
        shard->SetLocalPosition({fRadius * std::cos(at), fRadius * std::sin(at), 0.0f});
    }
}

engine::Routine CIceSpin::IceSpin() {
    if (!playerMovement) {
        CEffect::Set(0);
    }
    co_await engine::EndOfFrame();
    float angle = 0.0f;
    while (GetObject().ActiveInHierarchy()) {
        if (run::CMovement* caster = CasterOf(*this)) {
            GetObject().SetPosition(caster->GetObject().Position());
        }
        PlaceShards(angle);
        // Scaled by frame time, so the turn rate does not hang on the frame rate: at 3 radians a
        // second, a 0.02 second frame adds 0.06.
        angle += GetWorld().GetTime().Delta() * fSpinSpeed;
        co_await engine::EndOfFrame();
    }
}

void CIceSpin::OnTriggerEnter(engine::Collider& other) {
    const SkillContact contact = ContactOf(other);
    enemies::CBaseEnemyAI* enemy = other.GetObject().Get<enemies::CBaseEnemyAI>();
    if (enemy == nullptr) {
        return;
    }
    PushAway(*this, *enemy, GetObject().Position());
    PutSlow(*enemy, fSlowTime, slowEffect ? slowEffect.Name() : std::string());
    // An enemy without a living part is still pushed and slowed, but gives no damage, hit effect
    // or fury.
    if (contact.living == nullptr) {
        return;
    }
    Attack(*contact.living, true);
    if (hitFX) {
        engine::Object* point = contact.living->hitPoint.Get();
        CreateHitEffect(point != nullptr ? *point : contact.living->GetObject());
    }
    run::CPlayerManager::Instance(GetWorld()).AddFury(fFuryAmount);
}

}  // namespace skills
