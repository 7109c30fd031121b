#pragma once
// A whole run of chapter 3 in the real game, played by the bot: how fast the game runs and how its frames hold
// up from the lobby to the result screen.

#include <filesystem>

namespace bench {

/// How the run's frames are drawn.
enum class RunDrawing {
    /// Into a recording device: all the work but the rasterising, for the frame and speed figures.
    Recorded,
    /// By real GL into an offscreen window of 720 x 1280, for the memory figures.
    Gl,
};

/// Prints the run figures ("run_speed", "run_cpu_p99_ms", "run_worst_frame_ms", "run_draw_calls" when recorded;
/// "title_rss_mib" and "peak_rss_mib" when drawn by GL); false when the run could not be played, with the
/// reason printed.
bool MeasureRun(const std::filesystem::path& data, RunDrawing drawing);

}  // namespace bench
