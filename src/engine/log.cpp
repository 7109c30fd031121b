/*
 * Keeps one process-wide list of sinks and a console threshold, and passes each written line to
 * both. Write hands the line to the sinks first, then prints it to standard error if its level
 * reaches the threshold. A Capture is itself a sink, registered for as long as it lives.
 */
#include "engine/log.h"

#include <cstdio>
#include <utility>

namespace engine::log {
namespace {

struct SinkEntry {
    int id;
    Sink sink;
};

struct State {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
};

// Built on first use, so logging works even from another file's static initialisers.
State& GetState() {
    static State state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Write(LogLevel level, std::string_view text) {
    State& state = GetState();
    const LogLine line{level, std::string(text)};
    // Sinks run while the list is being walked, so a sink must not add or remove sinks.
    for (auto it = state.sinks.rbegin(); it != state.sinks.rend(); ++it) {
        it->sink(line);
    }
    if (level >= state.consoleLevel) {
        // The precision bounds the print because a string_view need not end in a null.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
}

int AddSink(Sink sink) {
    State& state = GetState();
    state.sinks.push_back({state.nextId, std::move(sink)});
    return state.nextId++;
}

void RemoveSink(int id) {
    auto& sinks = GetState().sinks;
    // An unknown id removes nothing.
    std::erase_if(sinks, [id](const SinkEntry& entry) { return entry.id == id; });
}

void SetConsoleLevel(LogLevel level) {
    GetState().consoleLevel = level;
}

Capture::Capture() : id_(AddSink([this](const LogLine& line) { lines_.push_back(line); })) {}
Capture::~Capture() {
    RemoveSink(id_);
}

bool Capture::Contains(std::string_view fragment, LogLevel atLeast) const {
    for (const auto& line : lines_) {
        if (line.level >= atLeast && line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int Capture::Count(LogLevel level) const {
    int count = 0;
    for (const auto& line : lines_) {
        count += line.level == level ? 1 : 0;
    }
    return count;
}

}  // namespace engine::log
