// A whole run of chapter 3 played by the bot in the real game, from the lobby to the result screen, with a set
// fit for it (rare items at level 10) and crystals to revive with, as tests/scripts/boss_king.drive plays it.
// The saves go to a folder on the disk, as a phone's do.
//
// Each frame is timed in two parts: the game's frame (the world's tick: the bot's look at the screen is not
// the game's work and is left out) and the drawing sent to a recording device. run_speed is the game seconds
// played per wall second of the ticks alone; run_cpu_p99_ms is the 99th percentile of tick and drawing
// together, and run_worst_frame_ms the worst of them outside the scene fades (which hide the scene loads).
// Drawn by GL instead, the run gives the memory the game holds while it draws at 720 x 1280.

#include "run_bench.h"

#include <GLES3/gl3.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "driver/bot.h"
#include "driver/driver.h"
#include "driver/new_player.h"
#include "driver/script.h"
#include "engine/render/recording_device.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_fader.h"
#include "engine/scene/world.h"
#include "percentile.h"

namespace bench {

namespace {

constexpr double kFrame = 1.0 / 60.0;
/// Longer than any run of the chapter the bot has played (some 400 to 600 game seconds).
constexpr double kLongestRun = 1500.0;

double Milliseconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

/// The most memory the process has held so far, in MiB.
double PeakRssMib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atof(line.c_str() + 6) / 1024.0;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// The memory the process holds now, in MiB.
double RssMib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atof(line.c_str() + 6) / 1024.0;
        }
    }
    return 0;
}

/// What each draw call of the last recorded frame read, camera by camera (a camera sets its own view): its
/// colour texture's size, "+glyphs" where it read a glyph page as well (or "glyphs" alone), and its quads; to
/// see where a frame's calls go.
std::string DescribeCalls(const engine::RecordingDevice& device) {
    std::string out;
    const float* view = nullptr;
    for (const auto& draw : device.Draws()) {
        if (view == nullptr || !std::equal(draw.transform, draw.transform + 4, view)) {
            view = draw.transform;
            out +=
                "\nrun:   camera " + std::to_string(static_cast<int>(std::lround(2.0f / draw.transform[1]))) + " high:";
        }
        std::string read;
        if (const auto found = device.Textures().find(draw.textures.colour.value); found != device.Textures().end()) {
            read = std::to_string(found->second.width) + "x" + std::to_string(found->second.height);
        }
        if (draw.textures.coverage) {
            read += read.empty() ? "glyphs" : "+glyphs";
        }
        out += " " + read + "*" + std::to_string(draw.quadCount);
    }
    return out;
}

struct Frame {
    double tick = 0;
    double draw = 0;
    double gameTime = 0;
    /// The steady clock's reading at the frame's start, to find the frame in a profile.
    double clock = 0;
    bool fading = false;
    std::string scene;
};

class RunBench {
public:
    RunBench(const std::filesystem::path& data, RunDrawing drawing)
        : game_("furybound-bench-run", data, "bench-device"), drawing_(drawing) {
        // Recorded, no GL is opened; else the driver draws by GL into an offscreen window of 720 x 1280.
        setenv("SDL_VIDEODRIVER", drawing == RunDrawing::Recorded ? "dummy" : "offscreen", 1);
        driver_ = std::make_unique<driver::Driver>(game_.Options());
    }

    /// Brings a player who has cleared chapter 2 to the lobby and presses Play on chapter 3: the run starts
    /// with the lobby's fade, as a player's does.
    bool ToChapter(std::string& error) {
        if (!Script(R"(wait-for object TouchPrompt 20
)",
                    error)) {
            return false;
        }
        Draw();
        titleRss_ = PeakRssMib();
        // The title is already showing, so the new player's first wait for it passes at once.
        return Script(driver::NewPlayerToLobby("Bench#3") + R"(save $user/Resources.es3 FreeCrystal 300
save $user/GameInfo.es3 ClearChapterNum 2
save $user/Setting.es3 ChapterNum 3
save $user/Equip.es3 EquipList [-310010000,-320010000,-330010000,-340010000,-350010000,-360010000]
)" + driver::kRestartToLobby +
                          "tap PlayButton\n",
                      error);
    }

    /// The bot plays until the result screen shows; every frame's times.
    bool Play(std::string& error) {
        driver::Bot& bot = driver_->Player();
        bot.settings.revive = driver::Bot::Revive::Crystal;
        engine::World& world = driver_->App().World();
        for (double played = 0; played < kLongestRun; played += kFrame) {
            if (world.FindActive("ExitText") != nullptr) {
                bot.Release();
                return true;
            }
            bot.Step(kFrame);
            Frame frame;
            frame.fading = Fading();
            const auto start = std::chrono::steady_clock::now();
            driver_->App().Frame(kFrame);
            const auto ticked = std::chrono::steady_clock::now();
            Draw();
            frame.tick = Milliseconds(start, ticked);
            frame.draw = Milliseconds(ticked, std::chrono::steady_clock::now());
            frame.fading = frame.fading || Fading();
            frame.gameTime = played;
            frame.clock = std::chrono::duration<double>(start.time_since_epoch()).count();
            frame.scene = world.SceneName();
            const int drawCalls = driver_->App().Renderer().Stats().drawCalls;
            if (drawCalls > drawCalls_) {
                drawCalls_ = drawCalls;
                const auto* recorded =
                    dynamic_cast<const engine::RecordingDevice*>(&driver_->App().Renderer().Device());
                std::fprintf(stderr, "run: %d draw calls at %.2f s in %s%s\n", drawCalls, played, frame.scene.c_str(),
                             recorded != nullptr ? DescribeCalls(*recorded).c_str() : "");
            }
            if (drawing_ == RunDrawing::Gl && frames_.size() % 1800 == 0) {
                // How the memory grows over the run, every 30 s of play.
                std::fprintf(stderr, "run: %.1f MiB held at %.0f s, %.1f at the most so far\n", RssMib(), played,
                             PeakRssMib());
            }
            frames_.push_back(std::move(frame));
        }
        error = "the bot did not reach the result screen within " + std::to_string(static_cast<int>(kLongestRun)) +
                " s of play";
        return false;
    }

    void Report() const {
        if (drawing_ == RunDrawing::Gl) {
            std::printf("title_rss_mib %.1f\n", titleRss_);
            std::printf("peak_rss_mib %.1f\n", PeakRssMib());
            return;
        }
        double ticks = 0;
        std::vector<double> whole;
        std::vector<const Frame*> outsideFades;
        for (const Frame& frame : frames_) {
            ticks += frame.tick;
            whole.push_back(frame.tick + frame.draw);
            if (!frame.fading) {
                outsideFades.push_back(&frame);
            }
        }
        std::sort(outsideFades.begin(), outsideFades.end(),
                  [](const Frame* a, const Frame* b) { return a->tick + a->draw > b->tick + b->draw; });
        const double gameSeconds = static_cast<double>(frames_.size()) * kFrame;
        // Where the slowest frames fall, for whoever looks into them.
        for (std::size_t i = 0; i < std::min<std::size_t>(8, outsideFades.size()); ++i) {
            const Frame& frame = *outsideFades[i];
            std::fprintf(stderr, "run: slow frame at %.2f s in %s (clock %.3f): tick %.2f ms, drawing %.2f ms\n",
                         frame.gameTime, frame.scene.c_str(), frame.clock, frame.tick, frame.draw);
        }
        std::printf("run_game_seconds %.1f\n", gameSeconds);
        std::printf("run_speed %.1f\n", gameSeconds / (ticks / 1000.0));
        std::printf("run_cpu_p50_ms %.3f\n", Percentile(whole, 0.5));
        std::printf("run_cpu_p99_ms %.3f\n", Percentile(whole, 0.99));
        std::printf("run_worst_frame_ms %.3f\n",
                    outsideFades.empty() ? 0.0 : outsideFades.front()->tick + outsideFades.front()->draw);
        std::printf("run_draw_calls %d\n", drawCalls_);
    }

private:
    bool Script(const std::string& text, std::string& error) {
        std::vector<driver::Step> steps;
        if (!driver::ReadScriptText(text, "run bench", game_.Folder(), steps, error)) {
            return false;
        }
        return started_ ? driver_->Continue(steps, error) : (started_ = driver_->Run(steps, error));
    }
    bool Fading() {
        auto* fader = driver_->App().World().Find<engine::SceneFader>();
        return fader != nullptr && fader->IsFading();
    }
    void Draw() {
        driver_->App().Draw();
        if (drawing_ == RunDrawing::Gl) {
            // As the game's loop does. The driver's window is never shown, so showing it does not wait for the
            // frame: without waiting here the software rasteriser piles up every frame's buffers.
            driver_->Present();
            glFinish();
        }
    }

    driver::ScratchGame game_;
    RunDrawing drawing_;
    std::unique_ptr<driver::Driver> driver_;
    bool started_ = false;
    std::vector<Frame> frames_;
    int drawCalls_ = 0;
    double titleRss_ = 0;
};

}  // namespace

bool MeasureRun(const std::filesystem::path& data, RunDrawing drawing) {
    RunBench bench(data, drawing);
    std::string error;
    if (!bench.ToChapter(error) || !bench.Play(error)) {
        std::fprintf(stderr, "run bench: %s\n", error.c_str());
        return false;
    }
    bench.Report();
    return true;
}

}  // namespace bench
