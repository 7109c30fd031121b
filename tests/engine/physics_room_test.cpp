#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace engine;
using namespace physics_test;

namespace {

// A room is a ring of wall tiles; what walks inside it must walk freely, also when the walls are laid after
// their collider was made (a room is built on entry, into a collider that stands in the scene).
TEST(TileRooms, ABodyInsideARingOfWallsMovesFreely) {
    for (const bool laidLater : {false, true}) {
        Scene s;
        Object& walls = s.Make("Walls", {0, 0});
        auto& map = walls.Add<Tilemap>();
        auto lay = [&map] {
            for (int x = 0; x < 10; ++x) {
                for (int y = 0; y < 18; ++y) {
                    if (x == 0 || y == 0 || x == 9 || y == 17) {
                        map.Set({x, y}, 1);
                    }
                }
            }
        };
        if (!laidLater) {
            lay();
        }
        s.Shape<TilemapCollider>(walls);
        Object& hero = s.Make("Hero", {4.5f, 4.5f});
        Body& body = s.MakeBody(hero);
        s.Circle(hero, 0.3f).SetOffset({0.0f, 0.2f});
        s.Step();
        if (laidLater) {
            lay();
        }
        body.SetVelocity({0.0f, 2.0f});
        s.Step(25);
        EXPECT_NEAR(hero.Position().y, 5.5f, 0.05f) << (laidLater ? "walls laid after the collider" : "walls first");
        EXPECT_FLOAT_EQ(hero.Position().x, 4.5f);
    }
}

}  // namespace
