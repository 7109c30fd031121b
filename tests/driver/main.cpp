// furybound-drive [--data-dir DIR] [--services-dir DIR] [--device-id ID] [--seed N] [--window WxH] SCRIPT|-

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "driver/driver.h"

#if defined(__SANITIZE_ADDRESS__)
// The driver draws through the system's GL driver, which keeps memory it never gives back and unloads itself
// before the leak check could tell its allocations from ours. The game's own are checked by the unit tests,
// which draw on a recording device; here the address and undefined-behaviour checks stay on.
extern "C" int __lsan_is_turned_off() {
    return 1;
}
#endif

int main(int argc, char** argv) {
    CLI::App cli{"Runs the game headless on a simulated clock and plays a script against it."};
    app::Options options;
    std::string window;
    std::string script;
    cli.add_option("--data-dir", options.dataDir, "Folder for saved games");
    cli.add_option("--services-dir", options.servicesDir, "Folder for the local online services' state");
    cli.add_option("--device-id", options.deviceId, "This device's identifier");
    cli.add_option("--seed", options.seed, "Seed of the game's random source");
    cli.add_option("--window", window, "Screen size in pixels, e.g. 720x1280");
    cli.add_option("--scene", options.scene, "Scene to start in (default: the first scene)");
    cli.add_option("script", script, "The script file, or - for standard input")->required();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error);
    }
    if (!window.empty()) {
        options.window = app::ParseWindowSize(window);
        if (!options.window) {
            std::fprintf(stderr, "furybound-drive: --window wants WIDTHxHEIGHT, not \"%s\"\n", window.c_str());
            return 2;
        }
    }
    app::CompleteOptions(options, argv[0]);

    std::vector<driver::Step> steps;
    std::string error;
    bool read = false;
    if (script == "-") {
        std::stringstream buffer;
        buffer << std::cin.rdbuf();
        read = driver::ReadScriptText(buffer.str(), "stdin", std::filesystem::current_path(), steps, error);
    } else {
        read = driver::ReadScript(script, steps, error);
    }
    if (!read) {
        std::fprintf(stderr, "furybound-drive: %s\n", error.c_str());
        return 2;
    }
    driver::Driver driver(options);
    if (!driver.Run(steps, error)) {
        std::fprintf(stderr, "FAILED %s\n", error.c_str());
        return 1;
    }
    std::printf("passed: %zu lines\n", steps.size());
    return 0;
}
