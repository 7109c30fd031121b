/*
 * Turns recipe text into a SoundRecipe, stopping at the first bad line. ParseRecipe numbers the
 * lines and splits each into words, and RecipeReader checks them and fills in the recipe, one
 * setting or layer per line. The reader remembers the current line for its messages and the
 * settings already given. Finish comes last, because it moves the recipe out of the reader.
 */
#include "baker/sound_recipe.h"

#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "baker/error.h"

namespace bake {

namespace {

// Effects that read or write files of their own have no place in a recipe.
const std::set<std::string_view> kRefusedEffects = {"noiseprof", "noisered", "spectrogram"};

// Splits on whitespace, so a carriage return at the line's end vanishes too. A '#' starts a
// comment only at the start of a word: "gain -3 # soft" gives two words, while "a#b" stays whole.
// There is no quoting, so an effect argument cannot contain a space.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) {
        if (word.starts_with('#')) {
            break;
        }
        words.push_back(word);
    }
    return words;
}

// The whole word must be a number: "-3" is read, "3dB" is refused. from_chars also accepts "inf"
// and "nan", hence the isfinite test.
std::optional<double> Number(const std::string& word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

class RecipeReader {
public:
    RecipeReader(const std::filesystem::path& file) : file_(file) {}

    // Needs at least one word. Layers return early and may repeat; every other keyword is a
    // setting, allowed once.
    void Line(int number, const std::vector<std::string>& words) {
        line_ = number;
        const std::string& keyword = words.front();
        if (keyword == "layer") {
            Layer(words);
            return;
        }
        if (keyword != "rate" && keyword != "channels" && keyword != "peak" && keyword != "loop") {
            Fail(
                file_, line_,
                fmt::format("unknown word '{}': a line is 'layer ...', 'rate', 'channels', 'peak' or 'loop'", keyword));
        }
        if (!seen_.insert(keyword).second) {
            Fail(file_, line_, fmt::format("'{}' is given twice", keyword));
        }
        if (words.size() != 2) {
            Fail(file_, line_, fmt::format("'{}' takes one number", keyword));
        }
        // A word that is no number stays empty here and is reported by Within, so the dereferences
        // of value below are reached only when it holds one.
        const auto value = Number(words[1]);
        if (keyword == "rate") {
            recipe_.rate = static_cast<int>(Within(value, 8000, 192000, "rate", "samples a second"));
            // The cast drops any fraction: 44100.5 becomes 44100, differs from the value given,
            // and is refused.
            if (recipe_.rate != *value) {
                Fail(file_, line_, "the rate is a whole number of samples a second");
            }
        } else if (keyword == "channels") {
            recipe_.channels = static_cast<int>(Within(value, 1, 2, "channels", "channels"));
            if (recipe_.channels != *value) {
                Fail(file_, line_, "channels is 1 or 2");
            }
        } else if (keyword == "peak") {
            recipe_.peak = Within(value, kQuietestPeak, kLoudestPeak, "peak", "dBFS");
        } else {
            recipe_.loopSeconds = Within(value, 0.05, 600, "loop", "seconds");
        }
    }

    SoundRecipe Finish() {
        // No line is named, since the fault is something absent from the whole recipe.
        if (recipe_.layers.empty()) {
            Fail(file_, "the recipe has no layer");
        }
        return std::move(recipe_);
    }

private:
    // Both ends of the range are allowed. Fail has to throw, as the return dereferences the value.
    double Within(std::optional<double> value, double low, double high, const char* what, const char* unit) {
        if (!value || *value < low || *value > high) {
            Fail(file_, line_, fmt::format("'{}' should be {} to {} {}", what, low, high, unit));
        }
        return *value;
    }

    // For "layer at 0.04 synth 0.3 sine 2600", at becomes 0.04 and the effects begin at word 3,
    // "synth"; without "at" they begin at word 1.
    void Layer(const std::vector<std::string>& words) {
        SoundLayer layer;
        layer.line = line_;
        std::size_t first = 1;
        if (words.size() > 1 && words[1] == "at") {
            if (words.size() < 3) {
                Fail(file_, line_, "'at' needs a time in seconds");
            }
            layer.at = Within(Number(words[2]), 0, 60, "at", "seconds");
            first = 3;
        }
        // The size check above keeps first within the words. "layer at 1" leaves an empty range,
        // which the next test reports.
        layer.effects.assign(words.begin() + static_cast<std::ptrdiff_t>(first), words.end());
        if (layer.effects.empty()) {
            Fail(file_, line_, "the layer has no effects; start it with 'synth'");
        }
        // Looks at every word, arguments included, because nothing here tells an effect's name
        // from its arguments.
        for (const std::string& word : layer.effects) {
            if (kRefusedEffects.contains(word)) {
                Fail(file_, line_, fmt::format("'{}' reads or writes files and cannot be used in a recipe", word));
            }
        }
        recipe_.layers.push_back(std::move(layer));
    }

    // Held by reference, so the path must outlive the reader.
    const std::filesystem::path& file_;
    int line_ = 0;
    std::set<std::string> seen_;
    SoundRecipe recipe_;
};

}  // namespace

SoundRecipe ParseRecipe(std::string_view text, const std::filesystem::path& file) {
    RecipeReader reader(file);
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::vector<std::string> words = Words(line);
        // Blank and comment lines are skipped but still counted, so reported numbers match the
        // file.
        if (!words.empty()) {
            reader.Line(number, words);
        }
    }
    return reader.Finish();
}

}  // namespace bake
