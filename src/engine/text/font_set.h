#pragma once
// The faces every label draws with, and which of them prints a given character.
//
// The main face carries Latin, digits, Hangul and the marks ▲ ▼ ↑; the Thai face carries Thai letters only
// (no Latin, no digits), so a text is split into runs by face. The application loads one set at start and
// keeps it for its life; the glyph atlas and the typesetter read it.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FontFace;

class FontSet {
public:
    static constexpr int kMainFace = 0;
    static constexpr int kThaiFace = 1;
    static constexpr int kFaceCount = 2;
    static constexpr const char* kMainFile = "NanumSquareRoundEB.ttf";
    static constexpr const char* kThaiFile = "NotoSansThai-Bold.ttf";

    /// Loads both faces from a folder (the data folder's "Fonts"). On failure gives nothing, logs an error
    /// naming the file and the cause, and also puts that message in `error` when given.
    static std::unique_ptr<FontSet> Load(const std::filesystem::path& folder, std::string* error = nullptr);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    FontFace& Face(int index) const { return *faces_[index]; }

    /// The face that prints `c`. Thai letters go to the Thai face; blanks stay with the face before them
    /// (`previous`, or -1) when it has them, so a Thai phrase keeps its own word spaces; everything else
    /// goes to the main face, or to the Thai face when only that one has it. A character no face has
    /// goes to the main face, which prints its missing-glyph box.
    int PickFace(char32_t c, int previous) const;

    /// Whether some face prints `c`. Breaks, controls and invisible format characters need no glyph.
    bool Covers(char32_t c) const;
    /// The characters of a label text (tags understood) that no face prints, each once, in order of
    /// first appearance. Empty when the fonts cover it all.
    std::vector<char32_t> MissingCharacters(std::string_view text) const;

private:
    FontSet();
    struct Library;
    std::unique_ptr<Library> library_;
    std::unique_ptr<FontFace> faces_[kFaceCount];
};

/// Whether `c` is a Thai letter, vowel, tone mark or digit.
bool IsThai(char32_t c);
/// Blanks that separate words: space, tab, the no-break and the ideographic space.
bool IsBlank(char32_t c);
/// Characters drawn as nothing that need no glyph: controls, zero-width spaces and joiners, the
/// byte-order mark and variation selectors.
bool IsInvisible(char32_t c);

}  // namespace engine
