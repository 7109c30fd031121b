#pragma once
// A canvas: the root of a tree of UI objects, and how that tree meets the window and the world.
//
// A screen canvas covers the viewport of the camera it is bound to, by name (the whole window while it is
// bound to none), and is scaled so that its width is the reference width: 720 units on every phone, as
// tall as the screen's shape makes it. It places its object so that its units land on the camera's view,
// so UI objects have world positions and a particle effect can play over a popup. A popup canvas that
// outlives scenes is bound again to the new scene's camera. A world canvas (HP bars, damage numbers) sits
// where its object is, sized by its own rectangle, and takes touches through its camera when it has one.
// A canvas is a drawable: it takes its place in the one sorting order that sprites and particles share, by
// its sorting layer and order, and draws all its graphics there as one item.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/schema.h"
#include "engine/render/drawable.h"
#include "engine/ui/draw.h"

namespace engine {

class UiSystem;
class RectTransform;
class Camera;

/// What a camera shows: its viewport in the window and the world it maps there (orthographic).
struct UiView {
    /// x, y (from the window's bottom-left), width, height, in window pixels.
    glm::vec4 pixels{0.0f};
    /// The world point at the viewport's centre.
    glm::vec2 center{0.0f};
    /// World units across the viewport's height.
    float worldHeight = 0.0f;

    glm::vec3 ScreenToWorld(glm::vec2 screen, float z) const;
    glm::vec2 WorldToScreen(glm::vec3 world) const;
    bool ContainsScreen(glm::vec2 screen) const;
    static UiView Of(const Camera& camera);
};

/// The enabled camera on the active object of that name, or nullptr.
const Camera* FindCamera(const World& world, std::string_view name);

class Canvas : public Drawable {
public:
    enum class Space { Screen, World };

    static void Describe(Schema<Canvas>& schema);

    Space GetSpace() const { return space_; }
    void SetSpace(Space space) { space_ = space; }
    /// The camera by name; empty for none.
    const std::string& CameraName() const { return camera_; }
    void SetCamera(std::string_view camera);
    float ReferenceWidth() const { return referenceWidth_; }
    void SetReferenceWidth(float width);

    // Read after layout.
    /// Window pixels per canvas unit.
    float ScaleFactor() const { return scaleFactor_; }
    /// The canvas's size in its own units.
    glm::vec2 Size() const;
    /// The window pixels the canvas covers (a world canvas: its camera's viewport).
    glm::vec4 ScreenRect() const { return view_.pixels; }
    /// The world point under a window point (y up), on the canvas's plane; nothing when the canvas has no
    /// way to the screen (a world canvas without a camera).
    std::optional<glm::vec3> ScreenToWorld(glm::vec2 screen) const;
    std::optional<glm::vec2> WorldToScreen(glm::vec3 world) const;
    /// A canvas inside another is drawn and hit as part of the outer one.
    bool IsRoot() const;

    /// Every graphic's quads, back to front, where layout placed them.
    void Draw(QuadSink& sink) const;
    /// Draws into a camera's list where the canvas shows now: a canvas on a camera that has moved since
    /// layout (it follows, it shakes) moves with it.
    void Draw(DrawList& list, const Affine& placement) override;

    // Used by the UI system.
    void Fit(const UiSystem& system);
    /// The topmost object under a window point that takes touches, and the world point there.
    Object* HitTest(glm::vec2 screen, glm::vec3& world) const;
    std::uint64_t Sequence() const { return sequence_; }
    RectTransform& Rect() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Space space_ = Space::Screen;
    std::string camera_;
    float referenceWidth_ = 720.0f;

    UiView view_;
    Handle<Camera> boundCamera_;
    bool hasView_ = false;
    bool cameraBound_ = false;
    float scaleFactor_ = 1.0f;
    std::uint64_t sequence_ = 0;
    bool warnedCamera_ = false;
};

/// The outermost canvas an object is drawn on, or nullptr.
Canvas* RootCanvasOf(const Object& object);

template <>
struct FieldCodec<Canvas::Space> {
    static void Read(Canvas::Space& out, const FieldSource& in, LoadContext& context);
};

}  // namespace engine
