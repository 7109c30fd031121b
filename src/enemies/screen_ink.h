#pragma once
// An ink blot over the screen: when an ink attack hits the player character, a blot is put on the UI
// canvas at a random place and fades out over about three seconds, then goes back to the effect pool
// ("FX_ScreenInk") by itself.

#include <glm/vec3.hpp>

#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace engine {
class Object;
class UiImage;
class World;
}  // namespace engine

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

/// Puts a blot on `canvas`, taken from the effect pools at `at`: anywhere within 360 reference pixels across
/// and 500 up and down of the middle, at 0.9 to 1.4 times its size, behind the canvas's other elements.
/// Nullptr when the pools have none.
engine::Object* SplashScreenInk(engine::World& world, engine::Object& canvas, glm::vec3 at);

}  // namespace enemies
