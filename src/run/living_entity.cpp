/*
 * Subtracts damage from whole hit points and answers with a white flash or with death. Damaged
 * stops a running flash before anything else, so two flashes do not work on the sprite materials
 * at once. Flashing, resetting and hiding all walk mySpriteList, which is filled on creation:
 * sprites added later need another CollectSprites, and handles that are empty by then are skipped.
 */
#include "run/living_entity.h"

#include "core/kdefine.h"
#include "core/resource_manager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"

namespace run {
namespace {

// Long enough to read as a hit, short enough that a flurry of swings keeps flickering.
constexpr double kFlashSeconds = 0.12;

}  // namespace

void CLivingEntity::Describe(engine::Schema<CLivingEntity>& schema) {
    schema.Field("hitPoint", &CLivingEntity::hitPoint);
    schema.Field("barPoint", &CLivingEntity::barPoint);
}

void CLivingEntity::OnCreate() {
    auto& resources = core::CResourceManager::Instance(GetWorld());
    defaultMat = resources.GetMaterialForKey(core::KDefine::MATERIAL_ORIGIN);
    flashMat = resources.GetMaterialForKey(core::KDefine::MATERIAL_WHITE);
    if (!hitPoint) {
        hitPoint = &GetObject();
    }
    CollectSprites();
    bIsImmotal = false;
}

void CLivingEntity::OnEnable() {
    // Enabling makes the entity alive again but leaves nCurrentHp as it was, so hit points have to
    // be set separately.
    bIsAlive = true;
}

void CLivingEntity::CollectSprites() {
    std::vector<engine::SpriteRenderer*> sprites;
    GetObject().GetAllInChildren(sprites);
    mySpriteList.clear();
    for (engine::SpriteRenderer* sprite : sprites) {
        mySpriteList.emplace_back(sprite);
    }
}

engine::Object& CLivingEntity::HitPoint() const {
    engine::Object* point = hitPoint.Get();
    return point != nullptr ? *point : GetObject();
}

engine::Object& CLivingEntity::BarPoint() const {
    engine::Object* point = barPoint.Get();
    return point != nullptr ? *point : GetObject();
}

void CLivingEntity::Damaged(float damage) {
    StopFlash();
    // A damage of 7.9 takes 7, and 0.9 takes nothing yet still flashes. With 5 points left, 9.5
    // gives -4, which is set to 0 before Death runs.
    nCurrentHp -= static_cast<int>(damage);
    if (nCurrentHp < 1) {
        nCurrentHp = 0;
        Death();
        return;
    }
    StartFlash();
}

void CLivingEntity::Death() {
    bIsAlive = false;
    GetObject().SetActive(false);
}

void CLivingEntity::SetInvisibility(bool set) {
    for (auto& handle : mySpriteList) {
        if (engine::SpriteRenderer* sprite = handle.Get()) {
            sprite->SetEnabled(!set);
        }
    }
}

void CLivingEntity::ResetMat() {
    for (auto& handle : mySpriteList) {
        if (engine::SpriteRenderer* sprite = handle.Get()) {
            sprite->SetMaterial(defaultMat);
        }
    }
}

void CLivingEntity::StartFlash() {
    if (GetObject().ActiveInHierarchy()) {
        flashRoutine = StartRoutine(FlashSprite());
    }
}

void CLivingEntity::StopFlash() {
    // The sprites keep whatever material they have: the next flash or a reset puts them right.
    StopRoutine(flashRoutine);
}

engine::Routine CLivingEntity::FlashSprite() {
    if (flashMat) {
        for (auto& handle : mySpriteList) {
            if (engine::SpriteRenderer* sprite = handle.Get()) {
                sprite->SetMaterial(flashMat);
            }
        }
    }
    // A second hit after 0.05 s starts the routine over, so the sprites turn normal 0.17 s after
    // the first hit.
    co_await engine::Seconds(kFlashSeconds);
    ResetMat();
    co_await engine::Seconds(kFlashSeconds);
}

}  // namespace run
