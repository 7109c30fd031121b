/*
 * Turns driver script text into one flat list of steps, in the order the lines are read.
 * ReadScript loads a file and hands its text to ReadScriptText, which has SplitWords break up each
 * line and then either appends a Step or calls itself for an include. The nested calls share one
 * steps vector and one error string, so included steps land where the include line stood. The
 * first failure stops the whole read, and steps gathered before it stay in the vector.
 */
#include "driver/script.h"

#include <fstream>
#include <sstream>

namespace driver {

bool SplitWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Other backslashes stay as written: "a\n" keeps both its backslash and its n.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = true;
            // Set by the quote itself, so "" gives an empty word instead of none.
            inWord = true;
        } else if (c == '#' && !inWord) {
            // A # inside a word is plain text: a#b is one word, while a #b leaves just a.
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) {
        return false;
    }
    if (inWord) {
        words.push_back(word);
    }
    return true;
}

bool ReadScriptText(const std::string& text, const std::string& name, const std::filesystem::path& folder,
                    std::vector<Step>& steps, std::string& error, int depth) {
    // The top script has depth 0, so sixteen nested includes pass and a file that includes itself
    // ends here.
    if (depth > 16) {
        error = name + ": includes nest too deeply (an include loop?)";
        return false;
    }
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        number++;
        std::vector<std::string> words;
        if (!SplitWords(line, words)) {
            error = name + ":" + std::to_string(number) + ": a quote is not closed";
            return false;
        }
        if (words.empty()) {
            continue;
        }
        if (words[0] == "include") {
            if (words.size() != 2) {
                error = name + ":" + std::to_string(number) + ": include takes one file";
                return false;
            }
            // An absolute path in the include replaces the folder.
            const std::filesystem::path included = folder / words[1];
            std::ifstream file(included);
            if (!file) {
                error = name + ":" + std::to_string(number) + ": cannot read " + words[1];
                return false;
            }
            std::stringstream buffer;
            buffer << file.rdbuf();
            // The inner call's error already names the inner file, so it goes up unchanged.
            if (!ReadScriptText(buffer.str(), included.filename().string(), included.parent_path(), steps, error,
                                depth + 1)) {
                return false;
            }
            continue;
        }
        Step step;
        step.file = name;
        step.line = number;
        step.command = words[0];
        step.args.assign(words.begin() + 1, words.end());
        step.text = line;
        steps.push_back(std::move(step));
    }
    return true;
}

bool ReadScript(const std::filesystem::path& file, std::vector<Step>& steps, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ReadScriptText(buffer.str(), file.filename().string(), file.parent_path(), steps, error);
}

}  // namespace driver
