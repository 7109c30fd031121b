#pragma once
// Scales a picture so that it covers its parent whole, keeping its shape: on a screen taller or wider than
// the picture it is drawn for, the picture grows and its edges are cut instead of leaving bars.

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace engine {

class ScaleToCover : public Component {
public:
    static void Describe(Schema<ScaleToCover>& /*schema*/) {}

private:
    void OnEnable() override { Fit(); }
    void OnFrame() override { Fit(); }
    void Fit();
};

}  // namespace engine
