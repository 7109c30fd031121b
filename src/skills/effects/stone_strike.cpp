#include "skills/effects/stone_strike.h"

#include <algorithm>

#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/enemy_ai.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/living_entity.h"
#include "run/movement.h"
#include "skills/skill_effect.h"

namespace skills {
namespace {

// The trail is drawn streaming up behind a stone flying down.
constexpr float kArtTurn = 90.0f;
// Below this size the forming stone is pure white light.
constexpr float kSolidFrom = 0.5f;

}  // namespace

void CStoneStrike::Describe(engine::Schema<CStoneStrike>& schema) {
    schema.Base<core::CEffect>();
    schema.Field("fMoveSpeed", &CStoneStrike::fMoveSpeed);
    schema.Field("fScaleUpSpeed", &CStoneStrike::fScaleUpSpeed);
    schema.Field("fStunTime", &CStoneStrike::fStunTime);
    schema.Field("mainStone", &CStoneStrike::mainStone);
    schema.Field("trail", &CStoneStrike::trail);
    schema.Field("hitCollider", &CStoneStrike::hitCollider);
    schema.Field("attackRangeCollider", &CStoneStrike::attackRangeCollider);
    schema.Field("detectWallCollider", &CStoneStrike::detectWallCollider);
}

float CStoneStrike::WhitePowerAt(float scale) {
    return scale < kSolidFrom ? 1.0f : 1.0f - scale;
}

void CStoneStrike::OnCreate() {
    core::CEffect::OnCreate();
    myRigidbody = GetObject().Get<engine::Body>();
    SwitchColliders(false, false, false);
}

void CStoneStrike::OnEnable() {
    if (!playerMovement) {
        CEffect::Set(0);
    }
    // The dust's time is the stone's whole life, growth and flight.
    autoEndCoroutine = StartRoutine(AutoEndEffect());
}

void CStoneStrike::Set(int skillcode) {
    if (!ArmSkill(skillcode)) {
        return;
    }
    CasterOf(*this)->UsingSkillAnimation(fMotionTime, 0);
    // The same length again: the timer started on showing still ends the stone first.
    autoEndCoroutine = StartRoutine(AutoEndEffect());
    StartRoutine(StoneSmash());
}

bool CStoneStrike::FindTarget() {
    run::CMovement* caster = CasterOf(*this);
    if (caster == nullptr) {
        return false;
    }
    // Enemies are looked for round the hero where he now stands, but the stone must see them from where it
    // formed, and flies from there.
    const glm::vec3 centre = caster->GetObject().Position();
    const glm::vec3 from = GetObject().Position();
    const AimResult aim = AimAtNearestEnemy(GetWorld(), {centre, from, fRange, true, kFarAway}, caster->GetDirection());
    direction = aim.direction;
    target = aim.target;
    if (aim.found) {
        targetPos = aim.targetPos;
    }
    return static_cast<bool>(target);
}

void CStoneStrike::SetTrailDirection() {
    if (engine::Object* streak = trail.Get()) {
        streak->SetRotation(AimDegrees(direction) + kArtTurn);
    }
}

engine::Routine CStoneStrike::StoneSmash() {
    if (run::CMovement* caster = CasterOf(*this)) {
        GetObject().SetPosition(caster->GetObject().Position());
    }
    if (engine::ParticleSystem* dust = particle.Get()) {
        dust->Play();
    }
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_STONE_CAST, 1.0f);
    // The wake shows only once the stone flies.
    if (engine::Object* wake = trail.Get()) {
        wake->SetActive(false);
    }
    fScale = 0.0f;
    engine::SpriteRenderer* stone = mainStone.Get();
    if (stone != nullptr) {
        stone->GetObject().SetLocalScale(glm::vec3(0.0f));
        stone->SetWhitePower(1.0f);
    }
    if (fScaleUpSpeed == 0.0f) {
        fScaleUpSpeed = kDefaultScaleUpSpeed;
    }
    while (fScale < 1.0f) {
        fScale = std::min(1.0f, fScale + GetWorld().GetTime().Delta() * fScaleUpSpeed);
        if (stone != nullptr) {
            stone->GetObject().SetLocalScale(glm::vec3(fScale));
            if (fScale >= kSolidFrom) {
                stone->SetWhitePower(WhitePowerAt(fScale));
            }
        }
        co_await engine::EndOfFrame();
        stone = mainStone.Get();
    }
    FindTarget();
    SetTrailDirection();
    if (engine::Object* wake = trail.Get()) {
        wake->SetActive(true);
    }
    SwitchColliders(true, TriggerOn(attackRangeCollider), true);
    if (fMoveSpeed <= 0.0f) {
        fMoveSpeed = kDefaultSpeed;
    }
    if (engine::Body* body = myRigidbody.Get()) {
        body->SetVelocity(glm::vec2(direction) * fMoveSpeed);
    }
}

void CStoneStrike::OnTriggerEnter(engine::Collider& other) {
    const SkillContact contact = ContactOf(other);
    const bool burstOpen = TriggerOn(attackRangeCollider);
    const bool flying = TriggerOn(hitCollider);
    // The next contact after the burst opened breaks the stone, two frames on.
    if (burstOpen && !endRoutine) {
        endRoutine = StartRoutine(EndEffect());
    }
    if (flying) {
        // Anything at all stops the stone's flight and opens the burst, a wall or a living thing.
        OpenBurst(*this, hitCollider, attackRangeCollider);
        return;
    }
    if (contact.living == nullptr || contact.enemy == nullptr) {
        return;
    }
    if (contact.ActiveEnemy()) {
        PushAway(*this, *contact.enemy, GetObject().Position());
    }
    PutStun(*contact.enemy, fStunTime);
    StrikeWithFury(*this, *contact.living, true);
}

engine::Routine CStoneStrike::EndEffect() {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    endRoutine = {};
    Extinct();
}

void CStoneStrike::Extinct() {
    core::CSoundManager::Instance(GetWorld()).PlayEffectSound(core::KDefine::SFP_SE_STONE_HIT, 1.0f);
    StopRoutine(endRoutine);
    endRoutine = {};
    if (engine::SpriteRenderer* stone = mainStone.Get()) {
        stone->GetObject().SetLocalScale(glm::vec3(0.0f));
    }
    if (engine::Body* body = myRigidbody.Get()) {
        body->SetVelocity({0.0f, 0.0f});
    }
    SwitchTrigger(hitCollider, false);
    SwitchTrigger(detectWallCollider, false);
    PushEffect();
}

void CStoneStrike::OnDisable() {
    // A stone cut off mid-closing must close again in its next cast.
    StopRoutine(endRoutine);
    endRoutine = {};
    SwitchColliders(false, false, false);
    core::CEffect::OnDisable();
    if (engine::ParticleSystem* dust = particle.Get()) {
        dust->Stop();
    }
}

void CStoneStrike::SwitchColliders(bool hit, bool burst, bool wall) {
    SwitchTrigger(hitCollider, hit);
    SwitchTrigger(attackRangeCollider, burst);
    SwitchTrigger(detectWallCollider, wall);
}

}  // namespace skills
