#pragma once
// Makes a popup pop in: each time it is shown its panel grows from a little smaller to its size, in real
// time, so it pops in during a pause too.

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace core {

class CPopupPopIn : public engine::Component {
public:
    static void Describe(engine::Schema<CPopupPopIn>& schema);

    /// What grows; this object when not set.
    engine::Handle<engine::Object> panel;
    float fFromScale = 0.85f;
    float fSeconds = 0.16f;

private:
    void OnEnable() override;
};

}  // namespace core
