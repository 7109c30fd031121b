#pragma once
// The arrow at the screen's edge that points at the last enemy of a normal room while that enemy is off
// screen, so a player never hunts for a straggler. The enemy manager chooses the target whenever an enemy
// goes; the arrow itself only follows it. It sits on the HUD's arrow image.

#include <glm/vec2.hpp>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Camera;
class UiImage;
}  // namespace engine

namespace enemies {

/// Where on the screen (0 to 1 each way) the arrow sits for a target at viewport point `v`, seen along
/// `signedAngle` degrees from straight up (positive to the right, 180 straight down). `angleRU` is the
/// angle between the screen's diagonal and straight up. The arrow keeps to a band inside the edge it
/// points through; `previous` is kept for an angle that names no edge.
glm::vec2 ArrowAnchor(float signedAngle, float angleRU, glm::vec2 v, glm::vec2 previous);

class CEnemyIndicator : public engine::Component {
public:
    static void Describe(engine::Schema<CEnemyIndicator>& schema);

    void SetTarget(engine::Object* newTarget) { target = newTarget; }

    /// What the arrow starts from on the screen: the view's centre when the scene leaves it unset.
    engine::Handle<engine::Object> mainCamera;
    engine::Handle<engine::Object> target;
    engine::Handle<engine::UiImage> myImage;
    float angleRU = 0;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    /// The camera the room is seen through: the scene's "Main Camera".
    engine::Camera* WorldCamera();

    engine::Handle<engine::Camera> worldCamera_;
};

}  // namespace enemies
