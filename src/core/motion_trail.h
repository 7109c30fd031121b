#pragma once
// Afterimages of a moving figure: while the owner's code runs the trail (a dash), every few frames a faded
// copy of the sprite the owner shows is left where the owner stands; once all afterimages exist the oldest
// is moved on. They share the trail's alpha between them. Switching the trail off, or disabling or hiding
// the component, hides them; they are never destroyed by the trail.
//
// The afterimages live in the same lifetime as the owner, and are held by handle: if a scene load takes
// them, the trail makes new ones rather than touch what is gone.

#include <memory>
#include <vector>

#include "engine/content/schema.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {
class SpriteRenderer;
}

namespace core {

class CMotionTrail : public engine::Component {
public:
    static void Describe(engine::Schema<CMotionTrail>& schema);

    /// Hides every afterimage at once.
    void TrailEnd();

    std::vector<std::shared_ptr<const engine::Material>> materialList;
    int nTrailSize = 4;
    int nSpace = 2;
    bool bIsMotionTrailStart = false;
    /// Where afterimages are placed; the owner's root when not set.
    engine::Handle<engine::Object> createPoint;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 100.0f / 255.0f};
    engine::Handle<engine::Object> ObjectTransform;
    std::vector<engine::Handle<engine::Object>> trailMotionList;
    engine::Handle<engine::SpriteRenderer> playerSprite;
    int nSpacingCounter = 0;
    int nIndexCount = 0;
    float fAlpha = 100.0f / 255.0f;

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void PlaceAfterimage();
    void Place(engine::Object& image, engine::SpriteRenderer& renderer) const;
    engine::Object& MakeAfterimage();
    void Forget();
};

}  // namespace core
