/*
 * Settles what an ink projectile does on contact: a living player entity takes damage and a screen
 * splash, the three tags in EndsInk merely stop it, and anything else is ignored. Both endings go
 * through Land, which hands the object back to the ranged object manager.
 */
#include "enemies/octopus_ink.h"

#include "core/kdefine.h"
#include "core/sound_manager.h"
#include "enemies/enemy_attack_collider.h"
#include "enemies/ranged_object_manager.h"
#include "enemies/screen_ink.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "run/living_entity.h"

namespace enemies {
namespace {

bool EndsInk(const engine::Object& object) {
    const std::string& tag = object.Tag();
    return tag == core::KDefine::TAG_WALL || tag == core::KDefine::TAG_OBSTACLE || tag == core::KDefine::TAG_GUARDSKILL;
}

}  // namespace

void COctopusInk::Describe(engine::Schema<COctopusInk>& schema) {
    schema.Base<CEnemyAttackObject>();
}

void COctopusInk::OnTriggerEnter(engine::Collider& other) {
    if (nAtk <= 0 || !GetObject().ActiveInHierarchy()) {
        return;
    }
    run::CLivingEntity* entity = PlayerEntityOf(other);
    // A dead player entity is not hit; the contact goes on to the tag test like any other.
    if (entity != nullptr && entity->IsAlive()) {
        entity->Damaged(static_cast<float>(nAtk));
        if (!transf) {
            transf = GetWorld().FindActive(kCanvas);
        }
        // If no canvas is found the damage still counts, and the next hit searches again.
        if (engine::Object* canvas = transf.Get()) {
            SplashScreenInk(GetWorld(), *canvas, GetObject().Position());
        }
        Land();
        return;
    }
    if (EndsInk(other.GetObject())) {
        Land();
    }
}

void COctopusInk::Land() {
    // The effect takes its place and size from this object, so it comes before the object is
    // handed back.
    RotateHitEffect(&GetObject(), GetObject().LocalScale().x);
    engine::World& world = GetWorld();
    CRangedObjectManager::Instance(world).PushRangedObject(oName, GetObject());
    core::CSoundManager::Instance(world).PlayEffectSound(core::KDefine::SFP_SE_WATERSPLASH);
}

}  // namespace enemies
