#pragma once
// A world with tweens installed, stepped a frame of 1/60 s at a time.

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace tween_test {

constexpr double kFrame = 1.0 / 60;

class TweenWorld : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }

    engine::World world;
    engine::TweenSystem& system = world.Install<engine::TweenSystem>(world);
};

}  // namespace tween_test
