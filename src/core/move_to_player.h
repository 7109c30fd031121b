#pragma once
// Glides its object onto the player character each time it is shown: every frame it covers `speed` of
// the remaining distance per second, and stops for good once within 0.01 (or when the player is gone).

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace core {

class CMoveToPlayer : public engine::Component {
public:
    static void Describe(engine::Schema<CMoveToPlayer>& schema);

    /// The player character, found by its name "Player" when not set.
    engine::Handle<engine::Object> player;
    float speed = 1.0f;

private:
    void OnEnable() override;
    engine::Routine Glide();
};

}  // namespace core
