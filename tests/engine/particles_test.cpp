/*
 * Checks the life of a particle system through a real world that is ticked at 60 frames a second:
 * when it counts as playing, when its particles appear and vanish, and what reaches its children.
 * The fixture makes each system on an inactive object, the test sets its fields, and activating
 * the object then starts it unless playOnShow is off. Lifetimes are mostly given as equal pairs,
 * so that the number of live particles at a given time can be worked out.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"

using namespace engine;

namespace {

struct ParticleFixture : ::testing::Test {
    World world{7};
    ParticleSystemManager& manager = world.Install<ParticleSystemManager>(world);
    void Run(double seconds) {
        // The small margin absorbs the rounding error of adding 1/60 again and again. Without it a
        // sum that ends just short of the target would run one frame too many, 31 instead of 30
        // for half a second.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60)
            world.Tick(1.0 / 60);
    }
    ParticleSystem& Make(Object* parent = nullptr) {
        // The object starts inactive so that a test can fill in the settings before the system is
        // first shown.
        Object& object = world.CreateInactive("Sparks", parent);
        auto& system = object.Add<ParticleSystem>();
        return system;
    }
};

TEST_F(ParticleFixture, DurationIsATimerEvenWithNoEmissionAndPlayingIsGameState) {
    ParticleSystem& system = Make();
    system.rate = 0.0f;
    system.duration = 1.0f;
    system.GetObject().SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
    // The two runs end at about 0.9 s and 1.1 s, on either side of the one second duration.
    Run(0.9);
    EXPECT_TRUE(system.IsPlaying());
    Run(0.2);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(ParticleFixture, StopLetsParticlesFinishAndHidingClears) {
    ParticleSystem& system = Make();
    system.rate = 60.0f;
    system.loop = true;
    system.startLifetime = {0.5f, 0.5f};
    system.GetObject().SetActive(true);
    // At 60 a second about 18 particles are born in 0.3 s, and none is old enough to die yet.
    Run(0.3);
    const int live = system.ParticleCount();
    EXPECT_GT(live, 10);
    system.Stop();
    Run(0.1);
    EXPECT_GT(system.ParticleCount(), 0) << "stopped particles live out their time";
    EXPECT_LT(system.ParticleCount(), live + 1);
    // With the 0.1 s above this makes 0.6 s since the stop, longer than the 0.5 s that the
    // youngest particle can live.
    Run(0.5);
    EXPECT_EQ(system.ParticleCount(), 0);
    system.Play();
    Run(0.2);
    EXPECT_GT(system.ParticleCount(), 0);
    system.GetObject().SetActive(false);
    EXPECT_EQ(system.ParticleCount(), 0) << "hiding clears";
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleFixture, PlayAndStopReachChildSystemsAndBurstsFire) {
    ParticleSystem& parent = Make();
    parent.playOnShow = false;
    parent.rate = 0.0f;
    ParticleSystem& child = Make(&parent.GetObject());
    child.playOnShow = false;
    child.rate = 0.0f;
    // The first burst gives 5 and the second, half a second in, adds 3. The two second lifetime
    // keeps the first five alive, so the later count is exactly 8.
    child.bursts = {{0.0f, 5.0f}, {0.5f, 3.0f}};
    child.startLifetime = {2.0f, 2.0f};
    child.GetObject().SetActive(true);
    parent.GetObject().SetActive(true);
    EXPECT_FALSE(child.IsPlaying());
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    world.Tick(1.0 / 60);
    EXPECT_EQ(child.ParticleCount(), 5);
    Run(0.5);
    EXPECT_EQ(child.ParticleCount(), 8);
    // With true the particles go at once, where a plain Stop would let them live out their time.
    parent.Stop(true);
    EXPECT_EQ(child.ParticleCount(), 0);
}

TEST_F(ParticleFixture, LiveParticlesKeepTheirSlotsAndCanBeMoved) {
    ParticleSystem& system = Make();
    system.rate = 0.0f;
    system.startLifetime = {1.0f, 1.0f};
    system.startSpeed = {0.0f, 0.0f};
    system.GetObject().SetActive(true);
    system.Emit(3);
    // The position is written straight into the slot. With zero speed nothing else moves it, so it
    // must read the same later if the slot was neither reused nor shifted.
    system.Particles()[1].position = {5.0f, 5.0f, 0.0f};
    Run(0.5);
    EXPECT_TRUE(system.Particles()[1].alive);
    EXPECT_FLOAT_EQ(system.Particles()[1].position.x, 5.0f);
}

TEST_F(ParticleFixture, PrewarmFillsALoopAtOnceAndParticlesNeverTouchTheGameRandomSource) {
    // A second world made with the same argument shows which number should come first. If
    // prewarming drew from the game's source, this world would already be further along.
    const std::uint32_t before = World(7).GetRandom().Next();
    ParticleSystem& system = Make();
    system.loop = true;
    system.prewarm = true;
    system.rate = 20.0f;
    system.startLifetime = {2.0f, 2.0f};
    system.GetObject().SetActive(true);
    // A full loop holds about 20 * 2 = 40 particles, so 15 is a loose lower bound that an empty
    // start could not reach.
    EXPECT_GE(system.ParticleCount(), 15);
    EXPECT_EQ(world.GetRandom().Next(), before);
}

}  // namespace
