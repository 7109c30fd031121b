#pragma once
// A sound effect written as a recipe: layers of sox effects, each making one sound out of silence, mixed
// together. The format is described in docs/content.md; an example:
//
//   # A sword swing: a fast airy sweep with a thin ring on top.
//   peak -3
//   layer synth 0.25 pinknoise sinc 900-5000 fade q 0.03 0.25 0.15
//   layer at 0.04 synth 0.3 sine 2600 fade 0 0.3 0.28 gain -20

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

struct SoundLayer {
    int line = 0;
    double at = 0;                     // seconds of silence before the layer starts
    std::vector<std::string> effects;  // sox effects and their arguments
};

struct SoundRecipe {
    int rate = 44100;
    int channels = 1;
    double peak = -1;                   // dBFS the mix is normalised to
    std::optional<double> loopSeconds;  // a loop's length; what sounds past it folds back onto the start
    std::vector<SoundLayer> layers;
};

/// Reads a recipe; a bad line is a bake::Error naming `file` and the line.
SoundRecipe ParseRecipe(std::string_view text, const std::filesystem::path& file);

/// The peak levels a baked sound may be normalised to, in dBFS: loud enough to hear, with room for the encoder.
inline constexpr double kQuietestPeak = -40;
inline constexpr double kLoudestPeak = -0.5;

}  // namespace bake
