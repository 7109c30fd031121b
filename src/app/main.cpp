// The game's program: options, the window, and the frame loop.

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/application.h"
#include "engine/log.h"
#include "engine/platform/sdl_audio.h"

namespace {

int Run(int argc, char** argv) {
    CLI::App cli{"Furybound: fight through generated floors, one room at a time."};
    cli.set_version_flag("--version", std::string("Furybound ") + FURY_VERSION);
    app::Options options;
    std::string window;
    cli.add_option("--data-dir", options.dataDir, "Folder for saved games (default: the XDG data folder)");
    cli.add_option("--services-dir", options.servicesDir, "Folder for the local online services' state");
    cli.add_option("--device-id", options.deviceId, "This device's identifier");
    cli.add_option("--window", window, "Window size in pixels, e.g. 720x1280 (default: fit the desktop)");
    cli.add_option("--scene", options.scene, "Scene to start in")->group("");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            return cli.exit(error);
        }
        std::fprintf(stderr, "furybound: %s (see --help)\n", error.what());
        return 2;
    }
    if (!window.empty()) {
        options.window = app::ParseWindowSize(window);
        if (!options.window) {
            std::fprintf(stderr, "furybound: --window wants WIDTHxHEIGHT such as 720x1280, not \"%s\"\n",
                         window.c_str());
            return 2;
        }
    }
    app::CompleteOptions(options, argv[0]);
    if (options.scene.empty()) {
        options.scene = "Sample";
    }

    std::string audioError;
    auto audio = engine::platform::OpenAudio(audioError);
    if (!audio) {
        engine::log::Warning("no sound: {}", audioError);
    }
    app::Application application({options, std::move(audio)});
    std::string error;
    if (!application.Start(error)) {
        std::fprintf(stderr, "furybound: %s\n", error.c_str());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!application.QuitRequested()) {
        const auto now = Clock::now();
        application.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return Run(argc, argv);
}
