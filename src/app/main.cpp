// The game's program: options, the window, and the frame loop.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/application.h"
#include "engine/log.h"
#include "engine/platform/sdl_audio.h"
#include "engine/platform/window.h"
#include "engine/ui/ui_system.h"

namespace {

/// When the program started, as near as its own code can tell: its statics are made before anything else runs.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

/// The program's icon, cut from its baked atlas; empty when it cannot be read (the window then has none).
engine::Image LoadIcon(const std::filesystem::path& assets) {
    engine::Image atlas;
    engine::Image icon;
    std::string error;
    std::ifstream description(assets / "Icon.atlas.json");
    if (!description || !engine::LoadPng(assets / "Icon.atlas.png", atlas, error)) {
        return icon;
    }
    const auto json = nlohmann::json::parse(description, nullptr, false);
    if (!json.is_object() || !json.contains("sprites") || json["sprites"].empty()) {
        return icon;
    }
    const auto& sprite = json["sprites"][0];
    const int x = sprite.value("x", 0);
    const int y = sprite.value("y", 0);
    icon.width = std::min(sprite.value("w", 0), atlas.width - x);
    icon.height = std::min(sprite.value("h", 0), atlas.height - y);
    if (icon.width <= 0 || icon.height <= 0) {
        return {};
    }
    icon.pixels.resize(static_cast<std::size_t>(icon.width) * icon.height * 4);
    for (int row = 0; row < icon.height; ++row) {
        for (int column = 0; column < icon.width; ++column) {
            const std::uint8_t* from = atlas.At(x + column, y + row);
            std::uint8_t* to = icon.At(column, row);
            // The atlas holds premultiplied colour; the window system wants it straight.
            const int alpha = from[3];
            for (int c = 0; c < 3; ++c) {
                to[c] = alpha == 0 ? 0 : static_cast<std::uint8_t>(std::min(255, from[c] * 255 / alpha));
            }
            to[3] = from[3];
        }
    }
    return icon;
}

/// How many frames reached the screen each second while the window was shown, told in the log at the end: what
/// a player on a slow machine would want to know of a choppy game.
class FramePace {
public:
    using Clock = std::chrono::steady_clock;
    void Shown(Clock::time_point at) {
        if (frames_ == 0) {
            secondStart_ = at;
        }
        ++frames_;
        ++inSecond_;
        if (at - secondStart_ >= std::chrono::seconds(1)) {
            // The first second holds the scene's loading, not the game's pace.
            if (seconds_ > 0) {
                slowest_ = std::min(slowest_, inSecond_);
            }
            ++seconds_;
            secondStart_ = at;
            inSecond_ = 0;
        }
    }
    /// Minimised: the second in progress does not count.
    void Break() {
        inSecond_ = 0;
        secondStart_ = Clock::now();
    }
    void Report() const {
        if (seconds_ > 1) {
            engine::log::Info("{} frames shown; at least {} in each second after the first", frames_, slowest_);
        }
    }

private:
    long frames_ = 0;
    long seconds_ = 0;
    long inSecond_ = 0;
    long slowest_ = 1000000;
    Clock::time_point secondStart_;
};

int Run(int argc, char** argv) {
    CLI::App cli{"Furybound: fight through generated floors, one room at a time."};
    cli.set_version_flag("--version", std::string("Furybound ") + FURY_VERSION);
    app::Options options;
    std::string windowSize;
    cli.add_option("--data-dir", options.dataDir, "Folder for saved games (default: the XDG data folder)");
    cli.add_option("--services-dir", options.servicesDir, "Folder for the local online services' state");
    cli.add_option("--device-id", options.deviceId, "This device's identifier");
    cli.add_option("--window", windowSize, "Window size in pixels, e.g. 720x1280 (default: fit the desktop)");
    cli.add_option("--scene", options.scene, "Scene to start in")->group("");
    cli.add_option("--terms-page", options.termsPage, "Address of the terms of service (default: none)");
    cli.add_option("--terms-page-ko", options.termsPageKo, "Address of the Korean terms of service");
    cli.add_option("--privacy-page", options.privacyPage, "Address of the privacy policy (default: none)");
    cli.add_option("--privacy-page-ko", options.privacyPageKo, "Address of the Korean privacy policy");
    cli.add_option("--store-page", options.storePage, "Address of the store page the update prompt opens");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            return cli.exit(error);
        }
        std::fprintf(stderr, "furybound: %s (see --help)\n", error.what());
        return 2;
    }
    if (!windowSize.empty()) {
        options.window = app::ParseWindowSize(windowSize);
        if (!options.window) {
            std::fprintf(stderr, "furybound: --window wants WIDTHxHEIGHT such as 720x1280, not \"%s\"\n",
                         windowSize.c_str());
            return 2;
        }
    }
    app::CompleteOptions(options, argv[0]);
#ifdef FURY_LIVE_SOURCES
    app::AddLiveSources(options, FURY_LIVE_SOURCES);
#endif

    std::error_code missing;
    if (!std::filesystem::is_directory(options.assetsDir, missing)) {
        std::fprintf(stderr, "furybound: the game's assets are missing: no folder %s (build the game first)\n",
                     options.assetsDir.string().c_str());
        return 1;
    }
    engine::WindowOptions windowOptions;
    if (options.window) {
        windowOptions.size = glm::ivec2(options.window->width, options.window->height);
    }
    windowOptions.icon = LoadIcon(options.assetsDir);
    std::string error;
    auto window = engine::Window::Open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "furybound: %s\n", error.c_str());
        return 1;
    }
    const std::string driver = window->VideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        // Nobody would see it: without a display the game has nothing to show on.
        std::fprintf(stderr, "furybound: no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)\n");
        return 1;
    }
    std::string audioError;
    auto audio = engine::platform::OpenAudio(audioError);
    if (!audio) {
        engine::log::Warning("no sound ({}); the game runs silently", audioError);
    }
    const glm::ivec2 drawable = window->DrawableSize();
    app::Application application({options, std::move(audio), &window->Device(), drawable.x, drawable.y});
    if (!application.Start(error)) {
        std::fprintf(stderr, "furybound: %s\n", error.c_str());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16667);
    std::vector<engine::InputEvent> events;
    // While minimised nothing is drawn, and the loop looks for the window's events only a few times a second.
    constexpr auto kMinimisedWait = std::chrono::milliseconds(100);
    auto last = Clock::now();
    bool textInput = false;
    bool minimised = false;
    bool shown = false;
    FramePace pace;
    while (!application.QuitRequested()) {
        const auto start = Clock::now();
        events.clear();
        window->PollEvents(events);
        bool quitting = false;
        for (const engine::InputEvent& event : events) {
            application.HandleEvent(event);
            if (event.type == engine::InputEvent::Type::Paused) {
                minimised = true;
            }
            if (event.type == engine::InputEvent::Type::Resumed) {
                minimised = false;
                last = Clock::now();  // Time spent minimised counts on neither clock.
            }
            quitting = quitting || event.type == engine::InputEvent::Type::Quit;
        }
        // A quit is taken at the end of a frame: a window closed while minimised still gets the one that ends it.
        if (minimised && !quitting) {
            pace.Break();
            std::this_thread::sleep_until(start + kMinimisedWait);
            continue;
        }
        const auto now = Clock::now();
        application.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        // The input method's window shows only while a text field has the keyboard.
        const bool typing = application.Ui().WantsTextInput();
        if (typing != textInput) {
            textInput = typing;
            if (typing) {
                window->StartTextInput(application.Ui().TextInputRect());
            } else {
                window->StopTextInput();
            }
        }
        application.Draw();
        window->Present();
        if (!shown) {
            shown = true;
            engine::log::Info("first frame shown {:.0f} ms after the start",
                              std::chrono::duration<double, std::milli>(Clock::now() - kProgramStart).count());
        }
        pace.Shown(Clock::now());
        std::this_thread::sleep_until(start + kFrame);
    }
    pace.Report();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return Run(argc, argv);
}
