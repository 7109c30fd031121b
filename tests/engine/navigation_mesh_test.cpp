// The room's mesh and the path questions game code asks of it.

#include "engine/log.h"
#include "navigation_room.h"

using namespace navtest;

namespace {

// Ten by eight, a 2 x 2 rock in the middle, a pond and a wall stub.
const std::vector<std::string> kYard = {
    "..........",  // y = 7
    "..........",  //
    "...~~.....",  // y = 5
    "...~~.....",  //
    "....oo....",  // y = 3
    "....oo..#.",  //
    "........#.",  // y = 1
    "..........",  // y = 0
};

TEST_F(NavigationTest, ObstacleLayersCarveTheFloorWithTheAgentsClearance) {
    ASSERT_TRUE(Build(kYard)) << navigation.LastError();
    // IsWalkable asks about a walker's centre, so the floor that counts is the drawn floor shrunk
    // by this much along edges and obstacles.
    const float clearance = navigation.Settings().agentRadius;
    struct Case {
        glm::vec2 point;
        bool walkable;
        const char* what;
    };
    // The rock covers x 4 to 6, so the two points on its right are measured from x = 6: half the
    // clearance is too close. The other adds 0.2 because the mesh is cut in whole voxels and its
    // edge can lie a little beyond the exact clearance.
    const Case cases[] = {
        {{1.5f, 1.5f}, true, "open floor"},
        {{5.0f, 3.0f}, false, "the middle of the rock"},
        {{3.5f, 5.0f}, false, "the pond"},
        {{8.5f, 1.5f}, false, "the wall stub"},
        {{6.0f + clearance * 0.5f, 3.0f}, false, "closer to the rock than the clearance"},
        {{6.0f + clearance + 0.2f, 3.0f}, true, "just past the clearance"},
        {{0.2f, 4.0f}, false, "closer to the floor's edge than the clearance"},
        {{-3.0f, 4.0f}, false, "outside the floor"},
        {{NAN, 1.0f}, false, "not a point"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(navigation.IsWalkable(c.point), c.walkable) << c.what;
    }
    // The obstacles leave the yard in one piece, so a walker can get from any part of the mesh to
    // any other.
    EXPECT_EQ(navigation.LastBuild().islands, 1);
    EXPECT_GT(navigation.LastBuild().polygons, 0);
}

TEST_F(NavigationTest, LayersMayStandAnywhereAndHoldNegativeCells) {
    // The room stands away from the origin and its floor runs into negative cells.
    MakeRoom({-20.5f, 7.0f});
    // The cells run from -6 to 5 and from -3 to 2, so the floor reaches 6 units left and right of
    // the room's origin and 3 up and down.
    for (int x = -6; x < 6; ++x) {
        for (int y = -3; y < 3; ++y) {
            room.floor->Set({x, y}, 1);
        }
    }
    // The two rocks cover x -1 to 1 and y -1 to 0 from the origin, which puts the point tested
    // below in their middle.
    room.rocks->Set({-1, -1}, 1);
    room.rocks->Set({0, -1}, 1);
    ASSERT_TRUE(navigation.Build(room.Layers())) << navigation.LastError();
    EXPECT_FALSE(navigation.IsWalkable(room.origin + glm::vec2(0.0f, -0.5f))) << "the rock, moved with its room";
    EXPECT_TRUE(navigation.IsWalkable(room.origin + glm::vec2(-4.0f, 1.5f)));
    EXPECT_FALSE(navigation.IsWalkable({-4.0f, 1.5f})) << "where the room would be without its placement";
    const std::optional<glm::vec2> nearest = navigation.NearestPoint(room.origin + glm::vec2(10.0f, 0.0f));
    ASSERT_TRUE(nearest);
    // The point asked for is 10 to the right of the origin and the floor ends at 6, so the answer
    // is that edge less the clearance, at the same height. The wider tolerance in x takes up the
    // rounding to voxels.
    EXPECT_NEAR(nearest->x, room.origin.x + 6.0f - navigation.Settings().agentRadius, 0.15f);
    EXPECT_NEAR(nearest->y, room.origin.y, 0.01f);
}

TEST_F(NavigationTest, StraightPathsGoRoundWallsAndEndShortOfClosedRooms) {
    ASSERT_TRUE(Build({
        "..............",  // y = 9
        "..######......",  //
        ".......#..####",  // y = 7
        ".......#..#..#",  //        a pocket, (11..12, 5..6), walled all round
        ".......#..#..#",  // y = 5
        ".......#..####",  //
        "..######......",  // y = 3
        "..............",  //
        "..............",  // y = 1
        "..............",  //
    })) << navigation.LastError();
    // Round the wall: every corner and every point between corners is walkable.
    const NavPath around = navigation.StraightPath({4.0f, 5.5f}, {4.0f, 9.5f});
    // The wall at y = 8 lies between the two points and the space is closed on the right by the
    // wall at x = 7, so the way leads out on the left. A start, an end and at least one corner
    // make three points.
    ASSERT_GE(around.points.size(), 3u) << "a straight line would cross the wall";
    EXPECT_TRUE(around.reachesDestination);
    EXPECT_LT(Distance(around.points.front(), {4.0f, 5.5f}), 1e-3f);
    EXPECT_LT(Distance(around.points.back(), {4.0f, 9.5f}), 1e-3f);
    for (std::size_t i = 1; i < around.points.size(); ++i) {
        // Sampling in twentieths of a segment catches a path whose corners are fine but whose line
        // between them clips a wall.
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            const glm::vec2 p = around.points[i - 1] + t * (around.points[i] - around.points[i - 1]);
            EXPECT_FALSE(room.Forbidden(p)) << p.x << ", " << p.y;
        }
    }

    // Into the pocket: the path stops at the nearest point outside it.
    const NavPath pocket = navigation.StraightPath({1.0f, 1.0f}, {12.0f, 6.0f});
    ASSERT_FALSE(pocket.points.empty());
    EXPECT_FALSE(pocket.reachesDestination);
    const glm::vec2 end = pocket.points.back();
    EXPECT_FALSE(room.Forbidden(end));
    // The nearest reachable floor is across the pocket's wall: two cells plus the clearance away.
    EXPECT_NEAR(Distance(end, {12.0f, 6.0f}), 2.0f + navigation.Settings().agentRadius, 0.1f);
    // The pocket is 2 by 2, so some floor remains after the clearance is taken off. It is walkable
    // yet cut off, which makes it the second island, and being on the mesh is therefore no promise
    // that a point can be reached.
    EXPECT_TRUE(navigation.IsWalkable({12.0f, 6.0f})) << "the pocket itself is on the mesh";
    EXPECT_EQ(navigation.LastBuild().islands, 2);
}

TEST_F(NavigationTest, RoomsThatCannotBeBuiltSayWhyAndLeaveNoMesh) {
    struct Case {
        std::vector<std::string> rows;
        float radius;
        const char* expected;
    };
    // In the last case the free row is 1 unit high, while a radius of 0.6 on both sides needs 1.2,
    // so there is floor but no room for a walker's centre.
    const Case cases[] = {
        {{}, 0.4f, "the floor layer 'Floor' has no cells"},
        {{"##", "~o"}, 0.4f, "every cell of the floor layer 'Floor' is covered"},
        {{"#####", ".....", "#####"}, 0.6f, "nothing on the floor layer 'Floor' is wide enough"},
    };
    for (const Case& c : cases) {
        // The radius is given when Navigation is installed, so each case gets its own world.
        World local;
        NavSettings settings;
        settings.agentRadius = c.radius;
        Navigation& nav = local.Install<Navigation>(local, settings);
        Room layers;
        layers.floor = &local.CreateObject("Floor").Add<Tilemap>();
        layers.walls = &local.CreateObject("Walls").Add<Tilemap>();
        layers.water = &local.CreateObject("Water").Add<Tilemap>();
        layers.rocks = &local.CreateObject("Rocks").Add<Tilemap>();
        layers.Draw({"....", "...."});
        // A good build comes first; without it there would be no old mesh for the failing build to
        // drop.
        ASSERT_TRUE(nav.Build(layers.Layers()));
        layers.Draw(c.rows);
        log::Capture capture;
        EXPECT_FALSE(nav.Build(layers.Layers()));
        EXPECT_NE(nav.LastError().find(c.expected), std::string::npos) << nav.LastError();
        EXPECT_TRUE(capture.Contains(c.expected, LogLevel::Error));
        EXPECT_FALSE(nav.HasMesh()) << "the previous room's mesh must not stand in for this one";
        // With a radius of 0.4 this point was on the first mesh, so a yes here would mean that the
        // old one still answers.
        EXPECT_FALSE(nav.IsWalkable({1.5f, 0.5f}));
    }
}

TEST_F(NavigationTest, OddLayersAndSettingsAreRefused) {
    log::Capture capture;
    room.Draw({"...."});
    room.walls->GetObject().SetLocalScale({0.0f, 1.0f, 1.0f});
    EXPECT_FALSE(navigation.Build(room.Layers()));
    EXPECT_NE(navigation.LastError().find("the layer 'Walls' is scaled to nothing"), std::string::npos);
    EXPECT_FALSE(navigation.Build({nullptr, {}}));
    EXPECT_NE(navigation.LastError().find("no floor layer"), std::string::npos);
    // The scale is put back so that the next refusal is due to the floor's size alone.
    room.walls->GetObject().SetLocalScale({1.0f, 1.0f, 1.0f});
    room.floor->Set({0, 0}, 1);
    // One far cell is enough: the floor holds a handful of cells, but the span from 0 to 2000 is
    // what counts.
    room.floor->Set({2000, 0}, 1);
    EXPECT_FALSE(navigation.Build(room.Layers()));
    EXPECT_NE(navigation.LastError().find("too large"), std::string::npos) << navigation.LastError();

    World local;
    NavSettings settings;
    settings.voxelsPerUnit = 0;
    Navigation& nav = local.Install<Navigation>(local, settings);
    // The same oversized floor is used again, so the message shows that the bad setting is what
    // gets reported, not the size.
    EXPECT_FALSE(nav.Build(room.Layers()));
    EXPECT_NE(nav.LastError().find("voxels a unit"), std::string::npos);
}

TEST_F(NavigationTest, WithoutAMeshNothingIsWalkableAndThereIsNoPath) {
    EXPECT_FALSE(navigation.HasMesh());
    EXPECT_FALSE(navigation.IsWalkable({1.0f, 1.0f}));
    EXPECT_FALSE(navigation.NearestPoint({1.0f, 1.0f}));
    EXPECT_TRUE(navigation.StraightPath({1.0f, 1.0f}, {2.0f, 2.0f}).points.empty());
    ASSERT_TRUE(Build(kYard));
    // Clear is tried on a mesh that was really built, and (1.5, 1.5) is open floor in that yard,
    // so the later no can only come from the clearing.
    navigation.Clear();
    EXPECT_FALSE(navigation.HasMesh());
    EXPECT_FALSE(navigation.IsWalkable({1.5f, 1.5f}));
}

}  // namespace
