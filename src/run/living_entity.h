#pragma once
// The base of everything that has hit points: the player character, the enemies and bosses, the training
// dummy. It keeps the hit points and the alive and immortal flags, the sprites of the object for the white
// hit flash and for hiding, and declares the two steps through which damage and death reach any of them.
// Hit points are whole numbers: a damage is cut toward zero when it is taken off.

#include <memory>
#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Material;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace run {

class CLivingEntity : public engine::Component {
public:
    static void Describe(engine::Schema<CLivingEntity>& schema);

    /// Takes damage (cut toward zero); below 1 hit point the entity dies, otherwise its sprites flash white.
    virtual void Damaged(float damage);
    /// Not alive, and the object is hidden.
    virtual void Death();

    bool IsAlive() const { return bIsAlive; }
    void SetImmotal(bool set) { bIsImmotal = set; }
    bool GetImmotal() const { return bIsImmotal; }
    /// Hides (true) or shows every sprite of the list.
    void SetInvisibility(bool set);
    /// Every sprite of the list back to the normal material.
    void ResetMat();
    /// Collects the sprites of the object and its active children again (a held weapon joins them).
    void CollectSprites();

    /// Where hit sparks appear; the object itself when the template leaves it empty.
    engine::Object& HitPoint() const;
    /// Where the HP bar and the damage numbers appear; the object itself when the template has none.
    engine::Object& BarPoint() const;

    // Template settings.
    engine::Handle<engine::Object> hitPoint;
    engine::Handle<engine::Object> barPoint;

    // Kept by the entity.
    int nCurrentHp = 0;
    bool bIsAlive = false;
    std::vector<engine::Handle<engine::SpriteRenderer>> mySpriteList;
    bool bIsImmotal = false;
    engine::RoutineId flashRoutine;
    std::shared_ptr<const engine::Material> defaultMat;
    std::shared_ptr<const engine::Material> flashMat;

protected:
    void OnCreate() override;
    void OnEnable() override;
    /// Flash material for 0.12 s of game time, then the normal one, then another 0.12 s.
    engine::Routine FlashSprite();
    void StartFlash();
    void StopFlash();
};

}  // namespace run
