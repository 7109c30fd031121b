#pragma once
// Spins an object at 180 degrees a second in game time, starting again from 0 at each full turn; an
// object shown anew starts upright.

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace core {

class CRotateObject : public engine::Component {
public:
    static void Describe(engine::Schema<CRotateObject>& schema);

    /// What spins; this object when not set.
    engine::Handle<engine::Object> tr;
    float fAngle = 0.0f;

private:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
};

}  // namespace core
