#pragma once
// Fits a camera or a screen canvas to the game's 720 x 1280 portrait layout. On a camera it asks for the
// centred 9:16 column that the engine's camera draws on a wider window (the bars beside it stay black). On
// a canvas it sets the reference width: 720, widened to 720 x aspect / 0.5625 when the canvas covers
// something wider than 9:16 (a window with no column camera), so the canvas stays 1280 units high. It
// fits again when the window changes shape.

#include <glm/vec2.hpp>

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace core {

class CCameraResolution : public engine::Component {
public:
    static void Describe(engine::Schema<CCameraResolution>& /*schema*/) {}

    /// The reference width of a canvas over a view of that width / height.
    static float ReferenceWidth(float aspect);

private:
    void OnEnable() override;
    void OnFrame() override;
    void Fit();
    glm::vec2 CoveredSize() const;

    glm::vec2 fittedFor{0.0f};
};

}  // namespace core
