#pragma once
// The fade between scenes: the screen goes to a colour, the scene is swapped, and the colour fades away.
//
// While it runs it swallows input, a second request is ignored, and anyone may ask whether it runs. It
// counts real time, so a paused game still changes scene. The renderer draws Color() over everything.

#include <glm/vec4.hpp>
#include <string>

#include "engine/scene/world.h"

namespace engine {

class SceneFader : public Subsystem {
public:
    explicit SceneFader(World& world) : world_(world) {}

    /// Fades out over `seconds`, swaps to `scene`, then fades in over `seconds`. False when a fade runs.
    bool FadeTo(std::string scene, glm::vec4 color, float seconds);
    bool IsFading() const { return phase_ != Phase::Idle; }
    /// The colour to lay over the screen, its alpha the fade's progress.
    glm::vec4 Color() const;

    void Tweens() override;

private:
    enum class Phase { Idle, Out, In };
    World& world_;
    Phase phase_ = Phase::Idle;
    std::string scene_;
    glm::vec4 color_{0.0f, 0.0f, 0.0f, 1.0f};
    float seconds_ = 1.0f;
    double elapsed_ = 0.0;
};

}  // namespace engine
