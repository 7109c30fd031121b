#pragma once
// The floating stick of the run's HUD, on "Canvas_UI": the plate jumps to where a thumb lands in its zone
// and the knob follows the drag. Only the direction matters: any push off the middle walks at full speed.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/pointer.h"

namespace run {

class CVirtualJoyPad : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler,
                       public engine::DragHandler {
public:
    static void Describe(engine::Schema<CVirtualJoyPad>& schema);

    /// The stick, length at most 1; zero at rest.
    glm::vec2 MoveDirVector() const { return moveDirVector; }

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerUp(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }

    // Template settings.
    engine::Handle<engine::Object> padObject;
    engine::Handle<engine::Object> centerPadObject;
    /// How far the knob travels for a full push, in the canvas's units.
    float fRadius = 0;
    /// How far the thumb must move from the plate's middle for a full push, in the canvas's units.
    float fReach = 80;

    glm::vec2 moveDirVector{0, 0};
    glm::vec3 originPosition{0, 0, 0};
    std::int64_t pointerId = kNoPointer;

    static constexpr std::int64_t kNoPointer = -9999;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void Release();
};

/// The dash button, or (by the template's flag) the attack button, of the run's HUD.
class CDashButton : public engine::Component, public engine::PointerDownHandler {
public:
    static void Describe(engine::Schema<CDashButton>& schema);
    void OnPointerDown(engine::PointerEvent& event) override;

    bool bAttackButton = false;
};

}  // namespace run
