/*
 * Switches a tree's body between static and dynamic; a null body is ignored.
 */
#include "enemies/rooted_tree.h"

#include "engine/physics/body.h"

namespace enemies {

void RootBody(engine::Body* body, bool rooted) {
    if (body == nullptr) {
        return;
    }
    const engine::BodyType type = rooted ? engine::BodyType::Static : engine::BodyType::Dynamic;
    if (body->Type() != type) {
        body->SetType(type);
    }
    // Clears what is left of a push, so no old speed remains on the rooted body.
    if (rooted) {
        body->SetVelocity({0, 0});
    }
}

}  // namespace enemies
