#pragma once
// An orthographic camera: what part of the world shows in which part of the window.
//
// It shows `orthographicSize` world units above and below its centre (6.5: thirteen units high) and as
// much across as its rectangle of the window is wide. It can follow an object (it keeps following through
// the target's teleports and while the target is hidden, and stays put once the target is gone) and shake
// by noise whose amplitude and frequency gains game code sets each frame. With a fit aspect set, on a window
// wider than that aspect it draws into a centred column of it, re-fitted whenever the window changes size;
// the rest of the window stays black.
//
// Positions on the window ("screen") are in pixels from its bottom-left; viewport positions run from 0 to 1
// across the camera's own rectangle.
//
// Template fields: "orthographicSize", "backgroundColor", "clear" (false draws over the cameras before it),
// "depth" (cameras draw in rising depth), "cullingMask" (object layers shown, one bit each), "viewport"
// ([x, y, width, height] of the window, 0 to 1), "fitAspect" (0: none), "follow", "followDamping" (seconds;
// 0 sticks), "noiseAmplitude" (world units at gain 1), "noiseFrequency" (cycles a second at gain 1).

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/content/schema.h"
#include "engine/render/graphics_device.h"

namespace engine {

/// The game's reference screen: 720 x 1280, portrait.
constexpr float kReferenceAspect = 720.0f / 1280.0f;

class Camera final : public Component {
public:
    static void Describe(Schema<Camera>& schema);

    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    glm::vec4 BackgroundColor() const { return background_; }
    void SetBackgroundColor(glm::vec4 colour) { background_ = colour; }
    bool Clears() const { return clear_; }
    void SetClears(bool clear) { clear_ = clear; }
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    bool Shows(int objectLayer) const;

    /// The rectangle as set, and as drawn after the fit.
    glm::vec4 Viewport() const { return viewport_; }
    void SetViewport(glm::vec4 rect) { viewport_ = rect; }
    glm::vec4 EffectiveViewport() const;
    float FitAspect() const { return fitAspect_; }
    void SetFitAspect(float widthOverHeight) { fitAspect_ = widthOverHeight; }

    Object* Follow() const { return follow_.Get(); }
    void SetFollow(Object* target);
    float FollowDamping() const { return followDamping_; }
    void SetFollowDamping(float seconds) { followDamping_ = seconds; }

    void SetNoiseGains(float amplitude, float frequency);
    float AmplitudeGain() const { return amplitudeGain_; }
    void SetAmplitudeGain(float gain) { amplitudeGain_ = gain; }
    float FrequencyGain() const { return frequencyGain_; }
    void SetFrequencyGain(float gain) { frequencyGain_ = gain; }
    /// Where the noise has moved the view from the camera's object this frame.
    glm::vec2 NoiseOffset() const { return noiseOffset_; }

    /// The window size in pixels, from the renderer (the reference screen when there is none).
    glm::ivec2 ScreenSize() const;
    ScreenRect PixelRectangle() const;
    /// The centre of the view, noise included, and its size in world units.
    glm::vec2 ViewCentre() const;
    glm::vec2 ViewSize() const;

    glm::vec2 WorldToViewport(glm::vec3 world) const;
    glm::vec3 ViewportToWorld(glm::vec2 viewport) const;
    glm::vec2 WorldToScreen(glm::vec3 world) const;
    glm::vec3 ScreenToWorld(glm::vec2 screen) const;
    glm::vec2 ScreenToViewport(glm::vec2 screen) const;
    glm::vec2 ViewportToScreen(glm::vec2 viewport) const;

    /// Moves after the follow target and advances the noise; the renderer calls it before drawing.
    void Advance(float seconds);

private:
    float orthographicSize_ = 6.5f;
    glm::vec4 background_{0.0f, 0.0f, 0.0f, 1.0f};
    bool clear_ = true;
    int depth_ = 0;
    std::uint32_t cullingMask_ = 0xffffffffu;
    glm::vec4 viewport_{0.0f, 0.0f, 1.0f, 1.0f};
    float fitAspect_ = 0.0f;
    Handle<Object> follow_;
    float followDamping_ = 0.0f;
    float noiseAmplitude_ = 0.05f;
    float noiseFrequency_ = 6.0f;

    float amplitudeGain_ = 0.0f;
    float frequencyGain_ = 1.0f;
    double noiseTime_ = 0.0;
    glm::vec2 noiseOffset_{0.0f};
    glm::vec3 lastGoal_{0.0f};
    bool followed_ = false;
};

}  // namespace engine
