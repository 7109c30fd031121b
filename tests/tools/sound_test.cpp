// Sound sources: recipe lines that are wrong, notation the tools complain about, loop lengths from MIDI files,
// and whole bakes measured after encoding.

#include <gtest/gtest.h>

#include <cmath>

#include "baker/error.h"
#include "baker/midi.h"
#include "baker/sound_bake.h"
#include "baker/sound_recipe.h"
#include "scratch.h"

namespace bake {
namespace {

// Sounds come from two kinds of source: .sox recipes, whose layers are mixed, and .abc tunes,
// which go through MIDI. The first tests feed strings to the parsers, to the check of abc2midi's
// report and to the loop length calculation, with no tool running. The SoundBakeTest cases run the
// whole chain with the real programs and check the length and peak that BakeSound reports for the
// encoded file.
TEST(SoundRecipe, ReadsLayersAndSettings) {
    const SoundRecipe recipe = ParseRecipe(
        "# a comment\n"
        "rate 22050\n"
        "peak -3   # quieter than most\n"
        "\n"
        "layer synth 0.1 sine 440\n"
        "layer at 0.05 synth 0.2 pinknoise fade 0 0.2 0.1\n",
        "hit.sox");
    EXPECT_EQ(recipe.rate, 22050);
    // Neither channels nor loop is given: the sound is mono, and the loop length stays unset
    // rather than 0.
    EXPECT_EQ(recipe.channels, 1);
    EXPECT_DOUBLE_EQ(recipe.peak, -3);
    EXPECT_FALSE(recipe.loopSeconds);
    ASSERT_EQ(recipe.layers.size(), 2u);
    // Comment and blank lines count too, so the number matches what an editor shows.
    EXPECT_EQ(recipe.layers[1].line, 6);
    EXPECT_DOUBLE_EQ(recipe.layers[1].at, 0.05);
    EXPECT_EQ(recipe.layers[1].effects.front(), "synth");
    // The list holds words, not whole effects. "at 0.05" is taken out into its own field, which
    // leaves synth 0.2 pinknoise fade 0 0.2 0.1.
    EXPECT_EQ(recipe.layers[1].effects.size(), 7u);
}

TEST(SoundRecipe, BadLinesNameFileAndLine) {
    struct Case {
        const char* text;
        const char* where;
        const char* cause;
    };
    // A repeated setting is reported at its second use. The last case has no line in its prefix,
    // because a missing layer is a fault of the whole recipe.
    const Case cases[] = {
        {"layer synth 0.1 sine 440\nlayr synth 0.1 sine 440\n", "hit.sox:2:", "unknown word 'layr'"},
        {"peak -1\npeak -2\nlayer synth 1\n", "hit.sox:2:", "given twice"},
        {"peak 3\nlayer synth 1\n", "hit.sox:1:", "'peak' should be"},
        {"rate fast\nlayer synth 1\n", "hit.sox:1:", "'rate' should be"},
        {"channels 1.5\nlayer synth 1\n", "hit.sox:1:", "channels is 1 or 2"},
        {"\n\nlayer at\n", "hit.sox:3:", "needs a time"},
        {"layer at -1 synth 1\n", "hit.sox:1:", "'at' should be"},
        {"layer at 0.1\n", "hit.sox:1:", "no effects"},
        {"layer synth 1 noiseprof profile\n", "hit.sox:1:", "reads or writes files"},
        {"# only a comment\n", "hit.sox:", "no layer"},
    };
    for (const Case& c : cases) {
        const std::string message = BakeErrorOf([&] { ParseRecipe(c.text, "hit.sox"); });
        EXPECT_NE(message.find(c.where), std::string::npos) << message;
        EXPECT_NE(message.find(c.cause), std::string::npos) << message;
    }
}

TEST(AbcSource, SettingsAndToolReportsNameTheLine) {
    const AbcSettings settings = ReadAbcSettings("X:1\n%%bake loop\n%%bake peak -2\nK:C\nC\n", "tune.abc");
    EXPECT_TRUE(settings.loop);
    EXPECT_DOUBLE_EQ(settings.peak, -2);

    EXPECT_NE(BakeErrorOf([] { ReadAbcSettings("X:1\n%%bake lop\n", "tune.abc"); }).find("tune.abc:2:"),
              std::string::npos);
    // One file holds one tune, and a second X: header is refused.
    EXPECT_NE(BakeErrorOf([] { ReadAbcSettings("X:1\nX:2\n", "tune.abc"); }).find("2 tunes"), std::string::npos);
    const std::string report =
        "4.84 January 20 2023 abc2midi\nError in line-char 10-18 : Unrecognized character: 4\nwriting MIDI file\n";
    EXPECT_NE(BakeErrorOf([&] {
                  CheckAbc2midiReport(report, "tune.abc");
              }).find("tune.abc:10: abc2midi: Unrecognized character: 4 (column 18)"),
              std::string::npos);
    // The version banner and the note about the written file are normal output and must not count
    // as complaints.
    EXPECT_NO_THROW(CheckAbc2midiReport("4.84 January 20 2023 abc2midi\nwriting MIDI file t.mid\n", "tune.abc"));
}

// A MIDI track chunk is its tag, the byte count of the events as four bytes, highest first, and
// the events. Each cast keeps the low 8 bits of the shifted length: the 12 bytes of the notes
// track below give 0, 0, 0, 12.
std::string Track(const std::string& events) {
    const auto length = static_cast<std::uint32_t>(events.size());
    return std::string("MTrk") + static_cast<char>(length >> 24) + static_cast<char>(length >> 16) +
           static_cast<char>(length >> 8) + static_cast<char>(length) + events;
}

TEST(AbcSource, LoopLengthFollowsTempoChangesAndRoundsToTheBeat) {
    using namespace std::string_literals;
    // 480 ticks a quarter; 120 bpm, then 60 bpm from tick 960; the longest track ends 20 ticks past tick 1920.
    const std::string header = "MThd\0\0\0\6\0\1\0\2\x01\xe0"s;
    // The s suffix keeps the zero bytes, where a plain C string would end. Times are steps from
    // the previous event, seven bits a byte: 87 40 is 7 x 128 + 64 = 960.
    const std::string tempo = Track(
        "\0\xff\x51\3\x07\xa1\x20"s        // 500000 us a quarter at tick 0
        "\x87\x40\xff\x51\3\x0f\x42\x40"s  // 1000000 us from tick 960
        "\0\xff\x2f\0"s);
    // 8f 00 is 15 x 128 = 1920. The second event repeats the note-on status without writing it,
    // and a note-on at velocity 0 ends the note.
    const std::string notes = Track(
        "\0\x90\x3c\x64"s    // note on at 0
        "\x8f\x00\x3c\0"s    // running status: off at tick 1920
        "\x14\xff\x2f\0"s);  // end of track at 1940
    // The first 960 ticks are 2 quarters of 0.5 s. The other 980 are 2.04 quarters of 1 s, rounded
    // to 2 beats, so the trailing 20 ticks do not lengthen the loop.
    EXPECT_DOUBLE_EQ(MidiLoopSeconds(header + tempo + notes, "tune.mid"), 1.0 + 2.0);
    // The header announces two tracks and only one follows.
    EXPECT_NE(
        BakeErrorOf([&] { MidiLoopSeconds(header + tempo, "tune.mid"); }).find("tune.mid: the MIDI file is cut short"),
        std::string::npos);
}

class SoundBakeTest : public BakeTest {
protected:
    // The paths are compile-time definitions from the build.
    SoundTools Tools() const {
        SoundTools tools;
        tools.sox = FURY_SOX;
        tools.oggenc = FURY_OGGENC;
        tools.abc2midi = FURY_ABC2MIDI;
        tools.fluidsynth = FURY_FLUIDSYNTH;
        tools.soundFont = FURY_SOUNDFONT;
        return tools;
    }
};

TEST_F(SoundBakeTest, EffectSoxRefusesNamesTheRecipeLine) {
    const auto recipe = Write("SE_Bad.sox", "layer synth 0.1 sine 440\n\nlayer synth 0.1 sine 440 wobble 3\n");
    const std::string message = BakeErrorOf([&] { BakeSound(recipe, Path("data/SE_Bad.ogg"), Tools()); });
    EXPECT_NE(message.find(recipe.string() + ":3: sox:"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(Path("data/SE_Bad.ogg")));
}

TEST_F(SoundBakeTest, RecipeIsMixedAndNormalisedWithoutClipping) {
    // Two loud layers that would clip if summed as they are.
    const auto recipe =
        Write("SE_Two.sox", "peak -3\nlayer synth 0.3 sine 220 gain 0\nlayer at 0.1 synth 0.3 sine 330 gain 0\n");
    const SoundLevels levels = BakeSound(recipe, Path("data/SE_Two.ogg"), Tools());
    // The later layer starts at 0.1 and lasts 0.3 s, which sets the total.
    EXPECT_NEAR(levels.seconds, 0.4, 0.001);
    // Lossy encoding shifts the peak a little, so the level after encoding is only held near the
    // requested one.
    EXPECT_NEAR(levels.peakDb, -3, 0.6);
    EXPECT_LT(levels.peakDb, 0);
}

TEST_F(SoundBakeTest, LoopsFoldTheirTailAndKeepTheirLength) {
    // The noise lasts 0.3 s longer than the loop. That tail, the same length as the fade out, is
    // folded back into the sound instead of being cut off or lengthening it.
    const auto recipe = Write("Wind.sox", "loop 0.5\nlayer synth 0.8 pinknoise fade 0 0.8 0.3\n");
    const SoundLevels recipeLevels = BakeSound(recipe, Path("data/Wind.ogg"), Tools());
    EXPECT_NEAR(recipeLevels.seconds, 0.5, 1e-4);

    // Two bars of 4/4 at 120 bpm are 4 seconds, whatever the notes' ringing adds.
    const auto tune = Write("Tune.abc",
                            "X:1\nT:Two bars\n%%bake loop\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\n"
                            "%%MIDI program 0\nC E G c|c G E C|]\n");
    const SoundLevels tuneLevels = BakeSound(tune, Path("data/Tune.ogg"), Tools());
    // Eight quarters of 0.5 s each.
    EXPECT_NEAR(tuneLevels.seconds, 4.0, 1e-4);
    // The tune sets no peak, so it lands at the default of -1 dB.
    EXPECT_NEAR(tuneLevels.peakDb, -1, 0.6);
}

}  // namespace
}  // namespace bake
