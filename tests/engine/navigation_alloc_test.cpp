// Walking allocates nothing from frame to frame: chasers re-pathing ten times a second, walkers arriving
// and holding at one point, and walkers switched off and on every frame, as brains that stop to strike do.

#include "allocation_count.h"
#include "navigation_room.h"

using fury_test::kCountsAllocations;

using namespace navtest;

namespace {

TEST_F(NavigationTest, WalkingChasingAndSwitchingAllocateNothing) {
    if (!kCountsAllocations) {
        GTEST_SKIP() << "allocations are not counted under the sanitizers";
    }
    ASSERT_TRUE(Build(Arena())) << navigation.LastError();
    Object& prey = world.CreateObject("Prey");
    Object& post = world.CreateObject("Post");
    post.SetPosition({4.0f, 4.0f, 0.0f});
    std::vector<NavAgent*> chasers;
    std::vector<NavAgent*> holders;
    std::vector<NavAgent*> switched;
    for (int i = 0; i < 24; ++i) {
        NavAgent& agent = Spawn({1.5f + static_cast<float>(i % 8) * 2.0f, 2.0f + static_cast<float>(i / 8) * 10.0f});
        Chaser& chaser = agent.GetObject().Add<Chaser>();
        if (i % 3 == 0) {
            chaser.target = &post;
            agent.SetStoppingDistance(0.5f);
            holders.push_back(&agent);
        } else {
            chaser.target = &prey;
            (i % 3 == 1 ? chasers : switched).push_back(&agent);
        }
    }
    int frame = 0;
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            const float t = static_cast<float>(frame) / 60.0f;
            prey.SetPosition({10.0f + 7.0f * std::cos(t), 24.0f + 4.0f * std::sin(t), 0.0f});
            for (NavAgent* agent : switched) {
                agent->SetEnabled(false);
                agent->SetEnabled(true);
                agent->SetDestination(prey.Position());
            }
            world.Tick(kFrame);
        }
    };
    run(300);  // Paths found once and the crowd's lists grown.
    const long before = fury_test::Allocations();
    run(600);
    EXPECT_EQ(fury_test::Allocations() - before, 0);
    for (NavAgent* agent : holders) {
        EXPECT_TRUE(agent->HasArrived()) << "the holders reached the post and wait there";
    }
    for (NavAgent* agent : chasers) {
        EXPECT_TRUE(agent->HasPath());
        EXPECT_FALSE(room.Forbidden(Where(*agent)));
    }
}

}  // namespace
