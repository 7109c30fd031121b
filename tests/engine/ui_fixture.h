#pragma once
// A world with the UI system and one screen canvas on a 720 x 1280 window, with helpers to build elements
// and to touch them through the same input queue the platform fills.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/schema.h"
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
    /// The window pixel (y down) over a canvas point (y up, from the canvas's centre).
    glm::vec2 WindowAt(glm::vec2 canvasPoint) const {
        const glm::vec2 size = canvas->Size();
        const float scale = canvas->ScaleFactor();
        const glm::vec2 screen = (canvasPoint + size * 0.5f) * scale;
        return {screen.x, ui->WindowSize().y - screen.y};
    }
    /// The window pixel over an element's centre.
    glm::vec2 WindowAt(const Object& element) const {
        const glm::vec2 screen = *RootCanvasOf(element)->WorldToScreen(element.Get<RectTransform>()->WorldCenter());
        return {screen.x, ui->WindowSize().y - screen.y};
    }
    void Down(std::int64_t id, glm::vec2 window) { ui->Push(InputEvent::Down(id, window)); }
    void Move(std::int64_t id, glm::vec2 window) { ui->Push(InputEvent::Move(id, window)); }
    void Up(std::int64_t id, glm::vec2 window) { ui->Push(InputEvent::Up(id, window)); }
    /// A press and release in one frame.
    void Tap(glm::vec2 window, std::int64_t id = 1) {
        Down(id, window);
        Up(id, window);
        Frame();
    }
    void Key(engine::Key key, bool down) { ui->Push(InputEvent::KeyPress(key, down)); }

    ComponentRegistry registry;
    std::vector<std::string> journal;  // Outlives the world, whose shutdown may still write to it.
    World world;
    UiSystem* ui = nullptr;
    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace uitest
