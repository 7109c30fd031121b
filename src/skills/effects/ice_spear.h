#pragma once
// Ice spear: a spear of ice thrown from the hero at the nearest enemy he can see. It forms in his hand for a
// moment, then flies on through every living thing in its way, hurting, pushing and slowing each enemy it
// passes, and shatters on the first thing that is not alive (a wall or an obstacle). A spear that meets no
// wall melts away when its frost trail's time is up.

#include <glm/vec3.hpp>

#include "core/effect.h"
#include "engine/content/schema.h"
#include "engine/scene/handle.h"

namespace engine {
class Body;
class Collider;
class SpriteRenderer;
}  // namespace engine

namespace run {
class CLivingEntity;
}

namespace skills {

class CIceSpear : public core::CEffect {
public:
    static void Describe(engine::Schema<CIceSpear>& schema);
    /// Speed a template leaves at 0 or below.
    static constexpr float kDefaultSpeed = 3.0f;
    /// The spear forms in the hero's hand this long before it flies.
    static constexpr double kWindUp = 0.15;
    /// The hit effect a spear leaves where it shatters.
    static constexpr const char* kShatterEffect = "FX_Hit_Ice";

    bool FindTarget() override;
    void Set(int skillcode) override;
    /// Turns the spear's art (drawn pointing up) along `direction` and puts it at the hero.
    void SettingSpear();
    /// Shatters the spear: it stops, its picture goes and it hurts nothing more; the object waits for its
    /// timer.
    void Extinct();

    // Template settings.
    float fMoveSpeed = 0.0f;
    float fSlowTime = 0.0f;
    /// The frost the slow shows under each enemy hit.
    engine::TemplateRef slowEffect;

    glm::vec3 direction{0.0f, 1.0f, 0.0f};
    /// Where the chosen enemy stood; kept from the last cast when none is found.
    glm::vec3 targetPos{0.0f};
    engine::Handle<run::CLivingEntity> target;
    engine::Handle<engine::Collider> myCollider;
    engine::Handle<engine::Body> myRigidbody;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine IceSpear();
    /// Shows or hides the spear's picture: its own sprite and its first `count` children.
    void ShowPicture(bool shown, int count);
};

}  // namespace skills
