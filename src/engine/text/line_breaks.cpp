#include "engine/text/line_breaks.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include "engine/log.h"
#include "engine/text/font_set.h"

namespace engine {

namespace {

// Blanks after which a line may wrap; a no-break space is a blank that holds its words together.
bool BreaksAfter(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0x200B;
}

bool IsIdeograph(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x3040 && c <= 0x30FF);
}

}  // namespace

bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

LineBreaks::LineBreaks() : thai_(th_brk_new(nullptr)) {
    if (thai_ == nullptr) {
        log::Error("text: the Thai word dictionary is missing; Thai lines will wrap only at blanks");
    }
}

LineBreaks::~LineBreaks() {
    if (thai_ != nullptr) {
        th_brk_delete(thai_);
    }
}

void LineBreaks::Find(std::u32string_view text, std::vector<std::uint8_t>& out) {
    out.assign(text.size(), 0);
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char32_t before = text[i - 1];
        const char32_t c = text[i];
        if (BreaksAfter(before) && !BreaksAfter(c)) {
            out[i] = 1;
        } else if ((IsHangul(before) && IsHangul(c)) || (IsIdeograph(before) && IsIdeograph(c))) {
            out[i] = 1;
        }
    }
    for (std::size_t start = 0; start < text.size();) {
        if (!IsThai(text[start])) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < text.size() && IsThai(text[end])) {
            ++end;
        }
        FindThai(text, start, end, out);
        start = end;
    }
}

void LineBreaks::FindThai(std::u32string_view text, std::size_t start, std::size_t end,
                          std::vector<std::uint8_t>& out) {
    if (thai_ == nullptr || end - start < 2) {
        return;
    }
    wide_.assign(text.begin() + static_cast<std::ptrdiff_t>(start), text.begin() + static_cast<std::ptrdiff_t>(end));
    wide_.push_back(0);
    positions_.resize(end - start);
    const int count = th_brk_wc_find_breaks(thai_, wide_.data(), positions_.data(), positions_.size());
    for (int k = 0; k < count; ++k) {
        const auto at = static_cast<std::size_t>(positions_[k]);
        if (at > 0 && at < end - start) {
            out[start + at] = 1;
        }
    }
}

}  // namespace engine
