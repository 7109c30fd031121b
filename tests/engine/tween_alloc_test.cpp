// Running tweens allocate nothing: a busy lobby keeps dozens alive, and popups make and finish them over and
// over.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "allocation_count.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

using fury_test::kCountsAllocations;

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// Target for the value and shake tweens; their setters write straight into these fields.
class Glow : public Component {
public:
    float power = 0.0f;
    glm::vec2 anchored{0.0f};
    int updates = 0;
    int finished = 0;
};

// Returns the growth of a running counter, so only allocations made inside these frames count and
// earlier setup does not.
long AllocationsDuring(World& world, int frames) {
    const long before = fury_test::Allocations();
    for (int i = 0; i < frames; ++i) {
        world.Tick(kFrame);
    }
    return fury_test::Allocations() - before;
}

TEST(TweenAllocations, RunningTweensOfEveryKindAllocateNothing) {
    if (!kCountsAllocations) {
        GTEST_SKIP() << "allocations are not counted under the sanitizers";
    }
    World world;
    world.Install<TweenSystem>(world);
    // Seven endless tweens on each of 20 objects keep 140 alive, and none finishes while
    // allocations are counted.
    for (int i = 0; i < 20; ++i) {
        Object& object = world.CreateObject("Item");
        auto& glow = object.Add<Glow>();
        Tween::Move(object, {1.0f, 2.0f, 0.0f}, 0.7f).Loops(kForever, LoopMode::Yoyo);
        Tween::Scale(object, 2.0f, 0.3f).Loops(kForever).Unscaled();
        Tween::RotateLocal(object, 90.0f, 0.4f).Loops(kForever, LoopMode::Yoyo).Ease(Ease::Linear);
        Tween::Jump(object, {0.0f, 3.0f, 0.0f}, 1.0f, 2, 0.5f).Loops(kForever);
        Tween::ShakeRotation(object, 0.6f, 10.0f).Loops(kForever);
        Tween::Value(glow, 0.0f, 1.0f, 0.5f, [&glow](float v) { glow.power = v; }).Loops(kForever);
        Tween::Shake<glm::vec2>(
            glow, [&glow] { return glow.anchored; }, [&glow](glm::vec2 p) { glow.anchored = p; }, 1.5f, 25.0f,
            {.vibrato = 200.0f})
            .Loops(kForever)
            .OnUpdate([&glow] { glow.updates++; });
    }
    AllocationsDuring(world, 10);  // The first frames may still grow the world's own lists.
    // 120 frames are 2 s, longer than the longest loop of 1.5 s, so every tween also wraps round
    // at least once while counted.
    EXPECT_EQ(AllocationsDuring(world, 120), 0);
}

TEST(TweenAllocations, MakingAndFinishingTweensReusesTheirStorage) {
    if (!kCountsAllocations) {
        GTEST_SKIP() << "allocations are not counted under the sanitizers";
    }
    World world;
    world.Install<TweenSystem>(world);
    std::vector<Object*> cells;
    for (int i = 0; i < 10; ++i) {
        Object& cell = world.CreateObject("Cell");
        cell.Add<Glow>();
        cells.push_back(&cell);
    }
    // A grid that pops its cells in again every few frames, finishing what is still running.
    auto popIn = [&cells](int round) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            Object& cell = *cells[i];
            Glow* glow = cell.Get<Glow>();
            // Lands what an earlier round left running, which fires its OnComplete and gives its
            // storage back before the new tween is made.
            Tween::CompleteAll(cell);
            // The delays are staggered: cell 0 ends after 0.05 s, within the four frames of a
            // round, while cell 9 needs 0.09 + 0.05 = 0.14 s and is still pending when the next
            // round begins.
            Tween::Scale(cell, 1.0f, 0.05f)
                .From(5.0f)
                .Delay(0.01 * static_cast<double>(i))
                .Unscaled()
                .OnStart([&cell] { cell.SetActive(true); })
                .OnComplete([glow] { glow->finished++; });
            // Even rounds kill the new tweens at once, so both ways of ending a tween, killing and
            // completing, are covered.
            if (round % 2 == 0) {
                Tween::KillAll(cell);
            }
        }
    };
    // Warm-up: lists and storage reach their full size before the counter is read.
    for (int round = 0; round < 10; ++round) {
        popIn(round);
        AllocationsDuring(world, 4);
    }
    const long before = fury_test::Allocations();
    // popIn is inside the counted part, so making tweens and their callbacks must be free of
    // allocations too, not just ticking them.
    for (int round = 0; round < 50; ++round) {
        popIn(round);
        for (int i = 0; i < 4; ++i) {
            world.Tick(kFrame);
        }
    }
    EXPECT_EQ(fury_test::Allocations() - before, 0);
    // Shows that tweens really completed. Cell 0 completes in the odd rounds only: 5 in the
    // warm-up and 25 here, 30 in all.
    EXPECT_GT(cells.front()->Get<Glow>()->finished, 20);
}

}  // namespace
