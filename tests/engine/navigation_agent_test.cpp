// Walkers on the room's mesh, driven frame by frame as the game drives them.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>

#include "engine/assets/resources.h"
#include "engine/content/template.h"
#include "engine/log.h"
#include "engine/navigation/register.h"
#include "navigation_room.h"
#include "scratch_folder.h"

using namespace navtest;

namespace {

// Walks back and forth along a line, as a player dodging about would.
class Pacer : public Component {
public:
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float speed = 2.0f;

private:
    void OnFrame() override {
        const glm::vec2 at = Flat(GetObject().Position());
        // The first leg heads for `to`, wherever the object was placed; `from` becomes the aim
        // after the first turn.
        const glm::vec2 aim = forward_ ? to : from;
        const float step = speed * GetWorld().GetTime().Delta();
        // Landing exactly on the aim avoids overshooting it and jittering about the end. It also
        // guards the division below: when the object already stands on the aim the distance is 0,
        // which is never more than the step, so the method returns first.
        if (Distance(at, aim) <= step) {
            forward_ = !forward_;
            GetObject().SetPosition({aim.x, aim.y, 0.0f});
            return;
        }
        const glm::vec2 next = at + (aim - at) / Distance(at, aim) * step;
        GetObject().SetPosition({next.x, next.y, 0.0f});
    }
    bool forward_ = true;
};

TEST_F(NavigationTest, AWolfChasesAMovingTargetRoundTheWallWithoutEverEnteringAnObstacle) {
    ASSERT_TRUE(Build(Arena())) << navigation.LastError();
    Object& player = world.CreateObject("Player");
    player.SetPosition({10.0f, 26.0f, 0.0f});
    Pacer& pacer = player.Add<Pacer>();
    pacer.from = {3.0f, 27.0f};
    pacer.to = {17.0f, 27.0f};

    NavAgent& wolf = Spawn({10.0f, 3.0f}, "Wolf");
    Chaser& chaser = wolf.GetObject().Add<Chaser>();
    chaser.target = &player;

    float closest = INFINITY;
    float leastClearance = INFINITY;
    // Twenty seconds of frames. The obstacle check runs after each tick, since a walker that cut a
    // corner for a single frame would look fine at the end.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        world.Tick(kFrame);
        const glm::vec2 at = Where(wolf);
        ASSERT_FALSE(room.Forbidden(at)) << "frame " << frame << " at " << at.x << ", " << at.y;
        leastClearance = std::min(leastClearance, room.Clearance(at));
        // The first ten seconds are left out of the closest approach, so the bound below judges
        // the chase once the wolf has had time to come round the wall.
        if (frame > 10 * 60) {
            closest = std::min(closest, Distance(at, Flat(player.Position())));
        }
    }
    // Twenty seconds at ten a second make 200 requests, and the bound leaves a little room for
    // where the first and last ones fall.
    EXPECT_GT(chaser.repaths, 190) << "ten destinations a second";
    EXPECT_LT(closest, 0.5f) << "the wolf, faster than its prey, catches up with it";
    EXPECT_GT(leastClearance, 0.5f * navigation.Settings().agentRadius) << "it keeps its body off the walls";
    // The walk must change x and y alone. An agent that copied a mesh height or a zero into z
    // would fail here after 1200 frames.
    EXPECT_NEAR(wolf.GetObject().Position().z, 0.5f, 1e-6f) << "z is the object's own";
}

TEST_F(NavigationTest, DestinationsOffTheMeshEndAtTheNearestReachablePoint) {
    ASSERT_TRUE(Build({
        "............",  // y = 7
        "............",  //
        "......####..",  // y = 5: a walled pocket at (7..8, 3..4)
        "......#..#..",  //
        "..oo..#..#..",  // y = 3
        "..oo..####..",  //
        "............",  // y = 1
        "............",  // y = 0
    })) << navigation.LastError();
    const float clearance = 3.0f / 7.0f;  // The radius rounded up to whole voxels.
    struct Case {
        glm::vec2 destination;
        float expectedDistance;  // From the destination to where the walker ends.
        const char* what;
    };
    // The distances follow from the drawing. The floor ends at x = 12, 8 short of x = 20. The rock
    // covers 2 to 4 both ways, so its centre (3, 3) is 1 from its sides. The pocket's walls span 6
    // to 10 across and 2 to 6 up, so its centre (8, 4) is 2 from the floor outside. The clearance
    // comes on top, since a walker's centre cannot touch an edge.
    const Case cases[] = {
        {{20.0f, 1.0f}, 8.0f + clearance, "beyond the floor's edge"},
        {{3.0f, 3.0f}, 1.0f + clearance, "inside the rock"},
        {{8.0f, 4.0f}, 2.0f + clearance, "inside the closed pocket"},
    };
    for (const Case& c : cases) {
        NavAgent& agent = Spawn({1.0f, 6.5f});
        ASSERT_TRUE(agent.SetDestination(c.destination));
        EXPECT_TRUE(agent.HasPath()) << c.what;
        EXPECT_TRUE(RunUntilArrived({&agent}, 15.0)) << c.what;
        EXPECT_NEAR(Distance(Where(agent), c.destination), c.expectedDistance, 0.1f) << c.what;
        EXPECT_FALSE(room.Forbidden(Where(agent))) << c.what;
        // The comparison is exact on purpose: code that picks an animation or a facing from this
        // vector needs a true zero, not a small remainder.
        EXPECT_EQ(agent.DesiredVelocity(), glm::vec2(0.0f)) << c.what << ": arrived, it wants to go nowhere";
        // The next case spawns at the same spot, so this walker leaves the world rather than stay
        // in the crowd as a body to steer around.
        agent.GetObject().Destroy();
    }
}

TEST_F(NavigationTest, DesiredVelocityIsExactlyZeroWithoutAPath) {
    // Spawned before there is a mesh, and kept through the whole test, so the same agent passes
    // through each state in which it must want nothing.
    NavAgent& agent = Spawn({1.0f, 1.0f});
    const auto desired = [&agent] { return agent.DesiredVelocity(); };
    EXPECT_EQ(desired(), glm::vec2(0.0f)) << "no mesh";
    // The destination is accepted without a mesh and stays pending; the walk checked after the
    // build below comes from this call, as no other is made in between.
    EXPECT_TRUE(agent.SetDestination(glm::vec2(8.0f, 1.0f)));
    Tick(3);
    EXPECT_TRUE(agent.PathPending());
    EXPECT_EQ(desired(), glm::vec2(0.0f)) << "a destination but no mesh";

    ASSERT_TRUE(Build({"..........", "..........", ".........."}));
    NavAgent& standing = Spawn({5.0f, 2.0f});
    Tick(10);
    EXPECT_EQ(standing.DesiredVelocity(), glm::vec2(0.0f)) << "on the mesh with no destination";
    EXPECT_GT(desired().x, 0.0f) << "walking";
    agent.ResetPath();
    // Asked before any tick, so ResetPath has to clear the wish itself and cannot leave it to the
    // next frame's update.
    EXPECT_EQ(desired(), glm::vec2(0.0f)) << "at once after the path is dropped";
    EXPECT_EQ(agent.Velocity(), glm::vec2(0.0f));
    Tick(5);
    EXPECT_EQ(desired(), glm::vec2(0.0f)) << "and on the frames after";
    // A new walk is started so that the zero after disabling is caused by the disabling and not
    // left over from the reset above.
    agent.SetDestination(glm::vec2(5.0f, 1.0f));
    Tick(5);
    EXPECT_NE(desired(), glm::vec2(0.0f));
    agent.SetEnabled(false);
    EXPECT_EQ(desired(), glm::vec2(0.0f)) << "disabled";
    EXPECT_FALSE(agent.SetDestination(glm::vec2(5.0f, 1.0f))) << "a disabled walker takes no destination";
    agent.SetEnabled(true);
    Tick(1);
    // The destination given while disabled was refused and the older one was dropped, so nothing
    // is left to take up on the first tick after enabling.
    EXPECT_FALSE(agent.HasPath()) << "enabled again, it has forgotten where it was going";
    EXPECT_EQ(desired(), glm::vec2(0.0f));
}

TEST_F(NavigationTest, AgentsEnabledBeforeTheMeshExistsStartOnceItIsBuilt) {
    // Drawing only fills the room's tile layers. The mesh comes from the later Build call, which
    // is what lets the agents exist ahead of it.
    room.Draw({"..........", "..........", "....##....", ".........."});
    NavAgent& first = Spawn({1.0f, 1.0f});
    NavAgent& second = Spawn({4.5f, 1.5f});  // On what will be a wall.
    first.SetDestination(glm::vec2(9.0f, 3.0f));
    second.SetDestination(glm::vec2(1.0f, 3.0f));
    Tick(30);
    EXPECT_EQ(Where(first), glm::vec2(1.0f, 1.0f)) << "no mesh: the position is left alone";
    EXPECT_TRUE(first.PathPending());
    EXPECT_FALSE(first.HasPath());
    EXPECT_FALSE(first.IsOnMesh());

    ASSERT_TRUE(navigation.Build(room.Layers()));
    // No tick runs between the build and these checks, so Build itself must place the waiting
    // agents and find their paths.
    EXPECT_TRUE(first.HasPath()) << "the waiting destination is taken up with the mesh";
    EXPECT_FALSE(room.Forbidden(Where(second))) << "put onto the mesh, off the wall";
    // The wall covers x 4 to 6 and y 1 to 2, so (4.5, 1.5) is 0.5 from its nearest sides. With a
    // clearance of about 0.43 the shortest move out is about 0.93, just inside the bound.
    EXPECT_LT(Distance(Where(second), {4.5f, 1.5f}), 1.0f);
    EXPECT_TRUE(RunUntilArrived({&first, &second}, 10.0));
    EXPECT_LT(Distance(Where(first), {9.0f, 3.0f}), 0.6f);
    EXPECT_LT(Distance(Where(second), {1.0f, 3.0f}), 0.6f);
}

TEST_F(NavigationTest, RebuildingTheMeshUnderWalkingAgentsKeepsThemValid) {
    std::vector<std::string> rows(12, std::string(16, '.'));
    ASSERT_TRUE(Build(rows));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 6; ++i) {
        NavAgent& agent = Spawn({1.0f + 1.0f * i, 1.0f});
        // The order is reversed on the far side, so the walkers' ways cross: the one starting at x
        // = 1 goes to 14, the one starting at x = 6 goes to 6.5.
        agent.SetDestination(glm::vec2(14.0f - 1.5f * i, 10.5f));
        agents.push_back(&agent);
    }
    Tick(45);
    // A wall goes up across their way, with one gap at the right, and right where some of them stand.
    for (int x = 0; x < 13; ++x) {
        // The first string is the top of the room, so cell y sits in row 11 - y: y = 5 is row 6
        // and y = 6 is row 5. Columns 13 to 15 stay open as the gap.
        rows[static_cast<std::size_t>(11 - 5)][static_cast<std::size_t>(x)] = '#';
        rows[static_cast<std::size_t>(11 - 6)][static_cast<std::size_t>(x)] = '#';
    }
    room.Draw(rows);
    // Positions are recorded before the build, because the build may move those who now stand
    // inside the wall or too close to it.
    std::vector<glm::vec2> before;
    for (NavAgent* agent : agents) {
        before.push_back(Where(*agent));
    }
    ASSERT_TRUE(navigation.Build(room.Layers()));
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_TRUE(agents[i]->HasPath()) << "agent " << i << " finds its way again on the new mesh";
        EXPECT_FALSE(room.Forbidden(Where(*agents[i]))) << "agent " << i;
        // Only a walker whose spot is still allowed must stay put. One caught by the new wall has
        // to be moved, and the check above covers it.
        if (!room.Forbidden(before[i])) {
            EXPECT_LT(Distance(before[i], Where(*agents[i])), 1e-4f) << "agent " << i << " stays where it was";
        }
    }
    for (int frame = 0; frame < 15 * 60; ++frame) {
        world.Tick(kFrame);
        for (std::size_t i = 0; i < agents.size(); ++i) {
            ASSERT_FALSE(room.Forbidden(Where(*agents[i]))) << "agent " << i << ", frame " << frame;
        }
    }
    for (std::size_t i = 0; i < agents.size(); ++i) {
        // The wall fills y 5 to 7 and the walkers began near y = 1, so being above 7 without ever
        // entering an obstacle means having used the gap.
        EXPECT_GT(Where(*agents[i]).y, 7.0f) << "agent " << i << " went round through the gap";
    }
    // A rebuild puts the agents onto a new mesh, and none may be lost or counted twice on the way.
    EXPECT_EQ(navigation.AgentCount(), 6);
}

TEST_F(NavigationTest, PositionsWrittenByGameCodeAreFollowedNotUndone) {
    ASSERT_TRUE(Build(std::vector<std::string>(10, std::string(20, '.'))));
    NavAgent& walker = Spawn({1.0f, 1.0f});
    walker.SetDestination(glm::vec2(18.0f, 1.0f));
    Tick(30);
    // A jump while walking: it carries on from where it was put, not from where it was.
    walker.GetObject().SetPosition({5.0f, 8.0f, 0.5f});
    Tick(1);
    // One tick has passed since the jump, so the walker may be at most one frame's travel from
    // where it was put. Anything larger would mean that its old position had won.
    EXPECT_LT(Distance(Where(walker), {5.0f, 8.0f}), walker.Speed() / 60.0f + 1e-3f);
    EXPECT_TRUE(walker.HasPath());
    EXPECT_TRUE(RunUntilArrived({&walker}, 10.0));
    EXPECT_LT(Distance(Where(walker), {18.0f, 1.0f}), 0.1f);

    // Without a path the position is physics': a write stays exactly as written, even off the mesh.
    NavAgent& idle = Spawn({3.0f, 3.0f});
    // The first point is on the floor and the second lies two units left of its edge. Twenty ticks
    // give the agent time to pull the object back if it were going to, and the comparison is
    // exact.
    for (const glm::vec2 p : {glm::vec2(6.0f, 6.0f), glm::vec2(-2.0f, 6.0f)}) {
        idle.GetObject().SetPosition({p.x, p.y, 0.0f});
        Tick(20);
        EXPECT_EQ(Where(idle), p);
    }
    // Told to walk from off the mesh, it steps onto the mesh and goes.
    idle.SetDestination(glm::vec2(4.0f, 6.0f));
    EXPECT_TRUE(RunUntilArrived({&idle}, 10.0));
    EXPECT_LT(Distance(Where(idle), {4.0f, 6.0f}), 0.1f);
}

TEST_F(NavigationTest, PhysicsWritingBackOrNudgingAWalkerDoesNotSlowIt) {
    // A body writes its object's position after each step, the same or nudged by a contact; the walker
    // must not take that for a jump and start again from rest.
    ASSERT_TRUE(Build(std::vector<std::string>(4, std::string(30, '.'))));
    // A nudge of 0 writes the same position back; 0.01 stands for contact jitter.
    for (const float nudge : {0.0f, 0.01f}) {
        NavAgent& walker = Spawn({1.0f, 2.0f});
        walker.SetSpeed(4.0f);
        walker.SetDestination(glm::vec2(28.0f, 2.0f));
        for (int frame = 0; frame < 90; ++frame) {
            Object& object = walker.GetObject();
            // The sign flips from frame to frame, so the nudges cancel out and do not carry the
            // walker sideways. The write comes before the tick, so the agent meets a position
            // changed since its own last step.
            object.SetPosition(object.Position() + glm::vec3(0.0f, frame % 2 == 0 ? nudge : -nudge, 0.0f));
            world.Tick(kFrame);
        }
        EXPECT_NEAR(walker.Velocity().x, 4.0f, 0.05f) << "nudged by " << nudge;
        // 90 frames are 1.5 seconds, which at a steady 4 would cover 6 units. Asking for 4 leaves
        // room for getting up to speed, but not for starting from rest again and again.
        EXPECT_GT(Where(walker).x, 1.0f + 4.0f * 1.0f) << "nudged by " << nudge;
        walker.GetObject().Destroy();
    }
}

TEST_F(NavigationTest, SpeedCanBeSetAtAnyTime) {
    ASSERT_TRUE(Build(std::vector<std::string>(4, std::string(40, '.'))));
    NavAgent& walker = Spawn({1.0f, 2.0f});
    // A high acceleration keeps the settling time short: going from 2 to 6 at 100 takes 0.04
    // seconds, under three frames, so the few ticks before each measurement are enough.
    walker.SetAcceleration(100.0f);
    walker.SetSpeed(2.0f);
    walker.SetDestination(glm::vec2(39.0f, 2.0f));
    // Measuring moves the world on by half a second, so the calls add up. The whole test covers
    // about 7 of the 38 units to the destination, and slowing down near the goal never enters the
    // figures.
    const auto paceOverHalfASecond = [&] {
        const float start = Where(walker).x;
        Tick(30);
        return (Where(walker).x - start) / 0.5f;
    };
    Tick(10);
    EXPECT_NEAR(paceOverHalfASecond(), 2.0f, 0.05f);
    walker.SetSpeed(6.0f);
    Tick(5);
    EXPECT_NEAR(paceOverHalfASecond(), 6.0f, 0.05f);
    walker.SetSpeed(0.0f);
    Tick(5);
    EXPECT_NEAR(paceOverHalfASecond(), 0.0f, 0.01f) << "speed 0 binds it to the spot";
    // Standing still at speed 0 is neither arriving nor giving up: the path is kept for when the
    // speed rises again.
    EXPECT_TRUE(walker.HasPath());

    // Set while disabled, the speed holds once enabled again.
    walker.SetEnabled(false);
    walker.SetSpeed(3.0f);
    walker.SetEnabled(true);
    // Disabling dropped the path, so the destination has to be given again; the speed does not.
    walker.SetDestination(glm::vec2(39.0f, 2.0f));
    Tick(10);
    EXPECT_NEAR(paceOverHalfASecond(), 3.0f, 0.05f);

    log::Capture capture;
    walker.SetSpeed(-1.0f);
    // A refused value becomes 0 and does not leave the earlier 3 in force.
    EXPECT_EQ(walker.Speed(), 0.0f);
    EXPECT_TRUE(capture.Contains("NavAgent on 'Walker': speed must be a number of 0 or more", LogLevel::Error));
}

TEST_F(NavigationTest, ThirtyAgentsKeepApartFromOneAnother) {
    ASSERT_TRUE(Build(Arena())) << navigation.LastError();
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 30; ++i) {
        // Spawned in a tight block, closer than their bodies allow.
        NavAgent& agent = Spawn({7.0f + 0.5f * (i % 6), 2.0f + 0.5f * (i / 6)});
        agent.SetDestination(glm::vec2(10.0f, 27.0f));
        agents.push_back(&agent);
    }
    // The distance between two centres at which the bodies just touch. The bounds below are
    // fractions of it, so they follow the agents' radius.
    const float contact = 2.0f * agents[0]->Radius();
    const auto closestPair = [&] {
        float closest = INFINITY;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            // Starting at i + 1 looks at each pair once, 435 for 30 agents, and never measures an
            // agent against itself, which would give 0.
            for (std::size_t j = i + 1; j < agents.size(); ++j) {
                closest = std::min(closest, Distance(Where(*agents[i]), Where(*agents[j])));
            }
        }
        return closest;
    };
    float closestOnTheWay = INFINITY;
    for (int frame = 0; frame < 15 * 60; ++frame) {
        world.Tick(kFrame);
        for (std::size_t i = 0; i < agents.size(); ++i) {
            ASSERT_FALSE(room.Forbidden(Where(*agents[i]))) << "agent " << i << ", frame " << frame;
        }
        if (frame >= 2 * 60) {  // The first two seconds sort out the crush they were spawned in.
            closestOnTheWay = std::min(closestOnTheWay, closestPair());
        }
    }
    EXPECT_GT(closestOnTheWay, 0.65f * contact) << "squeezing round rocks and through the gap, bodies give a little";
    int arrived = 0;
    for (NavAgent* agent : agents) {
        arrived += agent->HasArrived() ? 1 : 0;
    }
    EXPECT_EQ(arrived, 30) << "those who cannot reach the point stop against those who did";
    // This is stricter than the bound on the way, because it looks at the resting pack, where
    // nothing has to squeeze through any longer.
    EXPECT_GT(closestPair(), 0.95f * contact) << "and the pack at the meeting point does not crush inwards";
    int gathered = 0;
    for (NavAgent* agent : agents) {
        // HasArrived alone would also accept a walker that settled too early. The block started
        // between y = 2 and 4, so standing above 17 shows that it made the journey.
        gathered += Where(*agent).y > 17.0f ? 1 : 0;
    }
    EXPECT_EQ(gathered, 30) << "all made it round the wall to the meeting point";
}

TEST_F(NavigationTest, TheCrowdGrowsForMoreAgentsThanItWasMadeFor) {
    // The capacity is handed over when Navigation is installed, so this test needs a world of its
    // own beside the fixture's.
    World local;
    NavSettings settings;
    settings.agentCapacity = 2;
    Navigation& nav = local.Install<Navigation>(local, settings);
    Tilemap& floor = local.CreateObject("Floor").Add<Tilemap>();
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 3; ++y) {
            floor.Set({x, y}, 1);
        }
    }
    ASSERT_TRUE(nav.Build({&floor, {}}));
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 7; ++i) {
        Object& object = local.CreateObject("Walker");
        // The position is set before the agent is added, so the agent joins the crowd where it
        // should stand and not at the object's default place.
        object.SetPosition({1.0f + i, 1.5f, 0.0f});
        agents.push_back(&object.Add<NavAgent>());
        agents.back()->SetDestination(glm::vec2(1.0f + i, 1.5f) + glm::vec2(3.0f, 0.0f));
    }
    // No tick has run, so the third and later agents must already be in the crowd, on the mesh and
    // with a path: growing cannot wait for a frame, nor lose the agents already there.
    for (NavAgent* agent : agents) {
        EXPECT_TRUE(agent->IsOnMesh());
        EXPECT_TRUE(agent->HasPath());
    }
    EXPECT_EQ(nav.AgentCount(), 7);
}

TEST_F(NavigationTest, AgentsComeFromTemplatesWhichHaveTheirValuesChecked) {
    const scratch::Folder scratch("furybound-navigation");
    const std::filesystem::path& folder = scratch.Path();
    std::filesystem::create_directories(folder / "Prefabs");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the templates read it.
    std::ofstream(folder / "Prefabs" / "Bat.json") << R"({ "components": [
        { "type": "NavAgent", "speed": 5.5, "radius": 0.25, "acceleration": 20, "stoppingDistance": -1 } ] })";
    ComponentRegistry registry;
    // The registry has to know the component's type name before the template is copied, as the
    // JSON refers to it by that name.
    RegisterNavigationComponents(registry);
    Resources resources(folder);
    Templates templates(resources, registry);
    // The capture must be in place before the copy, since the bad value is reported while the
    // components are made.
    log::Capture capture;
    Object* bat = templates.Copy(world, "Prefabs/Bat");
    ASSERT_NE(bat, nullptr);
    const NavAgent* agent = bat->Get<NavAgent>();
    ASSERT_NE(agent, nullptr);
    // 5.5, 0.25 and 20 have exact float forms, so plain equality is sound here.
    EXPECT_EQ(agent->Speed(), 5.5f);
    EXPECT_EQ(agent->Radius(), 0.25f);
    EXPECT_EQ(agent->Acceleration(), 20.0f);
    // The bad -1 becomes 0 and the rest of the template still loads: one wrong value does not cost
    // the object.
    EXPECT_EQ(agent->StoppingDistance(), 0.0f);
    EXPECT_TRUE(
        capture.Contains("NavAgent on 'Bat(Clone)': stoppingDistance must be a number of 0 or more", LogLevel::Error));
}

TEST_F(NavigationTest, AnAgentWithNoNavigationSaysSoAndStaysPut) {
    World bare;
    log::Capture capture;
    // Made inactive so that the object is placed and has its agent before anything is enabled; the
    // complaint is looked for once SetActive has switched it on.
    Object& object = bare.CreateInactive("Lost");
    object.SetPosition({2.0f, 2.0f, 0.0f});
    NavAgent& agent = object.Add<NavAgent>();
    object.SetActive(true);
    EXPECT_TRUE(capture.Contains("NavAgent on 'Lost': the world has no navigation installed", LogLevel::Error));
    // The request is accepted as it is when only the mesh is lacking, but no path ever comes of it
    // and the object is not moved.
    EXPECT_TRUE(agent.SetDestination(glm::vec2(5.0f, 5.0f)));
    bare.Tick(kFrame);
    EXPECT_EQ(Flat(object.Position()), glm::vec2(2.0f, 2.0f));
    EXPECT_FALSE(agent.HasPath());
}

TEST_F(NavigationTest, AWayLongerThanAWalkerCanHoldIsWalkedAsFarAsItReaches) {
    // A winding room whose way from the bottom-left corner to the top-left one crosses about 300
    // polygons, more than a walker holds at once.
    const int size = 40;
    std::vector<std::string> rows(size, std::string(size, '.'));
    // Walls fill rows 2, 5, 8 and so on to 38, with a one-cell opening in turn near the left end
    // (row 2, column 1) and near the right (row 5, column 38). The way must therefore run the
    // length of nearly every corridor.
    for (int y = 2; y < size - 1; y += 3) {
        rows[y] = std::string(size, '#');
        rows[y][(y / 3) % 2 == 0 ? 1 : size - 2] = '.';
    }
    for (int y = 0; y < size; y += 3) {
        // Rocks stand in the first row of a corridor, from column 3 or 5 by turns, four apart. The
        // second row stays free to walk, while the many corners break the floor into far more
        // polygons.
        for (int x = 3 + (y / 3) % 2 * 2; x < size - 3; x += 4) {
            rows[y][x] = 'o';
        }
    }
    ASSERT_TRUE(Build(rows)) << navigation.LastError();
    NavAgent& agent = Spawn({0.5f, 0.5f});
    const glm::vec2 from = Where(agent);
    ASSERT_TRUE(agent.SetDestination(glm::vec2(0.5f, size - 0.5f)));
    EXPECT_TRUE(agent.HasPath());
    Tick(120);
    // The goal cannot be reached in two seconds, so the test asks only that the walker moves off
    // along the part of the way it holds.
    EXPECT_GT(Distance(Where(agent), from), 1.0f) << "it set off along the way";
    EXPECT_FALSE(room.Forbidden(Where(agent)));
}

}  // namespace

namespace {

// The hero is an agent that never walks a path: walkers chasing him close in round him and stay outside his
// body, however many come and while he moves.
TEST_F(NavigationTest, WalkersChasingAnAgentWithoutAPathKeepOutOfItsBody) {
    ASSERT_TRUE(
        Build({"............", "............", "............", "............", "............", "............"}));
    NavAgent& hero = Spawn({6.0f, 3.0f}, "Hero");
    std::vector<NavAgent*> walkers;
    for (int i = 0; i < 5; ++i) {
        // They start at x = 1, 3.2, 5.4, 7.6 and 9.8, by turns near the bottom and the top edge,
        // so they close in on him from both sides.
        walkers.push_back(&Spawn({1.0f + 2.2f * static_cast<float>(i), i % 2 == 0 ? 0.7f : 5.3f}));
    }
    float closest = 100.0f;
    for (int frame = 0; frame < 240; ++frame) {
        // He strolls to the right and back, as the stick moves him.
        const float x = 6.0f + 1.5f * std::sin(static_cast<float>(frame) / 40.0f);
        // The position is written directly and no destination is ever set, so he stays an agent
        // without a path. His x swings between 4.5 and 7.5, at most about 0.04 a frame.
        hero.GetObject().SetPosition({x, 3.0f, 0.5f});
        for (NavAgent* walker : walkers) {
            // New destinations go out ten times a second, so between them the walkers head for
            // where he was a few frames ago.
            if (frame % 6 == 0) {
                walker->SetDestination(Where(hero));
            }
            // The first two seconds are for the approach. The distance is taken after his move but
            // before the tick, so the walkers have not yet answered his latest step; that is part
            // of the slack between 0.8 and the bound of 0.6.
            if (frame > 120) {
                closest = std::min(closest, glm::length(Where(*walker) - Where(hero)));
            }
        }
        Tick(1);
    }
    EXPECT_FALSE(hero.HasPath());
    EXPECT_GT(closest, 0.6f) << "two bodies of 0.4 keep about 0.8 apart";
    EXPECT_LT(closest, 1.2f) << "yet they do come close";
}

}  // namespace
