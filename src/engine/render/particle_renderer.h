#pragma once
// Draws the live particles of the particle system on the same object, each as its sprite turned, sized and
// tinted as the particle is, in the one sorting order with sprites and canvases.

#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace engine {

class ParticleSystem;

class ParticleRenderer : public Drawable {
public:
    static void Describe(Schema<ParticleRenderer>& schema);

    std::shared_ptr<const Sprite> sprite;
    std::shared_ptr<const Material> material;
    void Draw(DrawList& list, const Affine& placement) override;

private:
    void OnCreate() override;
    ParticleSystem* system_ = nullptr;
};

}  // namespace engine
