#pragma once
// An ink blot over the screen: when an ink attack hits the player character, a blot is put on the UI
// canvas at a random place and fades out over about three seconds, then goes back to the effect pool
// ("FX_ScreenInk") by itself.

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace engine {
class UiImage;
}

namespace enemies {

class CScreenInk : public engine::Component {
public:
    static void Describe(engine::Schema<CScreenInk>& /*schema*/) {}

    engine::Handle<engine::UiImage> image;
    engine::RoutineId fadeRoutine;

private:
    void OnCreate() override;
    void OnEnable() override;
    engine::Routine Fade();
};

}  // namespace enemies
