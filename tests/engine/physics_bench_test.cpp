// A busy room, timed: 200 moving triggers (half moved by code, half on kinematic bodies) and 30 walking
// bodies in a walled tile room with pillars, every contact delivered to a listening component.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "physics_fixture.h"

using namespace engine;
using physics_test::Scene;

namespace {

// All contact events go into one number, which keeps the handler's own cost tiny beside the step
// that is being timed.
class Counter : public Component {
public:
    int contacts = 0;

private:
    void OnTriggerEnter(Collider&) override { contacts++; }
    void OnTriggerStay(Collider&) override { contacts++; }
    void OnTriggerExit(Collider&) override { contacts++; }
    void OnCollisionEnter(Collider&) override { contacts++; }
};

// Builds a walled room with single-tile pillars every 6 columns and 7 rows. At 24 by 40 the
// pillars stand in columns 3, 9, 15 and 21 and in rows 3, 10, 17, 24, 31 and 38. The row and
// column numbers index the strings, whose first row is the top one.
std::vector<std::string> Room(int width, int height) {
    std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const bool pillar = x % 6 == 3 && y % 7 == 3;
            if (border || pillar) {
                rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
            }
        }
    }
    return rows;
}

TEST(PhysicsBenchmark, BusyRoomStepTime) {
    Scene s;
    const int width = 24;
    const int height = 40;
    Object& room = s.Make("Room", {0, 0});
    s.Tiles(room, Room(width, height));
    Random& random = s.world.GetRandom();
    // Picks a point at least 2 units from the room's outer edge, so x lies between 2 and 22 and y
    // between 2 and 38. It knows nothing of the pillars and may land on one.
    const auto inside = [&] { return glm::vec2(random.Range(2.0f, width - 2.0f), random.Range(2.0f, height - 2.0f)); };
    std::vector<Body*> walkers;
    for (int i = 0; i < 30; ++i) {
        Object& enemy = s.Make("Enemy", inside());
        walkers.push_back(&s.MakeBody(enemy));
        s.Circle(enemy, 0.4f);
        Object& sight = s.Make("Sight", inside(), &enemy);
        // The random place given to Make does not last: the zero local position centres the sight
        // on its enemy.
        sight.SetLocalPosition({0, 0, 0});
        s.Circle(sight, 3.0f, true);
        enemy.Add<Counter>();
    }
    std::vector<Object*> shots;
    std::vector<glm::vec2> headings;
    for (int i = 0; i < 200; ++i) {
        Object& shot = s.Make("Shot", inside());
        s.Circle(shot, 0.25f, true);
        shot.Add<Counter>();
        // A heading is drawn and stored for every shot, also for those whose body carries the
        // velocity, so that headings[i] belongs to shots[i].
        const glm::vec2 heading{random.Range(-8.0f, 8.0f), random.Range(-8.0f, 8.0f)};
        if (i % 2 == 0) {
            s.MakeBody(shot, BodyType::Kinematic).SetVelocity(heading);
        }
        shots.push_back(&shot);
        headings.push_back(heading);
    }

    std::vector<double> samples;
    std::vector<double> querySamples;
    std::vector<Collider*> found;
    int queryHits = 0;
    const int steps = 1500;
    for (int step = 0; step < steps; ++step) {
        // What the game's hooks would do between steps: steer walkers, fly shots, wrap those that leave.
        if (step % 25 == 0) {
            for (Body* walker : walkers) {
                walker->SetVelocity({random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f)});
            }
        }
        for (std::size_t i = 0; i < shots.size(); ++i) {
            Object& shot = *shots[i];
            glm::vec3 at = shot.Position();
            // Odd shots have no body, so this adds the distance that a body with the same velocity
            // would cover in one step.
            if (i % 2 == 1) {
                at += glm::vec3(headings[i] * Time::kPhysicsStep, 0.0f);
            }
            if (at.x < 1 || at.y < 1 || at.x > width - 1 || at.y > height - 1) {
                const glm::vec2 again = inside();
                at = {again.x, again.y, 0.0f};
            }
            // A kinematic shot is written only if it was just put back inside. Writing a position
            // counts as a teleport, and doing it in every step would add work that the body's own
            // motion does not need. The exact comparison is sound because an unwrapped position is
            // an untouched copy.
            if (i % 2 == 1 || at != shot.Position()) {
                shot.SetPosition(at);
            }
        }
        const auto begin = std::chrono::steady_clock::now();
        // The step is called directly, not through a world tick, so the sample holds physics
        // alone.
        s.physics.PhysicsStep(Time::kPhysicsStep);
        const auto end = std::chrono::steady_clock::now();
        // What game code asks between steps: the player's target search (a capped circle, then a sight
        // ray to each candidate) and one wandering enemy choosing its way with eight probe rays.
        const glm::vec2 hero = walkers[0]->Position();
        // The list is reused from step to step, so its growth falls into the early steps that are
        // not sampled.
        queryHits += s.physics.OverlapCircle(hero, 5.0f, kAllLayers, found, 30);
        for (const Collider* candidate : found) {
            const glm::vec2 to = candidate->Centre() - hero;
            // The ray is as long as the distance to the candidate's centre, so it looks no further
            // than the candidate.
            queryHits += s.physics.Raycast(hero, to, std::sqrt(to.x * to.x + to.y * to.y)) ? 1 : 0;
        }
        const glm::vec2 probes[8] = {{1, 0}, {-1, 0}, {0.7f, 0.7f},  {-0.7f, -0.7f},
                                     {0, 1}, {0, -1}, {-0.7f, 0.7f}, {0.7f, -0.7f}};
        for (const glm::vec2 probe : probes) {
            // The index runs from 1 to 29, which leaves out walker 0, the one used as the hero,
            // and stays within the 30 walkers. Step 30, for example, asks walker 2. All eight rays
            // of a step start from the same enemy.
            queryHits += s.physics.Raycast(walkers[1 + step % 29]->Position(), probe, 2.0f) ? 1 : 0;
        }
        const auto queried = std::chrono::steady_clock::now();
        // The first 100 steps are left out because lists still grow and caches are cold, which
        // leaves 1400 samples of each kind.
        if (step >= 100) {  // After warming up.
            samples.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
            querySamples.push_back(std::chrono::duration<double, std::micro>(queried - end).count());
        }
    }
    // Percentiles are read by position, so the samples must be sorted first. With 1400 of them the
    // median is entry 700 and the 99th percentile entry 1386.
    std::sort(querySamples.begin(), querySamples.end());
    std::printf(
        "queries after a step (a target search with its sight rays, eight probe rays): median %.0f us, "
        "99th percentile %.0f us\n",
        querySamples[querySamples.size() / 2], querySamples[querySamples.size() * 99 / 100]);
    EXPECT_GT(queryHits, 0);
    // Sorting also puts the slowest step last, where back() finds it for the printed worst figure.
    std::sort(samples.begin(), samples.end());
    double total = 0;
    for (double sample : samples) {
        total += sample;
    }
    const double mean = total / static_cast<double>(samples.size());
    const double p50 = samples[samples.size() / 2];
    const double p99 = samples[samples.size() * 99 / 100];
    std::printf(
        "physics step, 200 triggers + 30 bodies + 30 sight triggers in a tile room: mean %.0f us, median "
        "%.0f us, 99th percentile %.0f us, worst %.0f us; %d trigger pairs and %d touching pairs standing\n",
        mean, p50, p99, samples.back(), s.physics.TriggerPairCount(), s.physics.TouchingPairCount());
    // Recorded as whole microseconds, with the fraction cut off.
    RecordProperty("mean_us", static_cast<int>(mean));
    RecordProperty("p99_us", static_cast<int>(p99));

    // The walls held: no body got out of the room.
    for (Body* walker : walkers) {
        const glm::vec2 at = walker->Position();
        // The border is one tile thick, so its inner faces are at 1 and at the width or height
        // less 1. A centre beyond them means that the body went into or through the wall.
        EXPECT_TRUE(at.x > 1 && at.y > 1 && at.x < width - 1 && at.y < height - 1) << at.x << ", " << at.y;
    }
    // Only the shots' counters are added up, which is enough to show that events reached listeners
    // while the steps were timed.
    int heard = 0;
    for (Object* shot : shots) {
        heard += shot->Get<Counter>()->contacts;
    }
    EXPECT_GT(heard, 0);
}

}  // namespace
