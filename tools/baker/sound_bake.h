#pragma once
// Baking one sound source into an Ogg Vorbis file: music and effects in ABC notation are played through a
// General MIDI sound font; recipes (.sox) are layers of sox effects mixed together. Loops are folded so that
// their ringing tail continues at the start, every sound is normalised to its peak, and the encoded file is
// measured so that nothing leaves the bake clipped.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bake {

struct SoundTools {
    std::string abc2midi = "abc2midi";
    std::string fluidsynth = "fluidsynth";
    std::string sox = "sox";
    std::string oggenc = "oggenc";
    std::filesystem::path soundFont;  // needed for ABC sources
};

struct SoundLevels {
    double seconds = 0;
    double peakDb = 0;
    double rmsDb = 0;
};

/// Bakes `source` (.abc or .sox) into `output` (.ogg), replacing it only once complete. Throws bake::Error
/// naming the source, and its line where one is at fault.
SoundLevels BakeSound(const std::filesystem::path& source, const std::filesystem::path& output,
                      const SoundTools& tools);

/// The bake settings of an ABC source, from its "%%bake" lines: "%%bake loop" and "%%bake peak -3".
struct AbcSettings {
    bool loop = false;
    double peak = -1;
};
AbcSettings ReadAbcSettings(std::string_view text, const std::filesystem::path& file);

/// Turns abc2midi's report into an error naming the source's line, when it complains about anything.
void CheckAbc2midiReport(std::string_view report, const std::filesystem::path& file);

/// Reads `sox <file> -n stats`.
SoundLevels MeasureLevels(const SoundTools& tools, const std::filesystem::path& file,
                          const std::filesystem::path& scratch, const std::filesystem::path& source);

}  // namespace bake
