#pragma once
// Where a line may wrap. Latin wraps after blanks; Korean also between any two Hangul syllables; Thai,
// written without spaces between words, at the word breaks of a dictionary.

#include <cstdint>
#include <string_view>
#include <vector>

struct _ThBrk;

namespace engine {

class LineBreaks {
public:
    LineBreaks();
    ~LineBreaks();
    LineBreaks(const LineBreaks&) = delete;
    LineBreaks& operator=(const LineBreaks&) = delete;

    /// Whether Thai words can be found; without the dictionary Thai wraps only at blanks and, when a
    /// line is too short for a word, between letters.
    bool HasThaiDictionary() const { return thai_ != nullptr; }

    /// Sets out[i] to 1 where a line may start at character i (a soft break), else 0. A hard break ("\n")
    /// is the layout's business and not marked. `out` is resized to the text's length.
    void Find(std::u32string_view text, std::vector<std::uint8_t>& out);

private:
    void FindThai(std::u32string_view text, std::size_t start, std::size_t end, std::vector<std::uint8_t>& out);

    _ThBrk* thai_ = nullptr;
    std::vector<wchar_t> wide_;  // Scratch for the dictionary, which reads wide characters.
    std::vector<int> positions_;
};

bool IsHangul(char32_t c);

}  // namespace engine
