/*
 * Runs a fade as a small state machine: FadeTo arms it, Tweens advances it and requests the scene
 * once the way out is complete, and Color turns the progress into an alpha.
 */
#include "engine/scene/scene_fader.h"

#include <algorithm>

namespace engine {

bool SceneFader::FadeTo(std::string scene, glm::vec4 color, float seconds) {
    if (IsFading()) {
        return false;
    }
    scene_ = std::move(scene);
    color_ = color;
    seconds_ = std::max(seconds, 0.0f);
    elapsed_ = 0.0;
    phase_ = Phase::Out;
    return true;
}

glm::vec4 SceneFader::Color() const {
    if (phase_ == Phase::Idle) {
        return {color_.r, color_.g, color_.b, 0.0f};
    }
    // A length of zero counts as finished, which avoids a division by zero. With 0.5 seconds,
    // 0.125 elapsed and alpha 1, t is 0.25: alpha 0.25 going out, 0.75 coming in.
    const float t = seconds_ <= 0.0f ? 1.0f : std::clamp(static_cast<float>(elapsed_ / seconds_), 0.0f, 1.0f);
    return {color_.r, color_.g, color_.b, color_.a * (phase_ == Phase::Out ? t : 1.0f - t)};
}

void SceneFader::Tweens() {
    if (phase_ == Phase::Idle) {
        return;
    }
    elapsed_ += world_.GetTime().RealDelta();
    if (elapsed_ + 1e-9 < seconds_) {
        return;
    }
    if (phase_ == Phase::Out) {
        // The swap happens at the end of this frame, with the screen fully covered.
        world_.RequestScene(scene_);
        phase_ = Phase::In;
        elapsed_ = 0.0;
    } else {
        phase_ = Phase::Idle;
    }
}

}  // namespace engine
