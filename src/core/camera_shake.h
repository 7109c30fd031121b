#pragma once
// Shakes the scene's follow camera on request: hits, skills and bosses ask for a shake of some length,
// strength and speed. A weaker request while a stronger shake runs is ignored; an equal or stronger one
// takes over. The shake counts game time, so a pause freezes it. It sits on the scene root object
// "SceneManager" and drives the camera's noise gains each frame.

#include <string>

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
}

namespace core {

class CCameraShake : public engine::Component {
public:
    static void Describe(engine::Schema<CCameraShake>& schema);

    void StartingShake(float duration, float amplitude, float frequency);

    float ShakeAmplitude = 1.2f;
    float ShakeFrequency = 2.0f;
    float ShakeElapsedTime = 0.0f;
    /// The object that holds the follow camera.
    std::string cameraName = "Main Camera";
    engine::Handle<engine::Camera> VirtualCamera;

private:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace core
