/*
 * Converts positions between the world, the camera's viewport and window pixels, and moves the
 * camera after its target. The conversions work out the pixel rectangle and view size afresh on
 * each call, so a resized window needs no notice. Advance changes the follow and noise state once
 * a frame; the noise shifts only the view centre, never the object's position, so shaking does not
 * feed back into following.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Smooth noise in -1..1: three waves whose frequencies never line up, so the shake never visibly repeats.
float Wave(double t, double phase) {
    // The weights 0.5, 0.3 and 0.2 add up to 1, which keeps the sum within -1..1. Time is counted
    // in turns of the slowest wave.
    constexpr double kTurn = 6.283185307179586;
    return static_cast<float>(0.5 * std::sin(kTurn * t + phase) + 0.3 * std::sin(kTurn * 2.17 * t + phase * 1.3) +
                              0.2 * std::sin(kTurn * 4.31 * t + phase * 2.1));
}

// A jump this long in one frame is a teleport: the camera cuts instead of gliding across the map.
constexpr float kTeleportDistance = 4.0f;

}  // namespace

void Camera::Describe(Schema<Camera>& schema) {
    schema.Field("orthographicSize", &Camera::orthographicSize_);
    schema.Field("backgroundColor", &Camera::background_);
    schema.Field("clear", &Camera::clear_);
    schema.Field("depth", &Camera::depth_);
    schema.Field("cullingMask", &Camera::cullingMask_);
    schema.Field("viewport", &Camera::viewport_);
    schema.Field("fitAspect", &Camera::fitAspect_);
    schema.Field("follow", &Camera::follow_);
    schema.Field("followDamping", &Camera::followDamping_);
    schema.Field("noiseAmplitude", &Camera::noiseAmplitude_);
    schema.Field("noiseFrequency", &Camera::noiseFrequency_);
}

bool Camera::Shows(int objectLayer) const {
    // The range test must come first, as shifting by a negative count or by 32 and more is
    // undefined. A mask of 5 shows layers 0 and 2.
    return objectLayer >= 0 && objectLayer < 32 && (cullingMask_ & (1u << objectLayer)) != 0;
}

glm::vec4 Camera::EffectiveViewport() const {
    if (fitAspect_ > 0.0f) {
        const glm::ivec2 screen = ScreenSize();
        const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
        // With a fit of 0.5625, a 1920x1080 window has aspect 1.78, so the column is about 0.316
        // wide and starts at 0.342. In this case the set viewport is ignored; on a narrower window
        // it applies unchanged.
        if (aspect > fitAspect_) {
            const float width = fitAspect_ / aspect;
            return {(1.0f - width) * 0.5f, 0.0f, width, 1.0f};
        }
    }
    return viewport_;
}

void Camera::SetFollow(Object* target) {
    follow_ = target;
    // Makes the next Advance jump straight onto the new target instead of gliding over from the
    // old one.
    followed_ = false;
}

void Camera::SetNoiseGains(float amplitude, float frequency) {
    amplitudeGain_ = amplitude;
    frequencyGain_ = frequency;
}

glm::ivec2 Camera::ScreenSize() const {
    const Renderer* renderer = HasObject() ? GetWorld().Find<Renderer>() : nullptr;
    return renderer != nullptr ? renderer->ScreenSize() : glm::ivec2(720, 1280);
}

ScreenRect Camera::PixelRectangle() const {
    const glm::ivec2 screen = ScreenSize();
    const glm::vec4 v = EffectiveViewport();
    // Rounds the edges, not the sizes, so neighbouring viewports meet without gap or overlap: two
    // halves of a 101 pixel window become 0 to 51 and 51 to 101.
    const auto x0 = static_cast<int>(std::lround(v.x * static_cast<float>(screen.x)));
    const auto y0 = static_cast<int>(std::lround(v.y * static_cast<float>(screen.y)));
    const auto x1 = static_cast<int>(std::lround((v.x + v.z) * static_cast<float>(screen.x)));
    const auto y1 = static_cast<int>(std::lround((v.y + v.w) * static_cast<float>(screen.y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

glm::vec2 Camera::ViewCentre() const {
    const glm::vec2 own = HasObject() ? glm::vec2(GetObject().Position()) : glm::vec2(0.0f);
    return own + noiseOffset_;
}

glm::vec2 Camera::ViewSize() const {
    const ScreenRect rect = PixelRectangle();
    const float height = 2.0f * orthographicSize_;
    // The height is fixed and the width follows: half-height 6.5 on 720x1280 shows 7.3125 by 13
    // units. A rectangle without height counts as square to avoid dividing by zero.
    const float aspect = rect.height > 0 ? static_cast<float>(rect.width) / static_cast<float>(rect.height) : 1.0f;
    return {height * aspect, height};
}

glm::vec2 Camera::WorldToViewport(glm::vec3 world) const {
    return (glm::vec2(world) - ViewCentre()) / ViewSize() + glm::vec2(0.5f);
}

glm::vec3 Camera::ViewportToWorld(glm::vec2 viewport) const {
    // Depth is lost on the way to the viewport, so the way back always gives z 0.
    return glm::vec3(ViewCentre() + (viewport - glm::vec2(0.5f)) * ViewSize(), 0.0f);
}

glm::vec2 Camera::ScreenToViewport(glm::vec2 screen) const {
    const ScreenRect rect = PixelRectangle();
    // At least one pixel each way, so an empty rectangle does not divide by zero.
    const glm::vec2 size = glm::max(glm::vec2(rect.width, rect.height), glm::vec2(1.0f));
    return (screen - glm::vec2(rect.x, rect.y)) / size;
}

glm::vec2 Camera::ViewportToScreen(glm::vec2 viewport) const {
    const ScreenRect rect = PixelRectangle();
    return glm::vec2(rect.x, rect.y) + viewport * glm::vec2(rect.width, rect.height);
}

glm::vec2 Camera::WorldToScreen(glm::vec3 world) const {
    return ViewportToScreen(WorldToViewport(world));
}

glm::vec3 Camera::ScreenToWorld(glm::vec2 screen) const {
    return ViewportToWorld(ScreenToViewport(screen));
}

void Camera::Advance(float seconds) {
    if (Object* target = follow_.Get(); target != nullptr && HasObject()) {
        const glm::vec3 goal = DrawnPosition(*target);
        glm::vec3 position = GetObject().Position();
        // Measures how far the target moved since the last call, not how far the camera lags, so a
        // slow camera far behind still glides.
        const glm::vec2 jump = glm::vec2(goal) - glm::vec2(lastGoal_);
        const bool teleported = glm::dot(jump, jump) > kTeleportDistance * kTeleportDistance;
        if (!followed_ || teleported || followDamping_ <= 0.0f) {
            position.x = goal.x;
            position.y = goal.y;
        } else {
            // The exponential makes the glide independent of frame rate: with damping 0.5, one
            // step of 0.5 s or two of 0.25 s both cover about 63% of the way. The camera keeps its
            // own z.
            const float blend = 1.0f - std::exp(-seconds / followDamping_);
            position.x += (goal.x - position.x) * blend;
            position.y += (goal.y - position.y) * blend;
        }
        lastGoal_ = goal;
        followed_ = true;
        if (position != GetObject().Position()) {
            GetObject().SetPosition(position);
        }
    }
    // Adding up the phase, instead of multiplying total time by the frequency, lets the gain
    // change between frames without a jump in the shake. It runs on even at zero amplitude.
    noiseTime_ += static_cast<double>(seconds) * frequencyGain_ * noiseFrequency_;
    const float amplitude = amplitudeGain_ * noiseAmplitude_;
    noiseOffset_ =
        amplitude == 0.0f ? glm::vec2(0.0f) : amplitude * glm::vec2(Wave(noiseTime_, 0.0), Wave(noiseTime_, 1.7));
}

}  // namespace engine
