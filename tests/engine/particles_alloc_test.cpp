// Particles allocate nothing from frame to frame: looping sparks in local and world space, and a pooled
// hit effect with a child system played and stopped over and over.

#include <gtest/gtest.h>

#include "allocation_count.h"
#include "engine/particles/particle_system.h"

using fury_test::kCountsAllocations;

using namespace engine;

namespace {

TEST(ParticleAllocations, LoopingAndReplayedEffectsAllocateNothing) {
    if (!kCountsAllocations) {
        GTEST_SKIP() << "allocations are not counted under the sanitizers";
    }
    World world;
    world.Install<ParticleSystemManager>(world);
    for (int i = 0; i < 8; ++i) {
        Object& object = world.CreateInactive("Sparks");
        auto& sparks = object.Add<ParticleSystem>();
        sparks.loop = true;
        sparks.prewarm = i % 2 == 0;
        sparks.worldSpace = i % 4 < 2;
        sparks.shape = static_cast<EmitShape>(i % 4);
        sparks.rate = 80.0f;
        sparks.maxParticles = 50;
        sparks.bursts = {{0.0f, 10.0f}, {0.5f, 5.0f}};
        sparks.alphaOverLife.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
        object.SetActive(true);
    }
    Object& hit = world.CreateObject("Hit");
    auto& flash = hit.Add<ParticleSystem>();
    flash.playOnShow = false;
    flash.rate = 0.0f;
    flash.bursts = {{0.0f, 12.0f}};
    auto& debris = world.CreateObject("Debris", &hit).Add<ParticleSystem>();
    debris.playOnShow = false;
    debris.rate = 40.0f;

    int frame = 0;
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            if (frame % 30 == 0) {
                flash.Play();
            } else if (frame % 30 == 15) {
                flash.Stop(frame % 60 == 15);
            }
            world.Tick(1.0 / 60);
        }
    };
    run(120);  // Every system has made its slots.
    const long before = fury_test::Allocations();
    run(300);
    EXPECT_EQ(fury_test::Allocations() - before, 0);
    EXPECT_GT(debris.ParticleCount(), 0) << "playing the effect reached its child";
}

}  // namespace
