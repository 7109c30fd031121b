#pragma once
// The game's window: portrait, resizable, sharp at any size, with an OpenGL ES context and the graphics
// device that draws into it. With SDL_VIDEODRIVER=offscreen it needs no display, for tests and screenshots.
//
// Made once by the application, which polls it for input every frame and presents each drawn frame.

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/input.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image.h"

namespace engine {

struct WindowOptions {
    std::string title = "Furybound";
    /// The size in window points; unset, the window fits the desktop.
    std::optional<glm::ivec2> size;
    /// Shown in the title bar and the task bar; empty for none.
    Image icon;
    bool vsync = false;
};

/// Reads a size given as "WxH" ("720x1280"); nullopt with a reason when it is not one.
std::optional<glm::ivec2> ParseWindowSize(std::string_view text, std::string& error);
/// The largest 9:16 portrait rectangle within 90% of the usable desktop height (and its width).
glm::ivec2 FitPortrait(glm::ivec2 usableDesktop);

class Window {
public:
    /// Opens the window; nullptr with a one-line reason when there is no display or no GL context.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    GraphicsDevice& Device();
    /// The size in pixels, what drawing fills; larger than Size() on a high-DPI screen.
    glm::ivec2 DrawableSize() const;
    /// The size in window points.
    glm::ivec2 Size() const;
    /// "x11", "wayland", "offscreen", ...
    std::string VideoDriver() const;
    /// The OpenGL ES version the context has, 3 or 2.
    int GlesVersion() const;

    /// Appends what happened since the last call.
    void PollEvents(std::vector<InputEvent>& out);
    /// Shows the frame drawn since the last call.
    void Present();

    /// Text input, and the input method's window placed near a rectangle of window pixels (from the
    /// bottom-left); off until a text field asks for it.
    void StartTextInput(const ScreenRect& area);
    void StopTextInput();

private:
    struct State;
    explicit Window(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace engine
