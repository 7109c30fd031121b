#pragma once
// The UI system: lays out every canvas at the end of each frame and hands the input of each frame to the
// UI at its start.
//
// Input comes as the window's events (or the driver's, or a test's), pushed in as they happen. Pointers are
// followed one by one: each stays with what it pressed, moves are gathered into one step a frame, and a
// press that travels becomes a drag. Keys go to the text field that has the keyboard, else to the stand-in
// fingers; Escape is the back key, which game code listens to. Canvases, scroll views and stand-in fingers
// make themselves known here while they are enabled. Canvases find their cameras by object name. It runs on
// real time, so it goes on at a time scale of 0.

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/input.h"
#include "engine/render/graphics_device.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ComponentRegistry;
class ScrollView;
class KeyFingers;
class TextField;

class UiSystem : public Subsystem {
public:
    /// The registry lets buttons call the operations bound to them in content.
    explicit UiSystem(World& world, const ComponentRegistry* registry = nullptr);
    ~UiSystem() override;

    World& GetWorld() const { return world_; }
    const ComponentRegistry* Registry() const { return registry_; }

    // From the platform.
    /// Queues an event for the next input phase; a resize takes effect at once.
    void Push(InputEvent event);
    /// The window's size in pixels: the renderer's when there is one.
    void SetWindowSize(glm::vec2 pixels) { window_ = pixels; }
    glm::vec2 WindowSize() const;
    /// Window pixels that notches and bars cover: left, top, right, bottom.
    void SetSafeInsets(glm::vec4 insets) { safeInsets_ = insets; }
    glm::vec4 SafeInsets() const { return safeInsets_; }
    /// The safe part of the window, x, y (from the bottom-left), width, height.
    glm::vec4 SafeRect() const;
    /// What the camera on the active object of that name shows, if there is one.
    std::optional<UiView> FindView(std::string_view camera) const;
    /// Whether a text field wants the keyboard, and the window pixels it covers, for the input method's
    /// candidate window (Window::StartTextInput).
    bool WantsTextInput() const;
    ScreenRect TextInputRect() const;

    // For game code.
    UiEvent<>& BackKey() { return backKey_; }
    TextField* Focused() const;
    void SetFocus(TextField* field);
    /// The topmost element under a window point (y up) that takes touches.
    Object* HitTest(glm::vec2 screen, Canvas** canvas = nullptr, glm::vec3* world = nullptr) const;
    /// Whether a pointer is down.
    bool IsPointerDown(std::int64_t pointer) const;
    /// Canvases in drawing order, back to front: by sorting layer, order, then the order they came in.
    /// The live root canvases back to front, in a buffer kept for the purpose (a frame allocates nothing).
    const std::vector<Canvas*>& SortedCanvases() const;
    mutable std::vector<Canvas*> sorted_;
    std::vector<Canvas*> layoutOrder_;
    /// Every canvas's quads, back to front.
    void Draw(QuadSink& sink) const;
    /// How far a press must travel to become a drag, in units of the pressed canvas.
    static constexpr float kDragThreshold = 10.0f;

    // Pointers, as the platform's events and the stand-in fingers give them; window pixels, y up.
    void PointerDown(std::int64_t pointer, glm::vec2 screen);
    void PointerMove(std::int64_t pointer, glm::vec2 screen);
    /// Comes up where the pointer was last, unless a point is given.
    void PointerUp(std::int64_t pointer, std::optional<glm::vec2> screen = std::nullopt);
    void Wheel(glm::vec2 screen, glm::vec2 notches);
    /// A pointer that comes up because the window lost it: it ends drags and presses but clicks nothing.
    void PointerCancel(std::int64_t pointer);

    // The frame.
    void Input() override;
    void Layout() override;
    void Shutdown() override;
    /// Lays out every canvas now.
    void LayoutAll();

    // Registration, by the components themselves.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(ScrollView& view);
    void Remove(ScrollView& view);
    void Add(KeyFingers& fingers);
    void Remove(KeyFingers& fingers);
    /// Numbers canvases in the order they come in, which breaks ties of sorting.
    std::uint64_t NextSequence() { return nextSequence_++; }

private:
    struct Pointer {
        glm::vec2 screen{0.0f};
        glm::vec2 pressScreen{0.0f};
        glm::vec3 pressWorld{0.0f};
        glm::vec2 frameMove{0.0f};  // This frame's movement so far.
        glm::vec2 lastFrameMove{0.0f};
        std::optional<glm::vec2> pendingMove;
        Handle<Object> hit;
        Handle<Object> press;
        Handle<Object> click;
        Handle<Object> drag;
        Handle<Canvas> canvas;
        bool dragging = false;
        bool dragDecided = false;
        bool eligibleForClick = true;
    };

    void HandleEvent(const InputEvent& event);
    void HandleKey(Key key, bool down, bool repeat);
    void Release(std::int64_t pointer, std::optional<glm::vec2> screen, bool cancelled);
    void FlushMove(std::int64_t pointer, Pointer& state);
    void FlushMoves();
    void BeginDrag(std::int64_t pointer, Pointer& state, PointerEvent& event);
    PointerEvent MakeEvent(std::int64_t pointer, const Pointer& state) const;
    float ThresholdFor(const Pointer& state) const;
    int LayerRank(LayerId layer) const;

    World& world_;
    const ComponentRegistry* registry_;
    std::vector<InputEvent> queue_;
    glm::vec2 window_{720.0f, 1280.0f};
    glm::vec4 safeInsets_{0.0f};
    std::map<std::int64_t, Pointer> pointers_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<ScrollView>> scrollViews_;
    std::vector<Handle<KeyFingers>> keyFingers_;
    Handle<TextField> focus_;
    UiEvent<> backKey_;
    std::uint64_t nextSequence_ = 1;
};

}  // namespace engine
