#pragma once
// Reading the length of a piece from the MIDI file that its notation becomes, so that a music loop can be cut
// at exactly its last bar line.

#include <filesystem>
#include <string_view>

namespace bake {

/// The piece's length in seconds: the end of its longest track, rounded to the nearest quarter note (the
/// notation tool ends tracks a few ticks past the last bar line), timed with the file's tempo changes.
double MidiLoopSeconds(std::string_view bytes, const std::filesystem::path& file);

}  // namespace bake
