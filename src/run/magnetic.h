#pragma once
// A drop lying in a room: gold, a heart, equipment, skill chips, a reinforce stone or a skill book. While
// the room is fought it bobs in place and a heart heals the hero when he walks onto it; once the room is
// clear the game manager's pull sends every drop flying to the enemies' common target (the hero, or his
// decoy), and on arrival it is collected into the run's loot and goes back to its pool.
//
// Every drop template carries one; the game manager's pools own the objects.

#include <glm/vec3.hpp>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "engine/tween/tween_system.h"
#include "run/drop_kind.h"

namespace engine {
class Camera;
class Collider;
class Label;
class SpriteRenderer;
class UiImage;
}  // namespace engine

namespace run {

/// One frame of a drop's flight: toward `to` in the plane by `speed` × `seconds`, never past it; z stays.
glm::vec3 FlightStep(glm::vec3 from, glm::vec3 to, float speed, float seconds);
/// Hit points a heart heals: the heart stat's percent of the maximum, in single precision, truncated.
int HeartHeal(float dropHeartAmount, int maxHealth);
/// How far a name plate spanning `left` to `right` must move across to lie within `viewLeft` to `viewRight`:
/// 0 when it fits, and centred on the view when it is wider than the view.
float ShiftIntoView(float left, float right, float viewLeft, float viewRight);

class CMagnetic : public engine::Component {
public:
    static void Describe(engine::Schema<CMagnetic>& schema);

    /// The pool of each kind's template: the name and its path.
    static const char* PoolName(EDropItem kind);
    static const char* PoolPath(EDropItem kind);

    /// The room is clear: a heart stops waiting to be touched, the bobbing stops, and an active drop flies.
    void Magnetic();
    bool IsFlying() const { return IsRunning(flight_); }

    /// Collected when this close to the target (in the plane); also how near the hero must come to a heart.
    float fInVisibleDistance = 1.0f;
    /// World units a second: fast enough to cross the largest room in the second before the room is left.
    float fMagneticSpeed = 18.0f;
    float fMagneticPlayerDistance = 0.0f;
    EDropItem type = EDropItem::E_MONEY;
    int amount = 0;
    int equipId = 0;
    engine::Handle<engine::SpriteRenderer> dropSprite;
    /// When set, the drop bobs: `floatingTarget` rises and falls over it.
    engine::Handle<engine::Object> shadow;
    engine::Handle<engine::Object> floatingTarget;
    int rfCategory = 0;
    /// The name plate under an item's label, and the label itself.
    engine::Handle<engine::UiImage> textBGSpirte;
    engine::Handle<engine::Label> label;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    /// An item lying by a wall keeps its whole name plate on the screen, shifted along from under it.
    void KeepNameOnScreen();
    engine::Routine Flight();
    engine::Routine HeartTouchCheck();
    void StartBobbing();
    void StopBobbing();
    void Collect();
    void ReturnToPool();
    engine::Object* Target() const;
    float PlaneDistanceSquared(const engine::Object& target) const;

    engine::RoutineId flight_;
    engine::RoutineId touchCheck_;
    engine::TweenId bob_;
    engine::Handle<engine::Camera> camera_;
    /// Where the template put the name plate, and how far across it is shifted now (in its parent's units).
    float nameHome_ = 0.0f;
    float nameShift_ = 0.0f;
};

}  // namespace run
