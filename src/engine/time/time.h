#pragma once
// The game's two clocks and the time scale.
//
// Scaled time drives play and stands still at a time scale of 0; real time drives the UI, toasts and the
// revive countdown. Both are double precision so that delays of a day stay exact. The frame time is capped,
// and time spent suspended or under an ad counts on neither clock.

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float kPhysicsStep = 0.02f;
    static constexpr double kMaxFrame = 0.1;

    double Scaled() const { return scaled_; }
    double Real() const { return real_; }
    float Delta() const { return delta_; }
    float RealDelta() const { return realDelta_; }
    float Scale() const { return scale_; }
    void SetScale(float scale) { scale_ = scale < 0.0f ? 0.0f : scale; }
    std::uint64_t Frame() const { return frame_; }
    /// While physics steps run, Delta() reads as the step.
    bool InPhysicsStep() const { return inPhysicsStep_; }
    /// How far drawing is between the last physics step and the next one, 0 to 1.
    float StepBlend() const { return blend_; }

    /// Starts a frame of the given real length; returns the number of physics steps it holds.
    int BeginFrame(double realSeconds);
    void BeginPhysicsStep();
    void EndPhysicsStep();

private:
    double scaled_ = 0.0;
    double real_ = 0.0;
    float delta_ = 0.0f;
    float frameDelta_ = 0.0f;
    float realDelta_ = 0.0f;
    float scale_ = 1.0f;
    double accumulator_ = 0.0;
    float blend_ = 0.0f;
    std::uint64_t frame_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace engine
