/*
 * Carries a projectile from being armed to its end. SetObject stores the damage and turn,
 * OnTriggerEnter decides whether a contact hurts the player, ends the shot or is ignored, and an
 * ending shows the burst and then calls Return. Being hidden wipes the armed values and stops the
 * body, so each flight has to be armed again.
 */
#include "enemies/enemy_attack_object.h"

#include "core/effect.h"
#include "core/effect_manager.h"
#include "core/kdefine.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/ranged_object_manager.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/living_entity.h"

namespace enemies {
namespace {

bool EndsShots(const engine::Object& object) {
    const std::string& tag = object.Tag();
    return tag == core::KDefine::TAG_WALL || tag == core::KDefine::TAG_OBSTACLE || tag == core::KDefine::TAG_GUARDSKILL;
}

}  // namespace

void CEnemyAttackObject::Describe(engine::Schema<CEnemyAttackObject>& schema) {
    schema.Field("oHitEffectName", &CEnemyAttackObject::oHitEffectName);
    schema.Field("nAtk", &CEnemyAttackObject::nAtk);
}

void CEnemyAttackObject::OnCreate() {
    // Named after its template, as its pool is.
    oName = core::PoolName(GetObject().Name());
    GetObject().SetName(oName);
    FetchBody();
}

void CEnemyAttackObject::FetchBody() {
    if (!rb) {
        rb = GetObject().Get<engine::Body>();
    }
}

void CEnemyAttackObject::OnEnable() {
    FetchBody();
}

// The template's nAtk holds only until the first hide; from then on the damage is 0 until
// SetObject gives a new one.
void CEnemyAttackObject::OnDisable() {
    nAtk = 0;
    nKnockbackPower = 0;
    bIsKnockbackAble = true;
    myRotation = 0.0f;
    if (engine::Body* body = rb.Get()) {
        body->SetVelocity({0.0f, 0.0f});
    }
    engine::World& world = GetWorld();
    // During shutdown the pool manager is left alone; only the projectile's own state is cleared.
    if (world.IsShuttingDown()) {
        return;
    }
    // However it was hidden, it stays reusable.
    CRangedObjectManager::Instance(world).KeepInPool(oName, GetObject());
}

// Leaves myRotation as it is; the overload with a rotation sets it after this one.
void CEnemyAttackObject::SetObject(int atk, int power, bool knockbackable) {
    nAtk = atk;
    nKnockbackPower = power;
    bIsKnockbackAble = knockbackable;
    FetchBody();
}

void CEnemyAttackObject::SetObject(int atk, int power, bool knockbackable, float rotation) {
    SetObject(atk, power, knockbackable);
    myRotation = rotation;
}

// Does not use the contact object: the burst appears at the projectile's body, or at its own
// object when it has no body. A missing name or burst only skips the effect, and the shot still
// ends.
void CEnemyAttackObject::RotateHitEffect(engine::Object* /*at*/, float scale) {
    if (oHitEffectName.empty()) {
        return;
    }
    const engine::Body* body = rb.Get();
    const glm::vec3 where = body != nullptr ? body->GetObject().Position() : GetObject().Position();
    engine::Object* burst = core::CEffectManager::Instance(GetWorld()).GetEffect(oHitEffectName, where);
    if (burst == nullptr) {
        return;
    }
    if (myRotation != 0.0f) {
        burst->SetLocalRotation(myRotation);
    }
    burst->SetLocalScale(glm::vec3(scale));
}

void CEnemyAttackObject::Return() {
    CRangedObjectManager::Instance(GetWorld()).PushRangedObject(oName, GetObject());
}

void CEnemyAttackObject::OnTriggerEnter(engine::Collider& other) {
    // A second contact of the step that already ended it counts for nothing.
    if (!GetObject().ActiveInHierarchy()) {
        return;
    }
    // A dead player takes no damage; the contact then falls through to the tag test below like any
    // other object.
    if (run::CLivingEntity* entity = PlayerEntityOf(other); entity != nullptr && entity->IsAlive()) {
        entity->Damaged(static_cast<float>(nAtk));
        // The burst comes before Return, because OnDisable sets myRotation back to 0 and the burst
        // would lose its turn.
        RotateHitEffect(&other.GetObject(), 1.0f);
        Return();
        return;
    }
    if (EndsShots(other.GetObject())) {
        RotateHitEffect(&other.GetObject(), 1.0f);
        Return();
    }
}

}  // namespace enemies
