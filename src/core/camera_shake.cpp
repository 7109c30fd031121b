/*
 * Holds one shake at a time and feeds its gains to the camera found by name at start.
 * ShakeElapsedTime counts down from the requested duration; when it runs out, the amplitude drops
 * to 0, so a request of any positive strength is accepted again.
 */
#include "core/camera_shake.h"

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace core {

void CCameraShake::Describe(engine::Schema<CCameraShake>& schema) {
    schema.Field("cameraName", &CCameraShake::cameraName);
}

void CCameraShake::OnStart() {
    if (engine::Object* object = GetWorld().FindActive(cameraName)) {
        VirtualCamera = object->Get<engine::Camera>();
    }
}

void CCameraShake::StartingShake(float duration, float amplitude, float frequency) {
    // Equal strength passes, so repeating a request restarts its duration.
    if (amplitude < ShakeAmplitude) {
        return;  // A stronger shake runs.
    }
    ShakeAmplitude = amplitude;
    ShakeFrequency = frequency;
    ShakeElapsedTime = duration;
}

void CCameraShake::OnFrame() {
    engine::Camera* camera = VirtualCamera.Get();
    // Without a camera the countdown stands still too.
    if (camera == nullptr) {
        return;
    }
    if (ShakeElapsedTime > 0.0f) {
        camera->SetNoiseGains(ShakeAmplitude, ShakeFrequency);
        ShakeElapsedTime -= GetWorld().GetTime().Delta();
    } else {
        ShakeAmplitude = 0.0f;
        camera->SetAmplitudeGain(0.0f);
        ShakeElapsedTime = 0.0f;
    }
}

}  // namespace core
