#pragma once
// For effect templates that have no CEffect and end with their animation: the clip calls EffectEnd on its
// last frame, which gives the object back to the effect pool of its name.

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace core {

class CEffectAnimation : public engine::Component {
public:
    static void Describe(engine::Schema<CEffectAnimation>& schema);

    void EffectEnd();

private:
    void OnCreate() override;
};

}  // namespace core
