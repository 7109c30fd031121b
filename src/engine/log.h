#pragma once
// The debug log: free text in three levels. The driver watches it so that an unexpected error fails a
// script; tests can hold a capture to assert on what was written.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {

void Write(LogLevel level, std::string_view text);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Where lines go besides standard error; the latest sink added sees each line first.
using Sink = std::function<void(const LogLine&)>;
int AddSink(Sink sink);
void RemoveSink(int id);
/// Quiet silences standard error below the given level (tests and the driver keep the console clean).
void SetConsoleLevel(LogLevel level);

/// Collects what is written while it lives.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment, LogLevel atLeast = LogLevel::Info) const;
    int Count(LogLevel level) const;

private:
    int id_;
    std::vector<LogLine> lines_;
};

}  // namespace log
}  // namespace engine
