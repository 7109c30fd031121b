/*
 * Turns the real length of a frame into advances of both clocks and a count of fixed physics
 * steps, carrying the remainder to the next frame.
 */
#include "engine/time/time.h"

#include <algorithm>

namespace engine {

int Time::BeginFrame(double realSeconds) {
    const double clamped = std::clamp(realSeconds, 0.0, kMaxFrame);
    frame_++;
    realDelta_ = static_cast<float>(clamped);
    real_ += clamped;
    const double scaledDelta = clamped * static_cast<double>(scale_);
    frameDelta_ = static_cast<float>(scaledDelta);
    delta_ = frameDelta_;
    scaled_ += scaledDelta;
    accumulator_ += scaledDelta;
    int steps = 0;
    // A step is always 0.02 s of scaled time; a tiny scale simply makes steps rare.
    while (accumulator_ + 1e-9 >= kPhysicsStep) {
        accumulator_ -= kPhysicsStep;
        steps++;
    }
    // At scale 1 with nothing carried over, a frame of 0.05 s gives two steps and a blend of about
    // 0.5. The tolerance above can leave the remainder just below zero, hence the clamp.
    blend_ = static_cast<float>(std::clamp(accumulator_ / kPhysicsStep, 0.0, 1.0));
    return steps;
}

void Time::BeginPhysicsStep() {
    inPhysicsStep_ = true;
    delta_ = kPhysicsStep;
}

void Time::EndPhysicsStep() {
    inPhysicsStep_ = false;
    delta_ = frameDelta_;
}

}  // namespace engine
