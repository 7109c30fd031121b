/*
 * Opens an SDL window with an OpenGL ES context and turns SDL's events into InputEvents. Open
 * builds a State step by step, and its destructor undoes as much as was reached, both when opening
 * fails and when the Window goes. After that the caller polls events, draws through Device and
 * calls Present. State remembers the pause, the mouse button, the touches and the drawable size
 * between polls, so that downs and ups pair up and changes are reported once.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/platform/gl_device.h"

namespace engine {

// Both numbers must fill their side of the first 'x' completely: "720x1280x2" fails because the
// second number stops short of the end, and a space or plus sign fails too. A minus sign parses
// but falls to the range check, whose limits are themselves allowed.
std::optional<glm::ivec2> ParseWindowSize(std::string_view text, std::string& error) {
    const std::size_t cross = text.find('x');
    glm::ivec2 size{0};
    const char* end = text.data() + text.size();
    bool ok = cross != std::string_view::npos;
    if (ok) {
        const auto w = std::from_chars(text.data(), text.data() + cross, size.x);
        const auto h = std::from_chars(text.data() + cross + 1, end, size.y);
        ok = w.ec == std::errc() && w.ptr == text.data() + cross && h.ec == std::errc() && h.ptr == end;
    }
    if (!ok || size.x < 64 || size.y < 64 || size.x > 16384 || size.y > 16384) {
        error = "a window size is WxH in pixels, each from 64 to 16384, such as 720x1280 (not \"" + std::string(text) +
                "\")";
        return std::nullopt;
    }
    return size;
}

// Finds the largest 9:16 size within 90% of the usable area, by height first. 1280x800 gives
// 405x720; in 400x800 the width of 405 exceeds 360, so the width leads and the result is 360x640.
// The floor of 90x160 matches the minimum size set in Open.
glm::ivec2 FitPortrait(glm::ivec2 usable) {
    float height = std::floor(static_cast<float>(usable.y) * 0.9f);
    float width = std::floor(height * 9.0f / 16.0f);
    if (width > static_cast<float>(usable.x) * 0.9f) {
        width = std::floor(static_cast<float>(usable.x) * 0.9f);
        height = std::floor(width * 16.0f / 9.0f);
    }
    return {std::max(static_cast<int>(width), 90), std::max(static_cast<int>(height), 160)};
}

namespace {

// Letters and digits are mapped by their distance from the first one, so SDLK_c becomes Key::A +
// 2, which is Key::C. This needs A to Z and Digit0 to Digit9 to stay consecutive in Key. Codes
// follow the keyboard layout, not the key's place on the board.
Key KeyFrom(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    }
    switch (code) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // A phone's back key.
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        default:
            return Key::Unknown;
    }
}

}  // namespace

// Owns the SDL objects and what must be remembered between polls. It is made right after the video
// subsystem starts, so its destructor always has one start to balance; window and context may
// still be null by then.
struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlDevice> device;
    int glesVersion = 3;
    bool paused = false;
    bool mouseDown = false;
    // The size as of the last poll; pointer positions are scaled with it.
    glm::ivec2 drawable{0};
    // Touches down now: the system's finger and the number we gave it.
    std::vector<std::pair<SDL_FingerID, int>> touches;

    ~State() {
        device.reset();  // Its GL objects go while the context is still there.
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Turns window points, counted from the top-left, into drawable pixels from the bottom-left.
    // The two sizes differ on high-density displays, and the added half aims at the middle of the
    // point. With a 400x800 window and 800x1600 pixels, (0, 0) becomes (1, 1599). A window size of
    // 0 falls back to a scale of 1.
    glm::vec2 FromWindowPoint(int x, int y) const {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const float sx = w > 0 ? static_cast<float>(drawable.x) / static_cast<float>(w) : 1.0f;
        const float sy = h > 0 ? static_cast<float>(drawable.y) / static_cast<float>(h) : 1.0f;
        return {(static_cast<float>(x) + 0.5f) * sx,
                static_cast<float>(drawable.y) - (static_cast<float>(y) + 0.5f) * sy};
    }
    // SDL gives touches as fractions of the window from the top-left, so no window size is needed:
    // (0.25, 0.25) on 800x1600 pixels is (200, 1200).
    glm::vec2 FromTouch(float x, float y) const {
        return {x * static_cast<float>(drawable.x), (1.0f - y) * static_cast<float>(drawable.y)};
    }
    // Returns the number of a finger that is down. An unknown one gets the lowest free number from
    // 1 up if `add` is set, and -1 otherwise. With fingers 1 and 2 down, lifting 1 lets the next
    // touch become 1 while the other stays 2.
    int TouchNumber(SDL_FingerID finger, bool add) {
        for (const auto& [id, number] : touches) {
            if (id == finger) {
                return number;
            }
        }
        if (!add) {
            return -1;
        }
        int number = 1;
        while (std::any_of(touches.begin(), touches.end(), [number](const auto& t) { return t.second == number; })) {
            number++;
        }
        touches.emplace_back(finger, number);
        return number;
    }
};

Window::Window(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here because destroying the unique_ptr needs the full State.
Window::~Window() = default;

// Returns null with a reason when any needed step fails. A failed try at 3.0 leaves its text in
// `error` even if 2.0 then works, so success shows in the returned pointer alone.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // Touches stay touches and the mouse stays the mouse: each is reported once, as itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a display: ") + SDL_GetError();
        return nullptr;
    }
    auto state = std::make_unique<State>();
    glm::ivec2 size{0};
    if (options.size) {
        size = *options.size;
    } else {
        SDL_Rect usable{0, 0, 1280, 800};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
            SDL_GetDisplayBounds(0, &usable);
        }
        size = FitPortrait({usable.w, usable.h});
    }
    // These attributes must be set before the window is created, since SDL picks the window's
    // pixel format from them. Depth and stencil are not asked for, as sprites are drawn in order.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Tries 3.0 first, then 2.0. The window is made again for each try because it was created for
    // the version set at that time.
    for (int version : {3, 2}) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, version);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                         size.y, flags);
        if (state->window == nullptr) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return nullptr;
        }
        state->context = SDL_GL_CreateContext(state->window);
        if (state->context != nullptr) {
            state->glesVersion = version;
            break;
        }
        error = std::string("cannot create an OpenGL ES 3.0 or 2.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(state->window);
        state->window = nullptr;
    }
    if (state->context == nullptr) {
        return nullptr;
    }
    // The swap interval belongs to the current context, which SDL_GL_CreateContext has just made
    // current.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    SDL_SetWindowMinimumSize(state->window, 90, 160);
    // An icon is used only if its pixels are exactly width * height * 4 bytes, as SDL would read
    // that much whatever the vector holds. Without a fitting icon the window opens all the same.
    if (options.icon.width > 0 && options.icon.height > 0 &&
        options.icon.pixels.size() == static_cast<std::size_t>(options.icon.width) * options.icon.height * 4) {
        // The surface only borrows the pixels, and SDL only reads them here, so the const_cast
        // changes nothing. Freeing the surface leaves the caller's pixels alone.
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(options.icon.pixels.data()),
                                                               options.icon.width, options.icon.height, 32,
                                                               options.icon.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (icon != nullptr) {
            SDL_SetWindowIcon(state->window, icon);
            SDL_FreeSurface(icon);
        }
    }
    state->device = GlDevice::Create(state->glesVersion, error);
    if (!state->device) {
        return nullptr;
    }
    // Recorded now so that the first poll reports a resize only if the size has really changed
    // since.
    SDL_GL_GetDrawableSize(state->window, &state->drawable.x, &state->drawable.y);
    // SDL can start with text input already on; here it waits for StartTextInput.
    SDL_StopTextInput();
    return std::unique_ptr<Window>(new Window(std::move(state)));
}

// The reference is good only as long as this Window lives.
GraphicsDevice& Window::Device() {
    return *state_->device;
}

// Asks SDL afresh, so it can be ahead of the size PollEvents last reported.
glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(state_->window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(state_->window, &size.x, &size.y);
    return size;
}

std::string Window::VideoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name != nullptr ? name : "";
}

int Window::GlesVersion() const {
    return state_->glesVersion;
}

void Window::Present() {
    SDL_GL_SwapWindow(state_->window);
}

// Takes the text field in drawable pixels from the bottom-left and hands it to SDL in window
// points from the top-left, so the top edge is the height less y and the field's own height. With
// a 400x800 window and 1600 pixels of height, a field at y 200 and 50 high starts at (1600 - 200 -
// 50) / 2 = 675.
void Window::StartTextInput(const ScreenRect& area) {
    const glm::ivec2 points = Size();
    const glm::ivec2 pixels = state_->drawable;
    const float sx = pixels.x > 0 ? static_cast<float>(points.x) / static_cast<float>(pixels.x) : 1.0f;
    const float sy = pixels.y > 0 ? static_cast<float>(points.y) / static_cast<float>(pixels.y) : 1.0f;
    SDL_Rect rect{static_cast<int>(static_cast<float>(area.x) * sx),
                  static_cast<int>(static_cast<float>(pixels.y - area.y - area.height) * sy),
                  static_cast<int>(static_cast<float>(area.width) * sx),
                  static_cast<int>(static_cast<float>(area.height) * sy)};
    // Set before input starts, so the input method already knows where to put its candidates.
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void Window::StopTextInput() {
    SDL_StopTextInput();
}

// Appends to `out` in the order SDL reports things and does not clear it, so the caller empties it
// between frames.
void Window::PollEvents(std::vector<InputEvent>& out) {
    State& s = *state_;
    auto pointer = [&out](InputEvent::Type type, int finger, glm::vec2 position, bool cancelled = false) {
        InputEvent& event = out.emplace_back();
        event.type = type;
        event.finger = finger;
        event.position = position;
        event.cancelled = cancelled;
    };
    auto simple = [&out](InputEvent::Type type) { out.emplace_back().type = type; };
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                simple(InputEvent::Type::Quit);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                // Being sent away and being minimised can both arrive for one pause; the shared
                // flag lets only the first through, and Resumed only follows a Paused.
                if (!s.paused) {
                    s.paused = true;
                    simple(InputEvent::Type::Paused);
                }
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (s.paused) {
                    s.paused = false;
                    simple(InputEvent::Type::Resumed);
                }
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!s.paused) {
                            s.paused = true;
                            simple(InputEvent::Type::Paused);
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        // These events also come without a minimise before them, such as when the
                        // window is first shown or maximised.
                        if (s.paused) {
                            s.paused = false;
                            simple(InputEvent::Type::Resumed);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Not a pause; but a hand that was down has been taken away.
                        if (s.mouseDown) {
                            // Once this is cleared, later moves and the real button release are
                            // dropped, so the pointer goes up only once. The position of (-1, -1)
                            // lies outside the window.
                            s.mouseDown = false;
                            pointer(InputEvent::Type::PointerUp, 0, glm::vec2(-1.0f), true);
                        }
                        for (const auto& [finger, number] : s.touches) {
                            pointer(InputEvent::Type::PointerUp, number, glm::vec2(-1.0f), true);
                        }
                        // Forgetting the touches frees their numbers; late motion or release of
                        // those fingers finds no number and is ignored.
                        s.touches.clear();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Only the left button counts as a pointer, and mouse events that SDL derives from
                // touches are left out.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    s.mouseDown = true;
                    pointer(InputEvent::Type::PointerDown, 0, s.FromWindowPoint(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // A mouse that merely hovers is not reported; moves count only between down and
                // up.
                if (s.mouseDown && e.motion.which != SDL_TOUCH_MOUSEID) {
                    pointer(InputEvent::Type::PointerMove, 0, s.FromWindowPoint(e.motion.x, e.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && s.mouseDown && e.button.which != SDL_TOUCH_MOUSEID) {
                    s.mouseDown = false;
                    pointer(InputEvent::Type::PointerUp, 0, s.FromWindowPoint(e.button.x, e.button.y));
                }
                break;
            case SDL_FINGERDOWN:
                pointer(InputEvent::Type::PointerDown, s.TouchNumber(e.tfinger.fingerId, true),
                        s.FromTouch(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                // A finger without a known down yields -1 and is skipped, so each move belongs to
                // a press already reported.
                if (const int number = s.TouchNumber(e.tfinger.fingerId, false); number > 0) {
                    pointer(InputEvent::Type::PointerMove, number, s.FromTouch(e.tfinger.x, e.tfinger.y));
                }
                break;
            case SDL_FINGERUP:
                if (const int number = s.TouchNumber(e.tfinger.fingerId, false); number > 0) {
                    pointer(InputEvent::Type::PointerUp, number, s.FromTouch(e.tfinger.x, e.tfinger.y));
                    // The number is given up only after its PointerUp has been queued, so the next
                    // finger down may reuse it.
                    std::erase_if(s.touches, [&](const auto& t) { return t.second == number; });
                }
                break;
            case SDL_MOUSEWHEEL: {
                InputEvent& event = out.emplace_back();
                event.type = InputEvent::Type::Wheel;
                // With reversed scrolling SDL gives the opposite sign; turning it back keeps y up
                // the same for every setting. The precise values keep fractions of a step from
                // touchpads.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                event.wheel = glm::vec2(e.wheel.preciseX, e.wheel.preciseY) * flip;
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                InputEvent& event = out.emplace_back();
                event.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
                // Keys outside the table still produce an event, as Key::Unknown; held keys send
                // further KeyDown events with `repeat` set.
                event.key = KeyFrom(e.key.keysym.sym);
                event.repeat = e.key.repeat != 0;
                break;
            }
            case SDL_TEXTINPUT: {
                InputEvent& event = out.emplace_back();
                event.type = InputEvent::Type::Text;
                // The text is copied out because SDL's event is overwritten by the next one.
                event.text = e.text.text;
                break;
            }
            case SDL_TEXTEDITING: {
                InputEvent& event = out.emplace_back();
                event.type = InputEvent::Type::Composition;
                event.text = e.edit.text;
                event.cursor = e.edit.start;
                event.selection = e.edit.length;
                break;
            }
            default:
                break;
        }
    }
    // Drawable size changes come with resizes, display moves and scale changes: compare rather than trust
    // any one event.
    glm::ivec2 drawable{0};
    SDL_GL_GetDrawableSize(s.window, &drawable.x, &drawable.y);
    if (drawable != s.drawable) {
        // Updated after the loop, so the pointers of this batch were scaled with the old size and
        // the Resized event follows them; the next poll uses the new one.
        s.drawable = drawable;
        InputEvent& event = out.emplace_back();
        event.type = InputEvent::Type::Resized;
        event.size = drawable;
    }
}

}  // namespace engine
