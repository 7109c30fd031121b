/*
 * Turns one finger's movement into a direction of length 0 to 1 and draws it as a knob on a plate.
 * A press moves the plate under the finger and claims the stick, drags from that pointer update
 * moveDirVector, and Release puts everything back. The button class is separate and passes each
 * press to the player's movement component.
 */
#include "run/virtual_joypad.h"

#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "run/movement.h"

namespace run {
namespace {

// The knob's travel when the template gives none: the plate's rim less the knob's own half.
constexpr float kDefaultRadius = 58.0f;
constexpr const char* kPlayerName = "Player";

engine::RectTransform* RectOf(const engine::Handle<engine::Object>& handle) {
    engine::Object* object = handle.Get();
    return object != nullptr ? object->Get<engine::RectTransform>() : nullptr;
}

}  // namespace

void CVirtualJoyPad::Describe(engine::Schema<CVirtualJoyPad>& schema) {
    schema.Field("padObject", &CVirtualJoyPad::padObject);
    schema.Field("centerPadObject", &CVirtualJoyPad::centerPadObject);
    schema.Field("fRadius", &CVirtualJoyPad::fRadius);
    schema.Field("fReach", &CVirtualJoyPad::fReach);
}

void CVirtualJoyPad::OnCreate() {
    if (fRadius <= 0) {
        fRadius = kDefaultRadius;
    }
    // Has to follow the radius default, since an unset reach copies it: with neither given, both
    // are 58. It also keeps OnDrag from dividing by zero.
    if (fReach <= 0) {
        fReach = fRadius;
    }
    moveDirVector = {0, 0};
    if (engine::RectTransform* pad = RectOf(padObject)) {
        // The plate's resting place, read once before any press moves it; Release returns the
        // plate here.
        originPosition = {pad->AnchoredPosition(), 0};
    }
}

// Lets go of the stick when the pad is disabled mid-drag, so no direction or claimed pointer stays
// behind.
void CVirtualJoyPad::OnDisable() {
    Release();
}

void CVirtualJoyPad::OnPointerDown(engine::PointerEvent& event) {
    if (pointerId != kNoPointer) {
        return;  // another thumb holds the stick
    }
    engine::Object* pad = padObject.Get();
    if (pad == nullptr) {
        return;
    }
    // The plate jumps to the finger, so a press alone gives no direction until a drag follows. Its
    // local z is then set to 0 to keep it in its parent's plane.
    pad->SetPosition(event.world);
    const glm::vec3 local = pad->LocalPosition();
    pad->SetLocalPosition({local.x, local.y, 0});
    pointerId = event.pointer;
}

void CVirtualJoyPad::OnDrag(engine::PointerEvent& event) {
    if (event.pointer != pointerId) {
        return;
    }
    engine::Object* pad = padObject.Get();
    if (pad == nullptr) {
        return;
    }
    // Measured in the plate's own units, so the stick feels the same on any screen.
    const glm::vec3 local = pad->InverseTransformPoint(event.world);
    // With reach and radius both 58, a finger 29 units to the right gives (0.5, 0) and puts the
    // knob at 29. At 116 units the length is 2, so it is cut to 1 and the knob stops at 58.
    // Shorter pushes keep their length.
    glm::vec2 v{local.x / fReach, local.y / fReach};
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length > 1) {
        v /= length;
    }
    moveDirVector = v;
    if (engine::Object* knob = centerPadObject.Get()) {
        knob->SetLocalPosition({v.x * fRadius, v.y * fRadius, 0});
    }
}

void CVirtualJoyPad::OnPointerUp(engine::PointerEvent& event) {
    if (event.pointer != pointerId) {
        return;
    }
    Release();
}

void CVirtualJoyPad::Release() {
    if (engine::RectTransform* pad = RectOf(padObject)) {
        pad->SetAnchoredPosition({originPosition.x, originPosition.y});
    }
    if (engine::RectTransform* knob = RectOf(centerPadObject)) {
        knob->SetAnchoredPosition({0, 0});
    }
    moveDirVector = {0, 0};
    pointerId = kNoPointer;
}

void CDashButton::Describe(engine::Schema<CDashButton>& schema) {
    schema.Field("bAttackButton", &CDashButton::bAttackButton);
}

// Looks the player up on each press, so no stale pointer is kept; without an active player the
// press does nothing.
void CDashButton::OnPointerDown(engine::PointerEvent& /*event*/) {
    engine::Object* player = GetWorld().FindActive(kPlayerName);
    CMovement* movement = player != nullptr ? player->Get<CMovement>() : nullptr;
    if (movement == nullptr) {
        return;
    }
    if (bAttackButton) {
        movement->ManualAttack();
    } else {
        movement->Dash();
    }
}

}  // namespace run
