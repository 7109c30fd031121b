/*
 * Adds each frame's share of the turn to a stored angle and writes that angle to the target.
 */
#include "core/rotate_object.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace core {

void CRotateObject::Describe(engine::Schema<CRotateObject>& schema) {
    schema.Field("tr", &CRotateObject::tr);
}

void CRotateObject::OnEnable() {
    if (!tr) {
        tr = &GetObject();
    }
}

void CRotateObject::OnFrame() {
    engine::Object* target = tr.Get();
    if (target == nullptr) {
        return;
    }
    fAngle += GetWorld().GetTime().Delta() * 180.0f;
    // The excess is dropped, not carried over: 359 degrees plus a step of 3 gives 0, not 2.
    if (fAngle >= 360.0f) {
        fAngle = 0.0f;
    }
    target->SetLocalRotation(fAngle);
}

void CRotateObject::OnDisable() {
    fAngle = 0.0f;
    GetObject().SetLocalRotation(0.0f);
}

}  // namespace core
