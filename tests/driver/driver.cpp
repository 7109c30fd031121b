/*
 * Runs test scripts against a live game: each step's command word is looked up in one table of
 * functions, which act on the application through input events, its world and its saved files, and
 * report a failure as text. Run starts the application and Continue takes the steps in order,
 * draining the saves and checking the captured log after each one. Game time moves when a command
 * runs frames of kFrame seconds, so a script waits in game seconds unless it asks for real ones. A
 * restart replaces the application and drops the bot, while the options, bot settings and allowed
 * errors stay with the driver.
 */
#include "driver/driver.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>
#include <string_view>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include "core/game.h"
#include "core/game_manager.h"
#include "core/popup_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "playerdata/json_values.h"
#include "playerdata/player_resource_manager.h"
#include "run/player_manager.h"
#include "skills/skill_buttons.h"
#include "skills/skill_manager.h"

namespace driver {

namespace {
// The whole text must be a number: std::stod stops at the first character it cannot use, so "1.5s"
// reads 3 of its 4 characters and is refused. Empty or out-of-range text throws and is refused
// too, as is anything below 0. Callers also use it for plain amounts that may not be negative, not
// just for times.
bool ParseSeconds(const std::string& text, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && out >= 0.0;
    } catch (const std::exception&) {
        return false;
    }
}

// Accepts a sign, so a caller that wants no negative numbers has to check for them itself. "1.5"
// is refused, since std::stoi stops at the dot after 1 of 3 characters.
bool ParseInt(const std::string& text, int& out) {
    try {
        std::size_t used = 0;
        out = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

// Negative values pass, unlike in ParseSeconds: the DX,DY of a drag to the left or downwards needs
// them.
bool ParseFloat(const std::string& text, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

/// The finger a touch command names at `index` (0 when it names none): a whole number, 0 or more.
bool FingerArgument(const Step& step, std::size_t index, int& finger, std::string& error) {
    // Set before the size check, so a step that names no finger leaves the caller with finger 0.
    finger = 0;
    if (step.args.size() <= index) {
        return true;
    }
    if (!ParseInt(step.args[index], finger) || finger < 0) {
        error = "a finger is a whole number from 0, not \"" + step.args[index] + "\"";
        return false;
    }
    return true;
}

}  // namespace

// Both bounds count as allowed, and the message is already in `error` when this returns false.
// Commands with a fuller usage line replace it or keep it as they see fit. Test this before
// reading step.args by index: the || chains of the commands rely on it to stop them short.
bool Need(const Step& step, std::size_t low, std::size_t high, std::string& error) {
    if (step.args.size() < low || step.args.size() > high) {
        error = "wrong number of arguments to " + step.command;
        return false;
    }
    return true;
}

namespace {}  // namespace

// Builds no application: StartApp does, from options_, so what is changed in options_ here reaches
// each later start. SDL_VIDEODRIVER has to be set before the window opens, and the 0 passed to
// setenv leaves a value already in the environment alone. A window that does not open is no
// failure at this point; the script runs without one, and windowError_ is kept for the first
// screenshot it asks for.
Driver::Driver(app::Options options) : options_(std::move(options)) {
    options_.settleServices = true;
#ifdef FURY_LIVE_SOURCES
    app::AddLiveSources(options_, FURY_LIVE_SOURCES);
#endif
    engine::log::SetConsoleLevel(engine::LogLevel::Warning);
    // Screenshots are drawn by real GL into a window nobody sees; the game draws only when asked to.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions windowOptions;
    // 720 by 1280 stands in when the options name no window size.
    const app::WindowSize size = options_.window.value_or(app::WindowSize{720, 1280});
    windowOptions.size = glm::ivec2(size.width, size.height);
    window_ = engine::Window::Open(windowOptions, windowError_);
    // StartApp does not renew the capture, so checkedLines_ keeps its place in the same list of
    // lines across a restart.
    capture_ = std::make_unique<engine::log::Capture>();
    // These calls all fill the one commands_ table by assignment, so a word registered twice would
    // keep the function added last.
    AddCommands();
    AddServiceCommands();
    AddBotCommands();
    AddLedgerCommands();
    AddDiskCommands();
    AddMonkeyCommands();
}

// The application goes first, while the window it draws with and the disk it saves through are
// still there. It was given plain pointers to both and would otherwise depend on the order in
// which the members are declared.
Driver::~Driver() {
    app_.reset();
}

// Used for the first start and for each restart. The bot is dropped before the application because
// it holds a reference to that application's world, and the old application is gone before the new
// one is built, so two never share the window's device or a data folder.
bool Driver::StartApp(std::string& error) {
    bot_.reset();
    app_.reset();
    // The setup takes a copy of options_ as they are now, which is how a language or data folder
    // changed by an earlier step gets into the new start. The device stays null when there is no
    // window.
    app::Application::Setup setup{options_, nullptr};
    if (window_) {
        setup.device = &window_->Device();
        setup.screenWidth = window_->DrawableSize().x;
        setup.screenHeight = window_->DrawableSize().y;
    }
    app_ = std::make_unique<app::Application>(std::move(setup));
    // Runs between building the world and starting the game, so that whatever the start reads from
    // the clock already sees the set time.
    if (clockSetting_) {
        clockSetting_(app_->World());
    }
    if (!app_->Start(error)) {
        return false;
    }
    // The kept service settings are applied in their order to the services of the new application,
    // once it has started. An application without local services gets none of them.
    if (auto* local = app_->LocalServices()) {
        for (const auto& setting : serviceSettings_) {
            setting(*local);
        }
    }
    return true;
}

// Rounds to the nearest whole number of frames. With frames of a sixtieth of a second, 0.5 s makes
// 30.5, cut to 30; without the added half, a quotient of 29.9999 would lose a frame. A time under
// half a frame runs none.
void Driver::RunFrames(double seconds) {
    const auto frames = static_cast<long>(seconds / kFrame + 0.5);
    for (long i = 0; i < frames; ++i) {
        app_->Frame(kFrame);
    }
}

// Looks before each frame, so a condition that already holds costs no game time. The 1e-9 absorbs
// the rounding that builds up from adding kFrame again and again, which could otherwise drop the
// last round.
bool Driver::RunUntil(double timeout, const std::function<bool()>& done) {
    for (double waited = 0.0; waited <= timeout + 1e-9; waited += kFrame) {
        if (done()) {
            return true;
        }
        app_->Frame(kFrame);
    }
    // The loop ends on a frame, and what that frame brought about has not been looked at yet.
    return done();
}

// Returns null when any part of the path is not shown. The first match of each part is final: if
// the first shown parent lacks the child, a second parent of the same name is not tried.
engine::Object* Driver::FindVisible(const std::string& name) const {
    // "Parent/Child" is the first shown Child under the first shown Parent, for objects that share a name; each
    // further "/Name" looks under the one found before.
    std::size_t slash = name.find('/');
    // Without a slash the position is npos, and substr then takes the whole name.
    engine::Object* found = app_->World().FindActive(name.substr(0, slash));
    while (found != nullptr && slash != std::string::npos) {
        const std::size_t next = name.find('/', slash + 1);
        // For "Shop/Row/Buy" the slashes are at 4 and 8: the first round takes 3 characters from
        // 5, "Row", and the second takes "Buy" from 9. In that last round `next` is npos, and
        // substr cuts the huge length down to what is left.
        found = found->FindInSubtree(name.substr(slash + 1, next - slash - 1), false);
        slash = next;
    }
    return found;
}

// An inactive object ends its branch, since nothing below it can be active in the hierarchy
// either.
void Driver::PrintTree(const engine::Object& object, int depth) const {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // The width given to the empty string makes the indentation: depth 3 prints six spaces before
    // the name.
    std::printf("%*s%s\n", depth * 2, "", object.Name().c_str());
    for (const engine::Object* child : object.Children()) {
        PrintTree(*child, depth + 1);
    }
}

// Judges each captured line once: checkedLines_ remembers how far earlier calls came, so an error
// is charged to the step during which it was logged. An error passes when it contains any of the
// allowed fragments, which must therefore be registered before the check at the end of that step.
bool Driver::UnexpectedError(std::string& error) {
    const auto& lines = capture_->Lines();
    for (; checkedLines_ < lines.size(); ++checkedLines_) {
        const engine::LogLine& line = lines[checkedLines_];
        if (line.level != engine::LogLevel::Error) {
            continue;
        }
        bool allowed = false;
        for (const auto& fragment : allowedErrors_) {
            allowed = allowed || line.text.find(fragment) != std::string::npos;
        }
        if (!allowed) {
            error = "unexpected error in the log: " + line.text;
            // The return skips the loop's own increment. Without this one the same line would be
            // reported again by the next call.
            checkedLines_++;
            return true;
        }
    }
    return false;
}

// Splits at the first slash: "42/GameInfo.es3" is the file GameInfo.es3 of user 42.
engine::SaveFile Driver::FileNamed(const std::string& where) const {
    // "Language.es3" for a file of the device, "<user id>/GameInfo.es3" for a player's.
    const auto slash = where.find('/');
    return slash == std::string::npos ? app_->Saves().File(where)
                                      : app_->Saves().File(where.substr(0, slash), where.substr(slash + 1));
}

// Draws the present state first and then takes the picture. The number is put in before the
// extension is looked at, so "en-title" can become "en-01-title.png", while "failure.png" keeps
// its name and gets no second extension.
bool Driver::SaveScreenshot(const std::string& name, std::string& error) {
    if (!window_) {
        error = "no screenshot without GL: " + windowError_;
        return false;
    }
    app_->Draw();
    const std::string numbered = numberScreenshots_ ? NumberedName(name) : name;
    const std::string file = numbered.ends_with(".png") ? numbered : numbered + ".png";
    return app_->Screenshot(file, error);
}

// Each prefix up to the first dash has a count of its own. "en-title" and then "en-shop" become
// "en-01-title" and "en-02-shop", and a following "ko-title" starts again at "ko-01-title". Every
// call with an unnumbered name uses up a number, so call it once per picture.
std::string Driver::NumberedName(const std::string& name) {
    const auto dash = name.find('-');
    // A name without a prefix, the failure's screen among them, is not part of a sheet.
    if (dash == std::string::npos) {
        return name;
    }
    const std::string prefix = name.substr(0, dash + 1);
    const std::string rest = name.substr(prefix.size());
    // A prefix not met before gets an entry of 0 here, and the reference lets both branches below
    // update it in place.
    int& count = screenshotCounts_[prefix];
    // A name that already carries its number ("en-07-title") keeps it, and the count goes on from there.
    const bool digits = rest.size() > 3 && std::isdigit(static_cast<unsigned char>(rest[0])) != 0 &&
                        std::isdigit(static_cast<unsigned char>(rest[1])) != 0 && rest[2] == '-';
    if (digits) {
        // After two pictures, "en-07-title" raises the count from 2 to 7, so the next "en-shop"
        // becomes "en-08-shop". The max keeps a lower written number from sending the count back
        // and giving a number out twice.
        count = std::max(count, std::stoi(rest.substr(0, 2)));
        return name;
    }
    ++count;
    return fmt::format("{}{:02}-{}", prefix, count, rest);
}

// Any live label will do, wherever it is, and the text may be a part of what it says. The
// expect-text command is stricter: it names the object and compares the whole text.
bool Driver::ShowsText(const std::string& text) const {
    std::vector<engine::Label*> labels;
    app_->World().FindAll(labels);
    for (const engine::Label* label : labels) {
        if (label->IsLive() && label->Text().find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Letters must be capitals: "a" matches neither range nor the map and comes back as Unknown, which
// the key command reports. The arithmetic needs the engine's keys for A to Z and for 0 to 9 to
// stand in unbroken order: "C" is Key::A plus 2.
engine::Key Driver::KeyNamed(const std::string& name) {
    using engine::Key;
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (name[0] - '0'));
    }
    static const std::map<std::string, Key> named = {
        {"Left", Key::Left},   {"Right", Key::Right},   {"Up", Key::Up},       {"Down", Key::Down},
        {"Space", Key::Space}, {"Escape", Key::Escape}, {"Enter", Key::Enter}, {"Backspace", Key::Backspace}};
    auto it = named.find(name);
    return it == named.end() ? Key::Unknown : it->second;
}

bool Driver::ScreenPoint(const std::string& where, glm::vec2& out, std::string& error) const {
    // "X,Y" in window pixels from the bottom-left, or an object's middle as its camera shows it.
    if (const auto comma = where.find(',');
        comma != std::string::npos && where.find_first_not_of("0123456789.,-") == std::string::npos) {
        // Only text with a comma and nothing but number characters gets here; a name that has a
        // comma among letters goes on to the object search. The split is at the first comma, so
        // "1,2,3" leaves "2,3" for y, which ParseFloat refuses because it stops at the second
        // comma.
        if (!ParseFloat(where.substr(0, comma), out.x) || !ParseFloat(where.substr(comma + 1), out.y)) {
            error = "\"" + where + "\" is not a point X,Y";
            return false;
        }
        return true;
    }
    engine::Object* object = FindVisible(where);
    if (object == nullptr) {
        error = "\"" + where + "\" is not visible";
        return false;
    }
    return ObjectPoint(*object, out, error);
}

bool Driver::ObjectPoint(const engine::Object& object, glm::vec2& out, std::string& error) const {
    // An element of a canvas shows through its canvas's camera (popups have a camera of their own); the rest
    // through the first camera that draws its layer.
    const engine::Camera* camera = nullptr;
    // Climbs from the object itself to its ancestors, and the nearest canvas that names an
    // existing camera decides. A name for which no camera is found leaves the pointer null, so the
    // climb goes on.
    for (const engine::Object* at = &object; at != nullptr && camera == nullptr; at = at->Parent()) {
        if (const auto* canvas = at->Get<engine::Canvas>(); canvas != nullptr && !canvas->CameraName().empty()) {
            camera = engine::FindCamera(app_->World(), canvas->CameraName());
        }
    }
    // Reached by objects of the world and by canvases that name no camera. Where several cameras
    // draw the layer, the order in which FindAll lists them decides.
    if (camera == nullptr) {
        std::vector<engine::Camera*> cameras;
        app_->World().FindAll(cameras);
        for (const engine::Camera* candidate : cameras) {
            if ((candidate->CullingMask() & engine::LayerTable::Bit(object.Layer())) != 0) {
                camera = candidate;
                break;
            }
        }
    }
    if (camera == nullptr) {
        error = "no camera shows \"" + object.Name() + "\"";
        return false;
    }
    const auto* rect = object.Get<engine::RectTransform>();
    // For an element with a rect the centre is used instead of its position, so a tap lands in the
    // middle of it wherever its position point lies.
    out = camera->WorldToScreen(rect != nullptr ? rect->WorldCenter() : object.Position());
    return true;
}

// Hands the event to the application but runs no frame. The caller has to run one between a press
// and its release if the game is to see them in different frames. The bot's hands go through here
// as well.
void Driver::Pointer(engine::InputEvent::Type type, int finger, glm::vec2 at) {
    engine::InputEvent event;
    event.type = type;
    event.finger = finger;
    event.position = at;
    app_->HandleEvent(event);
}

// Each function returns true, or fills `error` and returns false, and Continue adds the place in
// the script. They capture the driver and not the application, and read app_ when they are called,
// so they go on working after a restart has replaced it.
void Driver::AddCommands() {
    commands_["scene"] = [this](const Step& step, std::string& error) {
        // Loads a scene at the end of the frame, as the game does.
        if (!Need(step, 1, 1, error)) {
            return false;
        }
        app_->World().RequestScene(step.args[0]);
        app_->Frame(kFrame);
        // The request itself reports nothing, so the scene's name after the one frame tells
        // whether it loaded.
        if (app_->World().SceneName() != step.args[0]) {
            error = "scene \"" + step.args[0] + "\" did not load";
            return false;
        }
        return true;
    };
    commands_["tap"] = [this](const Step& step, std::string& error) {
        // tap NAME|X,Y [FINGER]
        glm::vec2 at;
        int finger = 0;
        if (!Need(step, 1, 2, error) || !ScreenPoint(step.args[0], at, error) ||
            !FingerArgument(step, 1, finger, error)) {
            return false;
        }
        // Press and release get a frame each, so the game sees the finger down before it sees it
        // lifted, and the second frame lets the tap take effect before the next step looks. The
        // point was worked out once, beforehand, and the release does not follow an object that
        // moves meanwhile.
        Pointer(engine::InputEvent::Type::PointerDown, finger, at);
        app_->Frame(kFrame);
        Pointer(engine::InputEvent::Type::PointerUp, finger, at);
        app_->Frame(kFrame);
        return true;
    };
    commands_["hold"] = [this](const Step& step, std::string& error) {
        // hold NAME|X,Y SECONDS [FINGER]: press, wait, release.
        glm::vec2 at;
        double seconds = 0;
        int finger = 0;
        if (!Need(step, 2, 3, error) || !ScreenPoint(step.args[0], at, error) || !ParseSeconds(step.args[1], seconds) ||
            !FingerArgument(step, 2, finger, error)) {
            // Need and ScreenPoint leave a message of their own; ParseSeconds does not, and then
            // the usage line fills in.
            error = error.empty() ? "use: hold NAME|X,Y SECONDS [FINGER]" : error;
            return false;
        }
        Pointer(engine::InputEvent::Type::PointerDown, finger, at);
        // With 0 seconds no frame runs here, so press and release both reach the game ahead of the
        // same frame.
        RunFrames(seconds);
        Pointer(engine::InputEvent::Type::PointerUp, finger, at);
        app_->Frame(kFrame);
        return true;
    };
    commands_["drag"] = [this](const Step& step, std::string& error) {
        // drag NAME|X,Y DX,DY SECONDS [FINGER]: a finger moved steadily by DX, DY window pixels.
        glm::vec2 at;
        glm::vec2 by;
        double seconds = 0;
        int finger = 0;
        // The offset is read by the same function as the point, which takes "-40,120" as two plain
        // numbers.
        if (!Need(step, 3, 4, error) || !ScreenPoint(step.args[0], at, error) ||
            !ScreenPoint(step.args[1], by, error) || !ParseSeconds(step.args[2], seconds) ||
            !FingerArgument(step, 3, finger, error)) {
            error = error.empty() ? "use: drag NAME|X,Y DX,DY SECONDS [FINGER]" : error;
            return false;
        }
        Pointer(engine::InputEvent::Type::PointerDown, finger, at);
        app_->Frame(kFrame);
        // At least one move is sent, even for 0 seconds, so the finger does not go straight from
        // the press to a release somewhere else.
        const int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5));
        for (int i = 1; i <= frames; ++i) {
            // Each position is worked out from the start instead of being added to the last one,
            // so no rounding builds up. A drag by 100,0 over 4 frames moves to 25, 50, 75 and then
            // exactly 100.
            Pointer(engine::InputEvent::Type::PointerMove, finger, at + by * (static_cast<float>(i) / frames));
            app_->Frame(kFrame);
        }
        Pointer(engine::InputEvent::Type::PointerUp, finger, at + by);
        app_->Frame(kFrame);
        return true;
    };
    commands_["key"] = [this](const Step& step, std::string& error) {
        // key down|up|press NAME: a letter, a digit, Left/Right/Up/Down, Space, Escape, Enter, Backspace.
        if (!Need(step, 2, 2, error) || (step.args[0] != "down" && step.args[0] != "up" && step.args[0] != "press")) {
            error = "use: key down|up|press NAME";
            return false;
        }
        const engine::Key key = KeyNamed(step.args[1]);
        if (key == engine::Key::Unknown) {
            error = "no key \"" + step.args[1] + "\"";
            return false;
        }
        // A frame follows each event, so "press" is seen as a key going down in one frame and up
        // in the next.
        auto send = [this, key](engine::InputEvent::Type type) {
            engine::InputEvent event;
            event.type = type;
            event.key = key;
            app_->HandleEvent(event);
            app_->Frame(kFrame);
        };
        // "press" passes both this test and the one below. "down" alone leaves the key held
        // through the following steps until an "up" for it.
        if (step.args[0] != "up") {
            send(engine::InputEvent::Type::KeyDown);
        }
        if (step.args[0] != "down") {
            send(engine::InputEvent::Type::KeyUp);
        }
        return true;
    };
    commands_["type"] = [this](const Step& step, std::string& error) {
        if (!Need(step, 1, 1, error)) {
            return false;
        }
        engine::InputEvent event;
        // The whole text goes in as a single text event, with no key presses for its letters.
        event.type = engine::InputEvent::Type::Text;
        event.text = step.args[0];
        app_->HandleEvent(event);
        app_->Frame(kFrame);
        return true;
    };
    commands_["expect-text"] = [this](const Step& step, std::string& error) {
        if (!Need(step, 2, 2, error)) {
            return false;
        }
        engine::Object* object = FindVisible(step.args[0]);
        // The name may be that of a button or a frame that holds the label. An object that is not
        // shown and one without a label give the same message.
        const auto* label = object != nullptr ? object->GetInChildren<engine::Label>() : nullptr;
        if (label == nullptr) {
            error = "no visible label \"" + step.args[0] + "\"";
            return false;
        }
        // The whole text has to match, letter for letter.
        if (label->Text() != step.args[1]) {
            error = "\"" + step.args[0] + "\" says \"" + label->Text() + "\"";
            return false;
        }
        return true;
    };
    commands_["wait-for-scene"] = [this](const Step& step, std::string& error) {
        // wait-for-scene NAME [SECONDS]: the game has loaded that scene.
        double timeout = 5.0;
        // The size is tested before args[1] is read, and without a second argument the 5 s above
        // stay.
        if (!Need(step, 1, 2, error) || (step.args.size() == 2 && !ParseSeconds(step.args[1], timeout))) {
            error = "use: wait-for-scene NAME [SECONDS]";
            return false;
        }
        if (!RunUntil(timeout, [&] { return app_->World().SceneName() == step.args[0]; })) {
            error = "the scene is \"" + app_->World().SceneName() + "\", not \"" + step.args[0] + "\", after " +
                    std::to_string(timeout) + " s";
            return false;
        }
        return true;
    };
    commands_["expect-hit"] = [this](const Step& step, std::string& error) {
        // expect-hit NAME|X,Y TARGET: a touch there lands on TARGET or something inside it.
        glm::vec2 at;
        if (!Need(step, 2, 2, error) || !ScreenPoint(step.args[0], at, error)) {
            return false;
        }
        // Asks the UI what a touch would land on, so something lying over the target is found out,
        // which a check for visibility would miss. A hit on a child, such as the label in a
        // button, counts as the target.
        engine::Object* hit = app_->Ui().HitTest(at);
        engine::Object* target = FindVisible(step.args[1]);
        if (hit == nullptr || target == nullptr || (hit != target && !hit->IsDescendantOf(target))) {
            error =
                "a touch at " + step.args[0] + " lands on " + (hit != nullptr ? hit->Name() : std::string("nothing"));
            return false;
        }
        return true;
    };
    commands_["screenshot"] = [this](const Step& step, std::string& error) {
        if (!Need(step, 1, 1, error)) {
            return false;
        }
        return SaveScreenshot(step.args[0], error);
    };
    commands_["number-screenshots"] = [this](const Step& step, std::string& error) {
        if (!Need(step, 1, 1, error) || (step.args[0] != "on" && step.args[0] != "off")) {
            error = error.empty() ? "number-screenshots takes on or off" : error;
            return false;
        }
        // Turning the numbers off leaves the counts alone, so turning them on again goes on from
        // where each prefix stood.
        numberScreenshots_ = step.args[0] == "on";
        return true;
    };
    commands_["wait"] = [this](const Step& step, std::string& error) {
        double seconds = 0;
        if (!Need(step, 1, 1, error) || !ParseSeconds(step.args[0], seconds)) {
            error = error.empty() ? "wait takes seconds" : error;
            return false;
        }
        // Game seconds: the frames run one after another with no pause between them, so a long
        // wait passes as fast as the machine can run it.
        RunFrames(seconds);
        return true;
    };
    commands_["wait-for"] = [this](const Step& step, std::string& error) {
        // wait-for object NAME [SECONDS], or wait-for text TEXT [SECONDS]: a visible label showing the text;
        // or wait-for quit [SECONDS]: the game ends itself.
        double timeout = 5.0;
        // Handled before the other two forms because it names nothing to look for, so its
        // arguments are counted differently.
        if (!step.args.empty() && step.args[0] == "quit") {
            // With "real" the seconds are the wall clock's, for waiting on another process.
            const bool real = step.args.size() == 3 && step.args[2] == "real";
            if (step.args.size() > (real ? 3 : 2) || (step.args.size() >= 2 && !ParseSeconds(step.args[1], timeout))) {
                error = "use: wait-for quit [SECONDS [real]]";
                return false;
            }
            if (real) {
                // The steady clock is not moved by a change of the system's time, so the limit
                // holds whatever happens to the date.
                const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
                while (!app_->QuitRequested() && std::chrono::steady_clock::now() < until) {
                    app_->Frame(kFrame);
                    // Leaves the processor to the other process between frames, instead of
                    // spinning until it is done.
                    std::this_thread::sleep_for(std::chrono::milliseconds(16));
                }
                // Asks again after the loop: the quit may have come in the very frame in which the
                // time ran out.
                if (!app_->QuitRequested()) {
                    error = "the game did not quit within " + std::to_string(timeout) + " s of real time";
                    return false;
                }
                return true;
            }
            if (!RunUntil(timeout, [this] { return app_->QuitRequested(); })) {
                error = "the game did not quit within " + std::to_string(timeout) + " s";
                return false;
            }
            return true;
        }
        if (!Need(step, 2, 3, error) || (step.args[0] != "object" && step.args[0] != "text") ||
            (step.args.size() == 3 && !ParseSeconds(step.args[2], timeout))) {
            error = "use: wait-for object NAME [SECONDS], or wait-for text TEXT [SECONDS]";
            return false;
        }
        const std::string& what = step.args[1];
        const bool text = step.args[0] == "text";
        // One loop serves both forms: a text may be part of any live label, an object has to be
        // found by its name or path.
        if (!RunUntil(timeout, [&] { return text ? ShowsText(what) : FindVisible(what) != nullptr; })) {
            error = (text ? "no label showed \"" : "\"") + what + "\"" + (text ? "" : " did not show") + " within " +
                    std::to_string(timeout) + " s";
            return false;
        }
        return true;
    };
    commands_["expect"] = [this](const Step& step, std::string& error) {
        if (!Need(step, 2, 2, error) || (step.args[0] != "visible" && step.args[0] != "hidden")) {
            error = "use: expect visible NAME, or expect hidden NAME";
            return false;
        }
        // Looks at once and runs no frame. For something that is still on its way, wait-for gives
        // it time.
        const bool visible = FindVisible(step.args[1]) != nullptr;
        if (visible != (step.args[0] == "visible")) {
            error = "\"" + step.args[1] + "\" is " + (visible ? "visible" : "not visible");
            return false;
        }
        return true;
    };
    commands_["expect-saved"] = [this](const Step& step, std::string& error) {
        // expect-saved [USER/]FILE KEY VALUE: a plain value or a list of whole numbers of a saved file, compared as
        // text.
        if (!Need(step, 3, 3, error)) {
            return false;
        }
        const std::string& where = step.args[0];
        engine::SaveFile file = FileNamed(where);
        // A file that cannot be read fails here with its own message, apart from the case of a
        // missing key below.
        const auto values = file.Values();
        if (!values) {
            error = where + ": " + values.Message();
            return false;
        }
        const engine::SaveValue* value = (*values).Find(step.args[1]);
        if (value == nullptr) {
            error = where + " has no key \"" + step.args[1] + "\"";
            return false;
        }
        std::string text;
        // Every kind is turned into text in the form the save command takes. The comparison is of
        // text, not of numbers: after "save" of 07 the file holds the whole number 7, and the
        // script has to expect 7.
        switch (value->GetKind()) {
            case engine::SaveValue::Kind::Int:
                text = std::to_string(value->AsInt());
                break;
            case engine::SaveValue::Kind::Float:
                text = fmt::format("{}", value->AsFloat());
                break;
            case engine::SaveValue::Kind::Bool:
                text = value->AsBool() ? "true" : "false";
                break;
            case engine::SaveValue::Kind::Text:
                text = value->AsText();
                break;
            case engine::SaveValue::Kind::Time:
                text = playerdata::IsoText(value->AsTime());
                break;
            case engine::SaveValue::Kind::List:
                // A list of whole numbers reads as `save` writes one: [1,-2].
                text = "[";
                for (std::size_t i = 0; i < value->Size(); ++i) {
                    const engine::SaveValue& item = value->At(i);
                    // One item of another kind refuses the whole list, so no partly written text
                    // is ever compared.
                    if (item.GetKind() != engine::SaveValue::Kind::Int) {
                        error = where + ": \"" + step.args[1] + "\" is not a list of whole numbers";
                        return false;
                    }
                    // The comma goes before every item but the first, and an empty list comes out
                    // as [].
                    text += (i > 0 ? "," : "") + std::to_string(item.AsInt());
                }
                text += "]";
                break;
            // Other kinds have no one-line form to compare with.
            default:
                error = where + ": \"" + step.args[1] + "\" is not a plain value";
                return false;
        }
        if (text != step.args[2]) {
            error = where + ": \"" + step.args[1] + "\" is " + text + ", not " + step.args[2];
            return false;
        }
        return true;
    };
    commands_["expect-unsaved"] = [this](const Step& step, std::string& error) {
        // expect-unsaved [USER/]FILE KEY: the saved file holds no such key (a missing file holds none).
        if (!Need(step, 2, 2, error)) {
            return false;
        }
        engine::SaveFile file = FileNamed(step.args[0]);
        if (file.Has(step.args[1])) {
            error = step.args[0] + " still has \"" + step.args[1] + "\"";
            return false;
        }
        return true;
    };
    commands_["clock"] = [this](const Step& step, std::string& error) {
        // clock 2026-12-29 23:59:50 +09:00
        static const std::regex date(R"((\d{4})-(\d{2})-(\d{2}))");
        static const std::regex time(R"((\d{2}):(\d{2}):(\d{2}))");
        static const std::regex zone(R"(([+-])(\d{2}):(\d{2}))");
        std::smatch d;
        std::smatch t;
        std::smatch z;
        // The count is tested first, as the matches after it read all three arguments.
        if (step.args.size() != 3 || !std::regex_match(step.args[0], d, date) ||
            !std::regex_match(step.args[1], t, time) || !std::regex_match(step.args[2], z, zone)) {
            error = "use: clock YYYY-MM-DD HH:MM:SS +HH:MM";
            return false;
        }
        const engine::Date day{std::stoi(d[1]), std::stoi(d[2]), std::stoi(d[3])};
        // The sign covers hours and minutes together: -03:30 is -(3 * 3600 + 30 * 60) = -12600
        // seconds.
        const int offset = (z[1] == "-" ? -1 : 1) * (std::stoi(z[2]) * 3600 + std::stoi(z[3]) * 60);
        const double local = static_cast<double>(day.DayNumber()) * 86400.0 + std::stoi(t[1]) * 3600 +
                             std::stoi(t[2]) * 60 + std::stoi(t[3]);
        // Local time is ahead of UTC by the offset, so 23:59:50 at +09:00, which is 32400 seconds,
        // is 14:59:50 UTC.
        const double utc = local - offset;
        // The clock then runs on with the game's real-time clock.
        engine::World& world = app_->World();
        // Taken now, so that the clock starts from the given moment however long the game has
        // already run: 30 real seconds later it reads utc + 30. The source refers to the world,
        // which is the one that holds the clock.
        const double startReal = world.GetTime().Real();
        world.Clock().Set([&world, utc, startReal] { return utc + (world.GetTime().Real() - startReal); }, offset);
        return true;
    };
    commands_["language"] = [this](const Step& step, std::string& error) {
        // The device's system language; the game reads it at its next start (restart) or when it asks again.
        if (!Need(step, 1, 1, error)) {
            return false;
        }
        // Both places are needed: options_ serves the next start and the "$language" of later
        // steps, the call below tells the application that is running.
        options_.systemLanguage = step.args[0];
        app_->SetSystemLanguage(step.args[0]);
        return true;
    };
    commands_["pause"] = [this](const Step& step, std::string& error) {
        if (!Need(step, 0, 0, error))
            return false;
        app_->Pause();
        return true;
    };
    commands_["resume"] = [this](const Step& step, std::string& error) {
        if (!Need(step, 0, 0, error))
            return false;
        app_->Resume();
        return true;
    };
    commands_["restart"] = [this](const Step& step, std::string& error) {
        // restart [as DEVICE]: the game starts again; as another phone it has a data folder and device id
        // of its own (a folder named after it beside this one's) and the same services.
        if (!Need(step, 0, 2, error) || (step.args.size() >= 1 && (step.args.size() != 2 || step.args[0] != "as"))) {
            error = "use: restart [as DEVICE]";
            return false;
        }
        if (step.args.size() == 2) {
            // The folder is named beside the present one, not inside it, so going to a second and
            // a third device gives sibling folders, and naming an earlier device goes back to its
            // data. The change stays in options_, so a plain restart afterwards is still that
            // device.
            options_.dataDir = options_.dataDir.parent_path() / step.args[1];
            options_.deviceId = step.args[1];
        }
        return StartApp(error);
    };
    commands_["save"] = [this](const Step& step, std::string& error) {
        // save [USER/]FILE KEY VALUE: presets a plain value as the game would store it: a whole number, a
        // decimal, true or false, a list of whole numbers in brackets ("[1,-2]"), a time in ISO form
        // ("2027-03-01T00:00:00Z"), names with times in braces ("{MONTHLY_PACK=2027-03-01T00:00:00Z}", a
        // purchase record), otherwise a text.
        if (!Need(step, 3, 3, error)) {
            return false;
        }
        const std::string& where = step.args[0];
        engine::SaveFile file = FileNamed(where);
        const std::string& key = step.args[1];
        const std::string& text = step.args[2];
        engine::StoreResult stored;
        char* end = nullptr;
        // Read ahead for the whole-number test further down: `end` then points at the first
        // character that was not part of a number. The list branch uses `end` again for its items,
        // which does no harm as the branches exclude each other.
        const long whole = std::strtol(text.c_str(), &end, 10);
        if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
            std::vector<int> list;
            const std::string inside = text.substr(1, text.size() - 2);
            // For "1,-2" the comma is at 1, giving "1", and the next search starts at 2, finds
            // none and is cut to the size 4, giving "-2"; `at` is then 5 and the loop ends. Empty
            // brackets never enter it and store an empty list.
            for (std::size_t at = 0; at < inside.size();) {
                const std::size_t comma = std::min(inside.find(',', at), inside.size());
                const std::string item = inside.substr(at, comma - at);
                const long number = std::strtol(item.c_str(), &end, 10);
                // strtol reads nothing from an empty item and still ends at the terminator, so
                // "1,,2" has to be caught by the test for empty.
                if (item.empty() || *end != '\0') {
                    error = "save: \"" + item + "\" in " + text + " is not a whole number";
                    return false;
                }
                list.push_back(static_cast<int>(number));
                at = comma + 1;
            }
            stored = file.Set(key, list);
        } else if (text.size() >= 2 && text.front() == '{' && text.back() == '}') {
            std::map<std::string, engine::UtcTime> stamps;
            const std::string inside = text.substr(1, text.size() - 2);
            for (std::size_t at = 0; at < inside.size();) {
                const std::size_t comma = std::min(inside.find(',', at), inside.size());
                const std::string item = inside.substr(at, comma - at);
                const std::size_t equals = item.find('=');
                // Without an equals sign nothing may be parsed: npos + 1 wraps round to 0, and the
                // whole item would be taken for a time.
                const std::optional<engine::UtcTime> time =
                    equals == std::string::npos ? std::nullopt : playerdata::ParseIso(item.substr(equals + 1));
                if (!time) {
                    error = "save: \"" + item + "\" in " + text + " is not NAME=TIME";
                    return false;
                }
                // A name given twice keeps its last time.
                stamps[item.substr(0, equals)] = *time;
                at = comma + 1;
            }
            stored = file.Set(key, stamps);
        } else if (text == "true" || text == "false") {
            stored = file.Set(key, text == "true");
        } else if (!text.empty() && *end == '\0') {
            // The order of the tests decides the kind. strtof would read "12" as well, so whole
            // numbers come first or they would be stored as decimals. An empty text also leaves
            // `end` at the terminator, hence the extra test, and is stored as text.
            stored = file.Set(key, static_cast<int>(whole));
        } else if (const float decimal = std::strtof(text.c_str(), &end); !text.empty() && *end == '\0') {
            stored = file.Set(key, decimal);
        } else if (const std::optional<engine::UtcTime> time = playerdata::ParseIso(text)) {
            // A date such as "2027-03-01T00:00:00Z" gets this far because both number readers stop
            // at its first dash.
            stored = file.Set(key, *time);
        } else {
            // What no other form has claimed is kept as text, so a mistyped time or number is
            // stored as written and not refused.
            stored = file.Set(key, text);
        }
        // A store that was refused fails the step at once.
        if (!stored) {
            error = where + ": " + stored.Message();
        }
        return static_cast<bool>(stored);
    };
    commands_["expect-file"] = [this](const Step& step, std::string& error) {
        // expect-file [USER/]FILE exists|missing
        if (!Need(step, 2, 2, error) || (step.args[1] != "exists" && step.args[1] != "missing")) {
            error = "use: expect-file [USER/]FILE exists|missing";
            return false;
        }
        const std::string& where = step.args[0];
        engine::SaveFile file = FileNamed(where);
        if (file.Exists() != (step.args[1] == "exists")) {
            error = where + (file.Exists() ? " exists" : " is missing");
            return false;
        }
        return true;
    };
    commands_["popup"] = [this](const Step& step, std::string& error) {
        // popup PATH: opens a popup the way the game does, to look at it.
        if (!Need(step, 1, 1, error)) {
            return false;
        }
        if (core::CPopupManager::Instance(app_->World()).OpenPopup(step.args[0]) == nullptr) {
            error = "the popup \"" + step.args[0] + "\" did not open";
            return false;
        }
        // Gives the new popup a frame before the next step looks at it or taps it.
        app_->Frame(kFrame);
        return true;
    };
    commands_["tree"] = [this](const Step& step, std::string& error) {
        if (!Need(step, 0, 0, error))
            return false;
        // The objects of the scene come first, then those that outlive a change of scene. Together
        // they are the roots of everything shown.
        for (auto lifetime : {engine::Lifetime::Scene, engine::Lifetime::Surviving}) {
            for (const engine::Object* root : app_->World().Roots(lifetime)) {
                PrintTree(*root, 0);
            }
        }
        return true;
    };
    commands_["write-state"] = [this](const Step& step, std::string& error) {
        // Every active object with its world position, in hierarchy order: two runs compare equal only
        // when the game went the same way.
        if (!Need(step, 1, 1, error)) {
            return false;
        }
        std::FILE* out = std::fopen(step.args[0].c_str(), "w");
        if (out == nullptr) {
            error = "cannot write " + step.args[0];
            return false;
        }
        // Named through std::function because the lambda calls itself for the children.
        std::function<void(const engine::Object&, int)> write = [&](const engine::Object& object, int depth) {
            if (!object.ActiveInHierarchy()) {
                return;
            }
            const glm::vec3 at = object.Position();
            std::fprintf(out, "%*s%s %.5f %.5f\n", depth * 2, "", object.Name().c_str(), at.x, at.y);
            for (const engine::Object* child : object.Children()) {
                write(*child, depth + 1);
            }
        };
        for (auto lifetime : {engine::Lifetime::Scene, engine::Lifetime::Surviving}) {
            for (const engine::Object* root : app_->World().Roots(lifetime)) {
                write(*root, 0);
            }
        }
        // The next random number shows whether both runs have drawn equally often, even when all
        // positions agree. Drawing it moves the generator on, so this command changes what
        // follows: runs to be compared must write their state at the same steps.
        std::fprintf(out, "random %u\n", app_->World().GetRandom().Next());
        std::fclose(out);
        return true;
    };
    commands_["allow-error"] = [this](const Step& step, std::string& error) {
        if (!Need(step, 1, 1, error))
            return false;
        // Holds from this step to the end of the driver, through restarts too. The text is a
        // fragment to be found in the line, so a short one lets many errors pass.
        allowedErrors_.push_back(step.args[0]);
        return true;
    };
}

// Works on a copy just before the step runs, since an earlier step may have changed the user or
// the language. It needs a started application to ask for the user id. The copy's `text` is left
// as the script wrote it, for the failure message.
Step Driver::Expand(const Step& step) const {
    Step expanded = step;
    const std::string& user = core::Game::Of(app_->World()).UserId();
    // "$language" is the language the script set, so that one included script can name its screenshots per
    // language; "none" before the script sets one.
    const std::string language = options_.systemLanguage.empty() ? "none" : options_.systemLanguage;
    const auto replace = [](std::string& arg, std::string_view name, const std::string& value) {
        // The search goes on behind the value just put in, so a value that contains the name
        // itself cannot keep the loop going. With user id 42, "$user/GameInfo.es3" becomes
        // "42/GameInfo.es3".
        for (auto at = arg.find(name); at != std::string::npos; at = arg.find(name, at + value.size())) {
            arg.replace(at, name.size(), value);
        }
    };
    for (std::string& arg : expanded.args) {
        replace(arg, "$user", user);
        replace(arg, "$language", language);
    }
    return expanded;
}

// A start that fails returns the application's own message, with no script line, and no step runs.
bool Driver::Run(const std::vector<Step>& steps, std::string& error) {
    return StartApp(error) && Continue(steps, error);
}

// Goes on with the application as it stands, so it can follow Run or an earlier Continue. It stops
// at the first step that fails. A step fails when its command says so or when an error that is not
// allowed was logged by its end; errors from starting the game count against the first step.
bool Driver::Continue(const std::vector<Step>& steps, std::string& error) {
    for (const Step& written : steps) {
        const Step step = Expand(written);
        auto command = commands_.find(step.command);
        std::string why;
        if (command == commands_.end()) {
            why = "unknown command \"" + step.command + "\"";
        } else {
            const bool done = command->second(step, why);
            if (app_) {
                // The saves of a step are durable at its end, and a flush the disk refused is told by then:
                // what a script sees never hangs on how fast the disk was.
                app_->Saves().Drain();
            }
            // The log is looked at only when the command succeeded, so the command's own reason is
            // not overwritten by a log line.
            if (done && !UnexpectedError(why)) {
                continue;
            }
        }
        error = step.file + ":" + std::to_string(step.line) + ": " + why + "\n    " + step.text;
        std::string ignored;
        // Goes through the same function as the scripts' pictures; if it cannot be taken, its
        // message is dropped and the real reason stands alone.
        if (app_ && SaveScreenshot("failure.png", ignored)) {
            error += "\n    the screen at that moment: failure.png";
        }
        return false;
    }
    // For a script with no steps, this is the check that catches what the start logged.
    std::string late;
    if (UnexpectedError(late)) {
        error = "after the last line: " + late;
        return false;
    }
    return true;
}

}  // namespace driver

namespace driver {

// Makes the bot when it is first needed and keeps it between steps, so its counters and what it
// has already seen carry over from one bot command to the next. StartApp drops it, and the
// counters then begin at 0 again.
Bot& Driver::Player() {
    if (!bot_) {
        Bot::Hands hands;
        hands.down = [this](int finger, glm::vec2 at) { Pointer(engine::InputEvent::Type::PointerDown, finger, at); };
        hands.move = [this](int finger, glm::vec2 at) { Pointer(engine::InputEvent::Type::PointerMove, finger, at); };
        hands.up = [this](int finger, glm::vec2 at) { Pointer(engine::InputEvent::Type::PointerUp, finger, at); };
        hands.where = [this](const std::string& name) -> std::optional<glm::vec2> {
            glm::vec2 at;
            std::string ignored;
            // To the bot, something not being on the screen is ordinary, so the message is thrown
            // away and it gets nothing instead of a point.
            if (name.empty() || !ScreenPoint(name, at, ignored)) {
                return std::nullopt;
            }
            return at;
        };
        bot_ = std::make_unique<Bot>(app_->World(), std::move(hands));
        // Brings in what the script set before there was a bot.
        bot_->settings = botSettings_;
    }
    return *bot_;
}

void Driver::AddBotCommands() {
    commands_["fury"] = [this](const Step& step, std::string& error) {
        // fury N: the hero's fury is N points (at most his maximum), as if he had earned it: for casting a
        // skill on cue.
        double amount = 0;
        if (!Need(step, 1, 1, error) || !ParseSeconds(step.args[0], amount)) {
            error = "use: fury POINTS";
            return false;
        }
        auto& player = run::CPlayerManager::Instance(app_->World());
        // AddFury adds to what the hero has, so he is emptied first; otherwise 30 on top of 50
        // would make 80.
        player.playerStat.fcurrentFury = 0;
        player.AddFury(static_cast<float>(amount));
        return true;
    };
    commands_["crystals"] = [this](const Step& step, std::string& error) {
        // crystals N: the player holds N free crystals and no paid ones, saved as a grant would be: for a
        // script that must know whether a price can be paid, whatever its run has found.
        double amount = 0;
        if (!Need(step, 1, 1, error) || !ParseSeconds(step.args[0], amount) || amount < 0) {
            error = "use: crystals AMOUNT (0 or more)";
            return false;
        }
        auto& resources = playerdata::CPlayerResourceManager::Instance(app_->World());
        // Both kinds are set so that together they make exactly N, and the save keeps the amount
        // through a restart. A fraction is cut off: 10.9 gives 10.
        resources.cashCrystal = 0;
        resources.freeCrystal = static_cast<int>(amount);
        resources.SaveResources();
        return true;
    };
    commands_["skill"] = [this](const Step& step, std::string& error) {
        // skill SLOT ID: the run's skill button SLOT (1 to 3) holds skill ID at level 1, as an offer would give
        // it: for casting a skill the player does not own.
        double slot = 0;
        double id = 0;
        if (!Need(step, 2, 2, error) || !ParseSeconds(step.args[0], slot) || !ParseSeconds(step.args[1], id) ||
            slot < 1 || slot > 3) {
            error = "use: skill SLOT ID (SLOT 1 to 3)";
            return false;
        }
        engine::World& world = app_->World();
        // Asked before the panel is touched, so an id without an effect leaves the buttons as they
        // were.
        if (!skills::CSkillManager::Instance(world).IsRealSkill(static_cast<int>(id))) {
            error = "skill: " + step.args[1] + " is not a skill with an effect";
            return false;
        }
        auto* panel = core::CGameManager::Instance(world).skillButtons.Get();
        if (panel == nullptr) {
            error = "skill: no skill buttons are shown";
            return false;
        }
        // Slots count from 0 inside, and the skill's code is its id with the level as last digit:
        // slot 2 with skill 12 becomes index 1 and code 121.
        panel->ChangeSkill(static_cast<int>(slot) - 1, static_cast<int>(id) * 10 + 1);
        return true;
    };
    commands_["bot"] = [this](const Step& step, std::string& error) {
        // bot SECONDS [until NAME]: the bot plays; with `until`, until an object of that name shows, and it
        // fails when it does not within the time.
        // bot set revive crystal|ad|giveup|wait / bot set reaction SECONDS / bot set skills|dodge|stand on|off
        // bot expect COUNTER [at-most] NUMBER: swings, dashes, skills, dodges, rooms, blessings, best-hit
        if (step.args.size() == 3 && step.args[0] == "set") {
            const std::string& what = step.args[1];
            const std::string& value = step.args[2];
            if (what == "revive") {
                const std::map<std::string, Bot::Revive> answers = {{"crystal", Bot::Revive::Crystal},
                                                                    {"ad", Bot::Revive::Ad},
                                                                    {"giveup", Bot::Revive::GiveUp},
                                                                    {"wait", Bot::Revive::Wait}};
                const auto it = answers.find(value);
                if (it == answers.end()) {
                    error = "use: bot set revive crystal|ad|giveup|wait";
                    return false;
                }
                botSettings_.revive = it->second;
            } else if (what == "reaction") {
                if (!ParseSeconds(value, botSettings_.reaction)) {
                    error = "use: bot set reaction SECONDS";
                    return false;
                }
            } else if (what == "skills" && (value == "on" || value == "off")) {
                botSettings_.useSkills = value == "on";
            } else if (what == "dodge" && (value == "on" || value == "off")) {
                botSettings_.dodge = value == "on";
            } else if (what == "stand" && (value == "on" || value == "off")) {
                botSettings_.stand = value == "on";
            } else {
                error = "unknown bot setting \"" + what + " " + value + "\"";
                return false;
            }
            // The settings are kept in the driver for bots still to be made, and a bot already
            // playing gets them at once.
            if (bot_) {
                bot_->settings = botSettings_;
            }
            return true;
        }
        if (step.args.size() == 1 && step.args[0] == "outfit") {
            std::printf("bot: outfit%s\n", Player().Outfit().c_str());
            return true;
        }
        if ((step.args.size() == 3 || (step.args.size() == 4 && step.args[2] == "at-most")) &&
            step.args[0] == "expect") {
            // Without a bot so far, this makes one, and all its counters are 0.
            Bot& bot = Player();
            const std::map<std::string, int> counters = {{"swings", bot.swings},     {"dashes", bot.dashes},
                                                         {"skills", bot.skillsCast}, {"dodges", bot.dodges},
                                                         {"rooms", bot.roomsChosen}, {"blessings", bot.blessingsPicked},
                                                         {"best-hit", bot.bestHit}};
            const auto it = counters.find(step.args[1]);
            if (it == counters.end()) {
                error = "unknown bot counter \"" + step.args[1] + "\"";
                return false;
            }
            // The number is the last argument with or without "at-most".
            const std::string& bound = step.args.back();
            int limit = 0;
            if (!ParseInt(bound, limit)) {
                error = "use: bot expect COUNTER [at-most] NUMBER";
                return false;
            }
            const bool atMost = step.args.size() == 4;
            // Either bound includes the number itself: "swings 5" passes with 5 or more, "swings
            // at-most 5" with 5 or fewer.
            if (atMost ? it->second > limit : it->second < limit) {
                error = "the bot's " + step.args[1] + " are " + std::to_string(it->second) +
                        (atMost ? ", more than " : ", fewer than ") + bound;
                return false;
            }
            return true;
        }
        double seconds = 0;
        if ((step.args.size() != 1 && step.args.size() != 3) || !ParseSeconds(step.args[0], seconds) ||
            (step.args.size() == 3 && step.args[1] != "until")) {
            error = "use: bot SECONDS [until NAME]";
            return false;
        }
        Bot& bot = Player();
        const std::string until = step.args.size() == 3 ? step.args[2] : "";
        // Looks for the object before each frame of play, so one that already shows ends the step
        // after 0.0 s. The 1e-9 makes up for rounding, as in RunUntil.
        for (double played = 0; played <= seconds + 1e-9; played += kFrame) {
            if (!until.empty() && FindVisible(until) != nullptr) {
                // How long the bot took is what a balance measurement reads.
                std::printf("bot: %s after %.1f s\n", until.c_str(), played);
                // Lifts the fingers and lets a frame take that in, so the next step does not begin
                // with the stick still held.
                bot.Release();
                app_->Frame(kFrame);
                return true;
            }
            // The bot acts on what the last frame left on the screen, and the frame after it takes
            // in its touches. The other way round, they would wait until the next round.
            bot.Step(kFrame);
            app_->Frame(kFrame);
        }
        bot.Release();
        app_->Frame(kFrame);
        // Without "until", playing out the time is the success; with it, running out of time is
        // the failure.
        if (!until.empty()) {
            error = "\"" + until + "\" did not show within " + step.args[0] + " s of play";
            return false;
        }
        return true;
    };
}

}  // namespace driver
