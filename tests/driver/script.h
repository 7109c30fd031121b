#pragma once
// Driver scripts: one command a line, read into steps with their file and line for messages.

#include <filesystem>
#include <string>
#include <vector>

namespace driver {

struct Step {
    std::string file;
    int line = 0;
    std::string command;
    std::vector<std::string> args;
    std::string text;  // the line as written, for messages
};

/// Splits a line into words; "double quotes" hold blanks, \" and \\ escape inside them. False on an open quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words);

/// Reads a script and the scripts it includes (paths relative to the including file). False with the
/// reason in `error`, naming the file and line.
bool ReadScript(const std::filesystem::path& file, std::vector<Step>& steps, std::string& error);
bool ReadScriptText(const std::string& text, const std::string& name, const std::filesystem::path& folder,
                    std::vector<Step>& steps, std::string& error, int depth = 0);

}  // namespace driver
