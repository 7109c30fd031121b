// furybound-bake: the asset baker's command line. The build runs one bake step a source file and one atlas step
// a folder (assets/CMakeLists.txt); `sheet` is for people looking at a set of drawings.

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <cstdio>

#include "baker/atlas.h"
#include "baker/contact_sheet.h"
#include "baker/error.h"
#include "baker/sound_bake.h"
#include "baker/sprite_bake.h"

// Declares the four subcommands with the variables their options fill, parses once, then runs the
// chosen step. CLI11 keeps references to those variables, so they are declared here, where they
// outlive the parse.
int main(int argc, char** argv) {
    CLI::App app{"Bakes the game's drawings and sounds into the data folder"};
    // Exactly one subcommand must be given, so the chain of tests below finds one to run.
    app.require_subcommand(1);

    bake::SpriteBake sprite;
    CLI::App* svg = app.add_subcommand("svg", "Bake one SVG drawing and its pieces, with a manifest for the atlas");
    svg->add_option("source", sprite.source, "The .svg file")->required();
    svg->add_option("--path", sprite.resourcePath, "Its resource path, such as Sprites/Hero/hero")->required();
    svg->add_option("--manifest", sprite.manifest, "The manifest to write; the images go beside it")->required();
    // Left out, this keeps the default set in SpriteBake. A value outside the range is refused
    // during parsing, before anything is baked.
    svg->add_option("--scale", sprite.scale, "Baked pixels per canvas unit, unless the drawing sets data-scale")
        ->check(CLI::Range(0.01, 16.0));
    svg->add_option("--rsvg-convert", sprite.rsvgConvert, "The SVG renderer to run");

    // Takes one or more paths, all packed into the same atlas.
    std::vector<std::filesystem::path> manifests;
    std::filesystem::path atlasImage;
    std::filesystem::path atlasDescription;
    CLI::App* atlas = app.add_subcommand("atlas", "Pack the baked sprites of one folder into an atlas");
    atlas->add_option("manifests", manifests, "The folder's bake manifests")->required();
    atlas->add_option("--image", atlasImage, "The atlas image to write (.atlas.png)")->required();
    atlas->add_option("--description", atlasDescription, "The atlas description to write (.atlas.json)")->required();

    std::filesystem::path soundSource;
    std::filesystem::path soundOutput;
    bake::SoundTools soundTools;
    CLI::App* sound = app.add_subcommand("sound", "Bake one sound from ABC notation (.abc) or a recipe (.sox)");
    sound->add_option("source", soundSource, "The .abc or .sox file")->required();
    sound->add_option("--output", soundOutput, "The .ogg file to write")->required();
    // Not required here, because only .abc sources need it; the sound bake itself refuses such a
    // source when the font is empty.
    sound->add_option("--sound-font", soundTools.soundFont, "The General MIDI sound font for ABC notation");
    // The tools are separate options so that the build can name the exact programs; one left out
    // keeps its SoundTools default.
    sound->add_option("--abc2midi", soundTools.abc2midi);
    sound->add_option("--fluidsynth", soundTools.fluidsynth);
    sound->add_option("--sox", soundTools.sox);
    sound->add_option("--oggenc", soundTools.oggenc);
    // Affects printing only: the levels are measured on every sound bake, since the clipping check
    // needs them.
    bool printLevels = false;
    sound->add_flag("--levels", printLevels, "Print the baked sound's length, peak and RMS level");

    std::filesystem::path sheetInput;
    std::filesystem::path sheetOutput;
    bake::SheetOptions sheetOptions;
    CLI::App* sheet = app.add_subcommand("sheet", "Lay out every sprite of a set, named, on the backdrop colour");
    sheet->add_option("input", sheetInput, "An .atlas.json, a .sprite.json, an .svg, or a folder of them")->required();
    sheet->add_option("output", sheetOutput, "The PNG to write")->required();
    sheet->add_option("--scale", sheetOptions.scale, "Shown size; 0.5 is the 720-wide reference screen's size");
    sheet->add_option("--width", sheetOptions.width, "The sheet's width in pixels")->check(CLI::Range(200, 8192));
    sheet->add_option("--rsvg-convert", sheetOptions.rsvgConvert, "The SVG renderer, for SVG inputs");

    // On a bad command line, or a request for help, this macro prints the message and returns from
    // main with CLI11's exit code, so nothing below runs.
    CLI11_PARSE(app, argc, argv);
    try {
        // A subcommand converts to true when it was the one given on the command line.
        if (*svg) {
            bake::BakeSvg(sprite);
        } else if (*atlas) {
            bake::BuildAtlas(manifests, atlasImage, atlasDescription);
        } else if (*sound) {
            const bake::SoundLevels levels = bake::BakeSound(soundSource, soundOutput, soundTools);
            if (printLevels) {
                fmt::print("{}: {:.3f} s, peak {:.2f} dBFS, RMS {:.2f} dBFS\n", soundOutput.string(), levels.seconds,
                           levels.peakDb, levels.rmsDb);
            }
        } else if (*sheet) {
            bake::MakeContactSheet(sheetInput, sheetOutput, sheetOptions);
        }
    } catch (const bake::Error& error) {
        fmt::print(stderr, "bake error: {}\n", error.what());
        return 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "bake error: {}\n", error.what());
        return 1;
    }
    return 0;
}
