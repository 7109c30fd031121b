// A busy room's physics allocates nothing from step to step: bodies that run into walls and into each
// other, triggers moved by code and on kinematic bodies, and the queries enemies make every frame.

#include <gtest/gtest.h>

#include "allocation_count.h"
#include "physics_fixture.h"

using fury_test::kCountsAllocations;

using namespace engine;
using physics_test::Scene;

namespace {

/// Counts contacts without keeping anything, as game handlers that only react do.
class Tally : public Component {
public:
    int hits = 0;
    int parts = 0;
    int triggers = 0;

private:
    // Enter, stay and exit share one count, since the test only asks whether trigger events keep
    // coming.
    void OnTriggerEnter(Collider&) override { triggers++; }
    void OnTriggerStay(Collider&) override { triggers++; }
    void OnTriggerExit(Collider&) override { triggers++; }
    void OnCollisionEnter(Collider&) override { hits++; }
    void OnCollisionExit(Collider&) override { parts++; }
};

TEST(PhysicsAllocations, ABusyRoomStepsAndAnswersQueriesWithoutAllocating) {
    // Without counting, the difference checked at the end would be zero whatever the code did, so
    // the test is skipped rather than passed.
    if (!kCountsAllocations) {
        GTEST_SKIP() << "allocations are not counted under the sanitizers";
    }
    Scene s;
    Object& room = s.Make("Room", {0, 0});
    std::vector<std::string> rows(16, "#..............#");
    rows.front() = rows.back() = std::string(16, '#');
    // A block of two wall tiles inside the room gives the walkers something to hit away from the
    // border.
    rows[8] = "#.....##.......#";
    s.Tiles(room, rows);
    Random& random = s.world.GetRandom();
    std::vector<Body*> walkers;
    std::vector<Tally*> tallies;
    for (int i = 0; i < 12; ++i) {
        // Two rows of six: walker 7 stands at x = 2 + 1 * 2 = 4 and y = 3 + 8 = 11.
        Object& walker =
            s.Make("Walker", {2.0f + static_cast<float>(i % 6) * 2.0f, 3.0f + static_cast<float>(i / 6) * 8});
        walkers.push_back(&s.MakeBody(walker));
        s.Circle(walker, 0.4f);
        // The sight is a trigger on a child object. It is made at the world's origin, and the zero
        // local position then centres it on its walker.
        s.Circle(s.Make("Sight", {0, 0}, &walker), 1.5f, true).GetObject().SetLocalPosition({0, 0, 0});
        tallies.push_back(&walker.Add<Tally>());
    }
    std::vector<Object*> shots;
    for (int i = 0; i < 40; ++i) {
        // Shot 17 starts at x = 2 + 5 = 7 and y = 2 + 4 = 6. The starting places overlap each
        // other and the walkers, so there are trigger pairs from the beginning.
        Object& shot = s.Make("Shot", {2.0f + static_cast<float>(i % 12), 2.0f + static_cast<float>(i / 4)});
        s.Box(shot, {0.3f, 0.6f}, true);
        // Even shots fly by the velocity of a kinematic body. Odd ones have no body and are moved
        // by writing their position, so both ways are covered.
        if (i % 2 == 0) {
            s.MakeBody(shot, BodyType::Kinematic).SetVelocity({random.Range(-4.0f, 4.0f), random.Range(-4.0f, 4.0f)});
        }
        shots.push_back(&shot);
    }

    // Kept outside the run so that its capacity survives from step to step. A new list in each
    // step would allocate and be counted against the physics.
    std::vector<Collider*> found;
    int hits = 0;
    const auto run = [&](int steps) {
        for (int step = 0; step < steps; ++step) {
            // New directions every ten steps keep the walkers from coming to rest against a wall,
            // where contacts would no longer begin and end.
            if (step % 10 == 0) {
                for (Body* walker : walkers) {
                    walker->SetVelocity({random.Range(-6.0f, 6.0f), random.Range(-6.0f, 6.0f)});
                }
            }
            for (std::size_t i = 0; i < shots.size(); ++i) {
                Object& shot = *shots[i];
                glm::vec3 at = shot.Position();
                if (i % 2 == 1) {
                    at.x += 0.05f;
                }
                // Walls do not hold the shots, so one that nears the border is put back at a
                // random place inside.
                if (at.x < 1.5f || at.y < 1.5f || at.x > 14.5f || at.y > 14.5f) {
                    at = {random.Range(2.0f, 14.0f), random.Range(2.0f, 14.0f), 0.0f};
                }
                // Every shot is written in every step, even a kinematic one that did not leave, so
                // the cost of placing and turning colliders by code is part of what is counted.
                shot.SetPosition(at);
                shot.SetRotation(static_cast<float>(step * 7 + static_cast<int>(i)));
            }
            s.Step();
            const glm::vec2 hero = walkers[0]->Position();
            hits += s.physics.OverlapCircle(hero, 4.0f, kAllLayers, found, 8);
            hits += s.physics.OverlapBox(hero, {3.0f, 1.0f}, 30.0f, kAllLayers, found);
            // The rays go to what the box query left in the list, not to the colliders found by
            // the circle before it.
            for (const Collider* candidate : found) {
                hits += s.physics.Raycast(hero, candidate->Centre() - hero, 6.0f) ? 1 : 0;
            }
        }
    };
    // The pointer to member lets one function add up whichever of the three counts is asked for.
    const auto total = [&tallies](int Tally::*count) {
        int sum = 0;
        for (const Tally* tally : tallies) {
            sum += tally->*count;
        }
        return sum;
    };
    run(600);  // The first steps grow the lists that later steps reuse, up to the busiest moment.
    const int hitsBefore = total(&Tally::hits);
    const int partsBefore = total(&Tally::parts);
    const int triggersBefore = total(&Tally::triggers);
    // Read last, just before the measured run, so that nothing from the setup or the warm-up falls
    // into the difference.
    const long before = fury_test::Allocations();
    run(300);
    EXPECT_EQ(fury_test::Allocations() - before, 0);
    // These checks show that the measured steps were busy. A room in which nothing touched would
    // also allocate nothing and prove little.
    EXPECT_GT(total(&Tally::hits), hitsBefore) << "bodies kept running into things";
    EXPECT_GT(total(&Tally::parts), partsBefore);
    EXPECT_GT(total(&Tally::triggers), triggersBefore);
    EXPECT_GT(hits, 0);
}

}  // namespace
