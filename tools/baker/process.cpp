/*
 * Starts a child process with its output sent to files, waits for it, then reads the files back. A
 * program that runs and fails is not an error here: its exit code is returned and the caller
 * decides. Tail shortens the collected output to one line for the caller's message.
 */
#include "baker/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "baker/error.h"

// POSIX leaves this declaration to the program; it hands the baker's own environment to the child.
extern char** environ;

namespace bake {

namespace {

// Closes the spawn attributes on every way out.
struct SpawnActions {
    posix_spawn_file_actions_t actions;
    SpawnActions() { posix_spawn_file_actions_init(&actions); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
    // A copy would destroy the same actions twice.
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
};

// A file that cannot be opened gives an empty string, so a missing log does not hide the exit
// code.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The log's folder must exist already. Reusing a log name overwrites the earlier output, so the
// result is read into strings before returning.
ProcessResult Run(const std::vector<std::string>& args, const std::filesystem::path& logFile) {
    if (args.empty()) {
        throw Error("internal error: no program to run");
    }
    std::filesystem::path errorFile = logFile;
    errorFile += ".err";
    SpawnActions spawn;
    // A program that reads its input gets an immediate end of file and cannot hang the build.
    posix_spawn_file_actions_addopen(&spawn.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&spawn.actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&spawn.actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);

    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) {
        // The pointers borrow from `args`, which outlives the spawn call; the cast only meets the
        // C signature.
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);

    pid_t pid = 0;
    // Returns the error number itself and does not set errno.
    const int spawned = posix_spawnp(&pid, argv[0], &spawn.actions, nullptr, argv.data(), environ);
    if (spawned != 0) {
        throw Error(fmt::format("cannot run {}: {}", args[0], std::strerror(spawned)));
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // A signal may interrupt the wait while the child is still running, so only other errors
        // end it.
        if (errno != EINTR) {
            throw Error(fmt::format("lost track of {}: {}", args[0], std::strerror(errno)));
        }
    }
    ProcessResult result;
    // A child killed by signal 9 gives 137, as in a shell.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.standardOutput = ReadAll(logFile);
    result.output = result.standardOutput + ReadAll(errorFile);
    return result;
}

std::string Tail(const std::string& output, int lines) {
    std::vector<std::string> kept;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.find_first_not_of(" \t\r") != std::string::npos) {
            kept.push_back(line);
        }
    }
    if (kept.empty()) {
        return "(no output)";
    }
    // Ten lines kept and a limit of 3 start at index 7; blank lines were dropped before counting.
    const std::size_t first = kept.size() > static_cast<std::size_t>(lines) ? kept.size() - lines : 0;
    std::string tail;
    for (std::size_t i = first; i < kept.size(); ++i) {
        tail += (i == first ? "" : " | ") + kept[i];
    }
    return tail;
}

}  // namespace bake
