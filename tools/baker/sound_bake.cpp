/*
 * Bakes one sound source to Ogg Vorbis by chaining outside programs through files in a scratch
 * folder. BakeSound picks the path by extension: a recipe is built from sox layers, while notation
 * goes through abc2midi and fluidsynth. Both may be folded into a loop, and both end in Finish,
 * which normalises, encodes, measures and only then puts the file in place. Faults found along the
 * way are reported against the source file, with its line where one is known.
 */
#include "baker/sound_bake.h"

#include <charconv>
#include <cmath>
#include <regex>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "baker/error.h"
#include "baker/files.h"
#include "baker/midi.h"
#include "baker/process.h"
#include "baker/sound_recipe.h"

namespace bake {

namespace {

// Used both to render the music and to turn the loop's seconds into samples; the two must agree or
// the loop is cut in the wrong place.
constexpr int kMusicRate = 44100;
constexpr const char* kVorbisQuality = "5";

// The intermediate files stay in 32-bit float, so that mixing and folding never clip before normalising.
const std::vector<std::string> kFloatWav = {"-e", "floating-point", "-b", "32"};

// Carries what the steps of one bake share: the source to blame, the tools and the scratch folder.
// Intermediate names are fixed, so one scratch folder serves one bake at a time.
class SoundBaker {
public:
    SoundBaker(const std::filesystem::path& source, const SoundTools& tools, const std::filesystem::path& scratch)
        : source_(source), tools_(tools), scratch_(scratch) {}

    // Runs sox; a failure is blamed on the source (on `line` when a recipe line is at fault).
    void Sox(std::vector<std::string> args, int line = 0) {
        // Repeatable: noise and dither are seeded the same on every bake, so a sound and its level do not
        // change when nothing in its recipe did.
        args.insert(args.begin(), "-R");
        // Inserted after -R but also at the front, so the command reads: sox, -R, then the
        // caller's arguments.
        args.insert(args.begin(), tools_.sox);
        const ProcessResult result = Run(args, scratch_ / "sox.log");
        if (result.exitCode != 0) {
            const std::string cause = "sox: " + Tail(result.output, 3);
            line > 0 ? Fail(source_, line, cause) : Fail(source_, cause);
        }
    }

    // Asks sox for the length as a sample count, which keeps loop arithmetic in whole samples.
    // Text that is not a number counts as a failure, as does a non-zero exit code.
    long long Samples(const std::filesystem::path& wav) {
        const ProcessResult result = Run({tools_.sox, "--i", "-s", wav.string()}, scratch_ / "soxi.log");
        long long samples = -1;
        std::istringstream count(result.standardOutput);
        if (result.exitCode != 0 || !(count >> samples) || samples < 0) {
            Fail(source_, fmt::format("cannot measure an intermediate sound: {}", Tail(result.output, 2)));
        }
        return samples;
    }

    std::filesystem::path Scratch(const std::string& name) const { return scratch_ / name; }

    // Folds what sounds after `loopSamples` back onto the start, chunk by chunk, so that the loop plays on
    // without a gap or a cut-off tail.
    std::filesystem::path FoldLoop(const std::filesystem::path& wav, long long loopSamples) {
        // `loopSamples` must be above zero, since the loop below advances by it. With 250000
        // samples and a loop of 100000, the chunks start at 0, 100000 and 200000, so sample 120000
        // ends up on top of sample 20000.
        const long long total = Samples(wav);
        std::vector<std::string> mix = {"-m"};
        // Taking at least 1 for the total gives even an empty sound one chunk, made of silence.
        for (long long start = 0, chunk = 0; start < std::max(total, 1LL); start += loopSamples, ++chunk) {
            const std::filesystem::path part = Scratch(fmt::format("loop-{}.wav", chunk));
            std::vector<std::string> args = {wav.string()};
            args.insert(args.end(), kFloatWav.begin(), kFloatWav.end());
            // The trailing "s" makes sox count in samples; seconds would bring rounding into the
            // cut.
            args.insert(args.end(),
                        {part.string(), "trim", fmt::format("{}s", start), fmt::format("{}s", loopSamples)});
            const long long length = std::min(loopSamples, total - start);
            // The last chunk is filled up with silence: in the example it holds 50000 samples and
            // gets 50000 more. This also stretches a sound shorter than its loop to the full loop
            // length.
            if (length < loopSamples) {
                args.insert(args.end(), {"pad", "0", fmt::format("{}s", loopSamples - length)});
            }
            Sox(args);
            // An explicit volume of 1 stops sox from scaling each input down by the number of
            // inputs, which would make the level depend on the number of chunks.
            mix.insert(mix.end(), {"-v", "1", part.string()});
        }
        const std::filesystem::path folded = Scratch("folded.wav");
        // Four entries are "-m" and a single "-v 1 part", so there is nothing to mix and the chunk
        // itself is the loop; sox needs at least two inputs to mix.
        if (mix.size() == 4) {
            return mix.back();
        }
        mix.insert(mix.end(), kFloatWav.begin(), kFloatWav.end());
        mix.push_back(folded.string());
        Sox(mix);
        return folded;
    }

    // The shared last stage. `peak` is the level in dBFS that the loudest sample is brought to
    // before encoding.
    SoundLevels Finish(const std::filesystem::path& wav, double peak, const std::filesystem::path& output) {
        const std::filesystem::path normalised = Scratch("normalised.wav");
        std::vector<std::string> args = {wav.string()};
        args.insert(args.end(), kFloatWav.begin(), kFloatWav.end());
        // Normalising comes after all mixing and folding, because those steps change the peak.
        args.insert(args.end(), {normalised.string(), "gain", "-n", fmt::format("{}", peak)});
        Sox(args);

        CreateFolders(output.parent_path());
        // Encoding beside the output keeps the later rename within one folder, and an older output
        // stays in place until the new one has passed its checks. The name still ends in .ogg,
        // from which sox tells the format when measuring.
        std::filesystem::path encoded = output;
        encoded += ".tmp.ogg";
        const ProcessResult result =
            // A fixed stream serial number: the same sound bakes to the same bytes.
            Run({tools_.oggenc, "-Q", "-q", kVorbisQuality, "-s", "1", "-o", encoded.string(), normalised.string()},
                Scratch("oggenc.log"));
        if (result.exitCode != 0) {
            std::error_code ignored;
            std::filesystem::remove(encoded, ignored);
            Fail(source_, fmt::format("oggenc failed: {}", Tail(result.output, 3)));
        }
        // Measured on the encoded file, because lossy coding can lift peaks above the normalised
        // level.
        const SoundLevels levels = MeasureLevels(tools_, encoded, scratch_, source_);
        if (levels.peakDb >= 0) {
            std::error_code ignored;
            std::filesystem::remove(encoded, ignored);
            Fail(source_, fmt::format("clips once encoded (peak {:.2f} dBFS): lower its peak", levels.peakDb));
        }
        std::error_code error;
        std::filesystem::rename(encoded, output, error);
        if (error) {
            Fail(output, fmt::format("cannot replace: {}", error.message()));
        }
        return levels;
    }

    // Renders the layers one by one to their own files, mixes them, folds the loop if the recipe
    // has one, and finishes.
    SoundLevels Recipe(const std::filesystem::path& output) {
        const SoundRecipe recipe = ParseRecipe(ReadText(source_), source_);
        std::vector<std::string> mix = {"-m"};
        for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
            const SoundLayer& layer = recipe.layers[i];
            const std::filesystem::path wav = Scratch(fmt::format("layer-{}.wav", i));
            // The null input "-n" has no format of its own, so rate and channels are given before
            // it; the sound itself comes from the layer's effects.
            std::vector<std::string> args = {"-r", std::to_string(recipe.rate), "-c", std::to_string(recipe.channels),
                                             "-n"};
            args.insert(args.end(), kFloatWav.begin(), kFloatWav.end());
            args.push_back(wav.string());
            args.insert(args.end(), layer.effects.begin(), layer.effects.end());
            if (layer.at > 0) {
                // Delays the layer by putting silence in front. It follows the layer's own
                // effects, so they do not act on that silence.
                args.insert(args.end(), {"pad", fmt::format("{}", layer.at)});
            }
            Sox(args, layer.line);
            if (Samples(wav) == 0) {
                Fail(source_, layer.line, "the layer makes no sound; start it with 'synth' and a length");
            }
            // Full volume for each layer, for the same reason as in FoldLoop: adding a layer must
            // not make the others quieter.
            mix.insert(mix.end(), {"-v", "1", wav.string()});
        }
        // The last entry is the last layer's file, which is already the whole sound when there is
        // only one layer.
        std::filesystem::path mixed = mix.back();
        if (recipe.layers.size() > 1) {
            mixed = Scratch("mixed.wav");
            mix.insert(mix.end(), kFloatWav.begin(), kFloatWav.end());
            mix.push_back(mixed.string());
            Sox(mix);
        }
        if (recipe.loopSeconds) {
            // Rounded to the nearest sample: 1.5 seconds at a rate of 44100 is 66150 samples. The
            // rate is the one the layers were rendered at.
            mixed = FoldLoop(mixed, std::llround(*recipe.loopSeconds * recipe.rate));
        }
        return Finish(mixed, recipe.peak, output);
    }

    // Turns notation into MIDI, plays that to a float WAV, and folds it if the piece is marked as
    // a loop. The settings are read first, so a mistake in them stops the bake before any program
    // runs.
    SoundLevels Abc(const std::filesystem::path& output) {
        const std::string text = ReadText(source_);
        const AbcSettings settings = ReadAbcSettings(text, source_);
        const std::filesystem::path midi = Scratch("music.mid");
        const ProcessResult notation =
            Run({tools_.abc2midi, source_.string(), "-o", midi.string()}, Scratch("abc2midi.log"));
        // Checked before the exit code, because the report can name the line at fault while the
        // code cannot.
        CheckAbc2midiReport(notation.output, source_);
        if (notation.exitCode != 0 || !std::filesystem::exists(midi)) {
            Fail(source_, fmt::format("abc2midi failed: {}", Tail(notation.output, 3)));
        }
        if (tools_.soundFont.empty()) {
            Fail(source_, "no General MIDI sound font was given to play it with");
        }
        const std::filesystem::path wav = Scratch("music.wav");
        const ProcessResult synth = Run({tools_.fluidsynth, "-n", "-i", "-q", "-o", "synth.dynamic-sample-loading=1",
                                         "-r", std::to_string(kMusicRate), "-O", "float", "-T", "wav", "-F",
                                         wav.string(), tools_.soundFont.string(), midi.string()},
                                        Scratch("fluidsynth.log"));
        // Looks for "error" in the output as well as at the exit code, so a reported problem fails
        // the bake even if the program ends normally and leaves a file.
        if (synth.exitCode != 0 || !std::filesystem::exists(wav) || synth.output.find("error") != std::string::npos) {
            Fail(source_, fmt::format("fluidsynth failed: {}", Tail(synth.output, 3)));
        }
        std::filesystem::path played = wav;
        if (settings.loop) {
            // The length comes from the MIDI file and not from the WAV, which also holds the
            // notes' fading tails; FoldLoop lays those over the start.
            const double seconds = MidiLoopSeconds(ReadText(midi), source_);
            if (seconds <= 0) {
                Fail(source_, "a loop with no length");
            }
            played = FoldLoop(wav, std::llround(seconds * kMusicRate));
        }
        return Finish(played, settings.peak, output);
    }

private:
    // References, so the source path and the tools must outlive the baker; BakeSound's parameters
    // do.
    const std::filesystem::path& source_;
    const SoundTools& tools_;
    std::filesystem::path scratch_;
};

// Finds the line starting with `label` and returns the first number after it, which is the overall
// figure when sox adds a column for each channel. Text that does not read as a number, such as
// "-inf" for silence, is passed over, so MeasureLevels then reports a failure.
std::optional<double> StatsValue(const std::string& report, std::string_view label) {
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(label)) {
            std::istringstream values(line.substr(label.size()));
            double value = 0;
            if (values >> value) {
                return value;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// Reads the "%%bake" lines and counts the tunes in one pass. A file without such lines keeps the
// defaults of AbcSettings, and a repeated setting takes its last value.
AbcSettings ReadAbcSettings(std::string_view text, const std::filesystem::path& file) {
    AbcSettings settings;
    std::istringstream in{std::string(text)};
    int number = 0;
    int tunes = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.starts_with("X:")) {
            ++tunes;
        }
        if (!line.starts_with("%%bake")) {
            continue;
        }
        // Skips the six characters of "%%bake"; what follows is split at blanks.
        std::istringstream words(line.substr(6));
        std::vector<std::string> setting;
        for (std::string word; words >> word;) {
            setting.push_back(word);
        }
        if (setting.size() == 1 && setting[0] == "loop") {
            settings.loop = true;
            continue;
        }
        double peak = 0;
        if (setting.size() == 2 && setting[0] == "peak") {
            const auto [end, error] = std::from_chars(setting[1].data(), setting[1].data() + setting[1].size(), peak);
            // The whole word must be a number, so "-3dB" is refused. A "nan" fails the range
            // comparisons and is refused too.
            if (error == std::errc() && end == setting[1].data() + setting[1].size() && peak >= kQuietestPeak &&
                peak <= kLoudestPeak) {
                settings.peak = peak;
                continue;
            }
            Fail(file, number, fmt::format("'peak' should be {} to {} dBFS", kQuietestPeak, kLoudestPeak));
        }
        Fail(file, number, "unknown bake setting: use '%%bake loop' or '%%bake peak -3'");
    }
    // Known only after the last line, so this error names the file without a line.
    if (tunes != 1) {
        Fail(file, fmt::format("holds {} tunes (X: lines); a sound is exactly one", tunes));
    }
    return settings;
}

// Stops at the first complaint in abc2midi's output and returns quietly if there is none.
void CheckAbc2midiReport(std::string_view report, const std::filesystem::path& file) {
    // "Error in line-char 10-18 : Unrecognized character: 4"; warnings (a bar of the wrong length, say) are
    // mistakes in a piece too.
    static const std::regex located(R"((Error|Warning) in line-char (\d+)-(\d+) : (.*))");
    std::istringstream in{std::string(report)};
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (std::regex_search(line, match, located)) {
            Fail(file, std::stoi(match[2]), fmt::format("abc2midi: {} (column {})", match[4].str(), match[3].str()));
        }
        // Complaints without a position still fail the bake, but can only name the file.
        if (line.starts_with("Error") || line.starts_with("Warning")) {
            Fail(file, fmt::format("abc2midi: {}", line));
        }
    }
}

SoundLevels MeasureLevels(const SoundTools& tools, const std::filesystem::path& file,
                          const std::filesystem::path& scratch, const std::filesystem::path& source) {
    // The null output discards the audio and leaves just the statistics. sox prints those to
    // standard error, so they are looked up in `output` and not in `standardOutput`.
    const ProcessResult result = Run({tools.sox, file.string(), "-n", "stats"}, scratch / "stats.log");
    const auto peak = StatsValue(result.output, "Pk lev dB");
    const auto rms = StatsValue(result.output, "RMS lev dB");
    const auto seconds = StatsValue(result.output, "Length s");
    if (result.exitCode != 0 || !peak || !rms || !seconds) {
        Fail(source, fmt::format("cannot measure the baked sound: {}", Tail(result.output, 2)));
    }
    return {*seconds, *peak, *rms};
}

SoundLevels BakeSound(const std::filesystem::path& source, const std::filesystem::path& output,
                      const SoundTools& tools) {
    // Declared before the baker, so the folder lasts until the baker is done, and it is removed as
    // well when a step throws. The output's stem in its name tells the folders of parallel bakes
    // apart at a glance, while the random part keeps them distinct.
    const ScratchFolder scratch(std::filesystem::temp_directory_path(), "furybound-" + output.stem().string());
    SoundBaker baker(source, tools, scratch.Path());
    // Compared exactly, capitals included, so ".ABC" is refused.
    const std::string extension = source.extension().string();
    if (extension == ".sox") {
        return baker.Recipe(output);
    }
    if (extension == ".abc") {
        return baker.Abc(output);
    }
    Fail(source, "not a sound source: use .abc for notation or .sox for a recipe");
}

}  // namespace bake
