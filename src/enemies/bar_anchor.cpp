/*
 * Makes a bar point's negative local x positive, so -0.4 becomes 0.4; a null point is ignored.
 */
#include "enemies/bar_anchor.h"

#include "engine/scene/object.h"

namespace enemies {

void AnchorBarRight(engine::Object* barPoint) {
    if (barPoint == nullptr) {
        return;
    }
    glm::vec3 local = barPoint->LocalPosition();
    if (local.x < 0.0f) {
        local.x = -local.x;
        barPoint->SetLocalPosition(local);
    }
}

}  // namespace enemies
