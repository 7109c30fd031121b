#pragma once
// The mixer behind the game's voices, on SDL2_mixer.

#include <memory>
#include <string>

#include "engine/audio/audio.h"

namespace engine::platform {

/// Opens the audio device; nullptr with the reason in `error` when there is none (the game then runs
/// silently).
std::unique_ptr<AudioOutput> OpenAudio(std::string& error);

}  // namespace engine::platform
