#pragma once
// A world with the UI system and one screen canvas on a 720 x 1280 window, with helpers to build elements
// and to touch them through the same input queue the platform fills.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/schema.h"
#include "engine/render/recording_device.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register.h"
#include "engine/ui/ui_system.h"

namespace uitest {

using namespace engine;

/// Writes down every pointer event it gets, as "down", "up", "click", "begin", "drag", "end", "scroll".
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public DragHandler,
                 public ScrollHandler {
public:
    explicit Recorder(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void OnPointerDown(PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(PointerEvent& e) override { Note("click", e); }
    void OnBeginDrag(PointerEvent& e) override {
        Note("begin", e);
        if (handOn) {
            e.HandOn();
        }
    }
    void OnDrag(PointerEvent& e) override { Note("drag", e); }
    void OnEndDrag(PointerEvent& e) override { Note("end", e); }
    void OnScroll(PointerEvent& e) override { Note("scroll", e); }

    bool handOn = false;
    std::vector<PointerEvent> events;

private:
    void Note(const char* what, const PointerEvent& e) {
        journal_->push_back(tag_ + "." + what);
        events.push_back(e);
    }
    std::vector<std::string>* journal_;
    std::string tag_;
};

/// Only presses, ups and clicks: no drag handler, so drags go to whatever handles them above.
class Tapper : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    explicit Tapper(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void OnPointerDown(PointerEvent&) override { journal_->push_back(tag_ + ".down"); }
    void OnPointerUp(PointerEvent&) override { journal_->push_back(tag_ + ".up"); }
    void OnPointerClick(PointerEvent&) override { journal_->push_back(tag_ + ".click"); }

private:
    std::vector<std::string>* journal_;
    std::string tag_;
};

struct Placement {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};
};

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        RegisterUiComponents(registry);
        ui = &world.Install<UiSystem>(world, &registry);
        ui->SetWindowSize({720.0f, 1280.0f});
        canvasObject = &world.CreateObject("Canvas");
        canvas = &canvasObject->Add<Canvas>();
        world.Tick(kFrame);
    }

    static constexpr double kFrame = 1.0 / 60.0;

    /// Draws on the recording device, on a window of the given size.
    Renderer& InstallRenderer(glm::ivec2 screen) {
        auto& renderer = world.Install<Renderer>(world, device);
        renderer.SetScreenSize(screen.x, screen.y);
        return renderer;
    }

    Object& Element(Object& parent, const std::string& name, const Placement& p = {}) {
        Object& object = world.CreateObject(name, &parent);
        auto& rect = object.Add<RectTransform>();
        rect.SetAnchors(p.anchorMin, p.anchorMax);
        rect.SetPivot(p.pivot);
        rect.SetSizeDelta(p.size);
        rect.SetAnchoredPosition(p.position);
        return object;
    }
    /// An element with a plain-colour image that takes touches.
    Object& Box(Object& parent, const std::string& name, const Placement& p = {}) {
        Object& object = Element(parent, name, p);
        object.Add<UiImage>();
        return object;
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            world.Tick(kFrame);
        }
    }
    /// The window pixel (from the bottom-left, y up) over a point of the canvas (from its centre).
    glm::vec2 ScreenAt(glm::vec2 canvasPoint) const { return *canvas->WorldToScreen({canvasPoint, 0.0f}); }
    /// The window pixel over an element's centre.
    glm::vec2 ScreenAt(const Object& element) const {
        return *RootCanvasOf(element)->WorldToScreen(element.Get<RectTransform>()->WorldCenter());
    }
    static InputEvent Event(InputEvent::Type type) {
        InputEvent event;
        event.type = type;
        return event;
    }
    static InputEvent Pointer(InputEvent::Type type, int finger, glm::vec2 screen) {
        InputEvent event = Event(type);
        event.finger = finger;
        event.position = screen;
        return event;
    }
    void Down(int finger, glm::vec2 screen) { ui->Push(Pointer(InputEvent::Type::PointerDown, finger, screen)); }
    void Move(int finger, glm::vec2 screen) { ui->Push(Pointer(InputEvent::Type::PointerMove, finger, screen)); }
    void Up(int finger, glm::vec2 screen) { ui->Push(Pointer(InputEvent::Type::PointerUp, finger, screen)); }
    /// A press and release in one frame.
    void Tap(glm::vec2 screen, int finger = 1) {
        Down(finger, screen);
        Up(finger, screen);
        Frame();
    }
    void Key(engine::Key key, bool down) {
        InputEvent event = Event(down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp);
        event.key = key;
        ui->Push(event);
    }

    ComponentRegistry registry;
    std::vector<std::string> journal;  // Outlives the world, whose shutdown may still write to it.
    RecordingDevice device;            // Outlives the textures and the renderer.
    World world;
    UiSystem* ui = nullptr;
    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace uitest
