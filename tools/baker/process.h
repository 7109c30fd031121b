#pragma once
// Running the programs the bake relies on (the SVG renderer, the MIDI synthesiser, sox and the Ogg encoder) as
// child processes, with an argument list and no shell in between, so that no file name is ever parsed as a
// command.

#include <filesystem>
#include <string>
#include <vector>

namespace bake {

struct ProcessResult {
    int exitCode = 0;  // 128 + the signal number when the program was killed
    std::string standardOutput;
    std::string output;  // standard output, then standard error: for messages
};

/// Runs `args[0]` (a path, or a name looked up in PATH) with the rest as its arguments and waits for it. Its
/// output goes through `logFile` and `logFile` + ".err", which are left in place. Throws bake::Error when the
/// program cannot be started.
ProcessResult Run(const std::vector<std::string>& args, const std::filesystem::path& logFile);

/// The last lines of a program's output, for error messages.
std::string Tail(const std::string& output, int lines = 6);

}  // namespace bake
