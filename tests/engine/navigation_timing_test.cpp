// Figures for the cost of navigation: building a room's mesh, thirty walkers re-pathing ten times a
// second, and walkers switched off and on every frame. They are printed, not judged: machines differ.

#include <chrono>
#include <cstdio>

#include "navigation_room.h"

using namespace navtest;

namespace {

using Clock = std::chrono::steady_clock;

// The double-based duration keeps the fractions, so spans well under a millisecond do not round
// down to zero.
double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The arena with forty more rocks strewn over it, the same each run.
std::vector<std::string> StrewnArena() {
    std::vector<std::string> rows = Arena();
    // Unsigned arithmetic wraps round on overflow by definition, so the fixed seed gives the same
    // sequence of rocks in each run.
    unsigned seed = 12345;
    for (int i = 0; i < 40; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after a few steps, so they are shifted out
        // before the remainder is taken.
        const unsigned x = (seed >> 8) % 20;
        seed = seed * 1103515245u + 12345u;
        const unsigned y = (seed >> 8) % 30;
        // Only floor turns into rock. A draw that lands on wall, water or an earlier rock is
        // dropped, so forty is the most that can be added, not a fixed count.
        if (rows[y][x] == '.') {
            rows[y][x] = 'o';
        }
    }
    return rows;
}

TEST_F(NavigationTest, FiguresForBuildingARoom) {
    // The room is drawn once, outside the loop, so the builds below all work from the same layers
    // and their times can be compared.
    room.Draw(StrewnArena());
    double total = 0.0;
    // Starting at infinity lets the first build set the value.
    double fastest = INFINITY;
    const int builds = 20;
    for (int i = 0; i < builds; ++i) {
        ASSERT_TRUE(navigation.Build(room.Layers())) << navigation.LastError();
        total += navigation.LastBuild().milliseconds;
        fastest = std::min(fastest, navigation.LastBuild().milliseconds);
    }
    const NavBuildStats& stats = navigation.LastBuild();
    std::printf(
        "[ figures  ] building a 20 x 30 room (%d x %d voxels, %d polygons, %d islands): %.2f ms on average, "
        "%.2f ms at best\n",
        stats.voxelsWide, stats.voxelsHigh, stats.polygons, stats.islands, total / builds, fastest);
    RecordProperty("build_ms", std::to_string(total / builds));
}

class NavigationFigures : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs its
        // walkers on a room that was not built.
        ASSERT_TRUE(Build(StrewnArena())) << navigation.LastError();
        player = &world.CreateObject("Player");
        player->SetPosition({10.0f, 27.0f, 0.0f});
        for (int i = 0; i < 30; ++i) {
            // Three rows of ten, 1.2 apart in x and 1 apart in y: walker 13 gets x = 1 + 0.6 * 3 *
            // 2 = 4.6 and y = 1.5 + 1 = 2.5. All start below the long wall while the player stands
            // above it, so paths have to go round an end of the wall.
            glm::vec2 at{1.0f + 0.6f * static_cast<float>(i % 10) * 2.0f, 1.5f + 1.0f * static_cast<float>(i / 10)};
            // The rocks are strewn without regard to the walkers, so a place in the grid may be
            // taken. Such a walker starts from the nearest point on the mesh instead.
            if (room.Forbidden(at)) {
                at = *navigation.NearestPoint(at);
            }
            agents.push_back(&Spawn(at, "Wolf"));
        }
    }
    Object* player = nullptr;
    std::vector<NavAgent*> agents;
};

TEST_F(NavigationFigures, ThirtyWalkersRepathingTenTimesASecond) {
    std::vector<Chaser*> chasers;
    for (NavAgent* agent : agents) {
        // The target can be set after Add because Repath skips its turn, without counting it,
        // while the target is empty.
        chasers.push_back(&agent->GetObject().Add<Chaser>());
        chasers.back()->target = player;
    }
    // Ten seconds of game time, so a walker that re-paths every 0.1 s makes about 100 searches and
    // all thirty about 3000.
    const int frames = 10 * 60;
    double worst = 0.0;
    const auto started = Clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        // The prey circles, so that the paths keep changing.
        const float t = static_cast<float>(frame) / 60.0f;
        // The ellipse covers x from 3 to 17 and y from 20 to 28. Its lowest part lies over the
        // pond, so some destinations are places where no walker can stand.
        player->SetPosition({10.0f + 7.0f * std::cos(t), 24.0f + 4.0f * std::sin(t), 0.0f});
        const auto before = Clock::now();
        world.Tick(kFrame);
        // The worst figure covers the tick alone, while the total taken after the loop also
        // includes moving the player.
        worst = std::max(worst, Milliseconds(Clock::now() - before));
    }
    const double total = Milliseconds(Clock::now() - started);
    int repaths = 0;
    for (const Chaser* chaser : chasers) {
        repaths += chaser->repaths;
    }
    std::printf(
        "[ figures  ] 30 walkers, %d new destinations in %d frames: %.3f ms a frame on average, %.3f ms at "
        "worst\n",
        repaths, frames, total / frames, worst);
    // The bound is 95 a walker rather than 100, which leaves room for a few turns lost to frame
    // rounding.
    EXPECT_GT(repaths, 30 * 95) << "ten a second each";

    // The destinations alone, each a path search from scratch.
    const auto searchStarted = Clock::now();
    const int rounds = 20;
    for (int round = 0; round < rounds; ++round) {
        for (NavAgent* agent : agents) {
            // x cycles through 2, 9 and 16 while y alternates between 28 and 2, so six rounds give
            // six different places and no round repeats the destination of the one before.
            agent->SetDestination(glm::vec2(2.0f + round % 3 * 7.0f, 28.0f - round % 2 * 26.0f));
        }
    }
    std::printf("[ figures  ] one new destination: %.1f us on average\n",
                Milliseconds(Clock::now() - searchStarted) * 1000.0 / (rounds * 30));
}

TEST_F(NavigationFigures, ThirtyWalkersSwitchedOffAndOnEveryFrame) {
    // As a brain does that stops to strike and sets off again: off, on, and a new destination.
    const int frames = 5 * 60;
    // Two sums, so that the cost of the switch and the cost of the path search can be told apart.
    double switching = 0.0;
    double sending = 0.0;
    const auto started = Clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        const auto before = Clock::now();
        // The whole group is switched before any walker is sent. One clock reading between the two
        // loops then separates the costs, without a reading for each walker.
        for (NavAgent* agent : agents) {
            agent->SetEnabled(false);
            agent->SetEnabled(true);
        }
        const auto switched = Clock::now();
        for (NavAgent* agent : agents) {
            agent->SetDestination(player->Position());
        }
        switching += Milliseconds(switched - before);
        sending += Milliseconds(Clock::now() - switched);
        // The tick falls outside both sums but inside the total, so the frame figure is larger
        // than the two parts together.
        world.Tick(kFrame);
    }
    const double total = Milliseconds(Clock::now() - started);
    std::printf(
        "[ figures  ] 30 walkers switched off and on every frame: %.1f us a switch, %.1f us a new "
        "destination, %.3f ms a frame in all\n",
        switching * 1000.0 / (frames * 30), sending * 1000.0 / (frames * 30), total / frames);
    for (NavAgent* agent : agents) {
        // The destination was set after the last switch, so a path must still be there after the
        // tick, and the repeated switching must not have put a walker on a forbidden cell.
        EXPECT_TRUE(agent->HasPath());
        EXPECT_FALSE(room.Forbidden(Where(*agent)));
    }
}

}  // namespace
