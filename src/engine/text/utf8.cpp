/*
 * Converts between UTF-8 and code points. Next is the only decoder, and decoding, counting and
 * slicing all step through it, so they agree on what one character is even in damaged text. Append
 * is its counterpart for writing.
 */
#include "engine/text/utf8.h"

namespace engine::utf8 {

namespace {

bool IsContinuation(unsigned char byte) {
    // Continuation bytes have the top bits 10.
    return (byte & 0xC0) == 0x80;
}

}  // namespace

// Needs pos below the text's size, as the first byte is read unchecked. It moves on by at least
// one byte even on bad input, so the loops below always end.
char32_t Next(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t c = 0;
    // The smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is refused.
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size() || !IsContinuation(static_cast<unsigned char>(text[pos]))) {
            return kReplacement;  // The broken sequence ends here; what follows is read afresh.
        }
        // Each byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        c = (c << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return kReplacement;
    }
    return c;
}

void Append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = kReplacement;
    }
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+AC00 becomes EA B0 80.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    DecodeInto(text, out);
    return out;
}

void DecodeInto(std::string_view text, std::u32string& out) {
    out.clear();
    for (std::size_t pos = 0; pos < text.size();) {
        out += Next(text, pos);
    }
}

std::string Encode(std::u32string_view text) {
    std::string out;
    // One byte a character is the minimum; other texts grow the string further.
    out.reserve(text.size());
    for (char32_t c : text) {
        Append(out, c);
    }
    return out;
}

std::size_t Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        Next(text, pos);
    }
    return count;
}

std::size_t ByteOffset(std::string_view text, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < index && pos < text.size(); ++i) {
        Next(text, pos);
    }
    return pos;
}

std::string_view Substring(std::string_view text, std::size_t start, std::size_t count) {
    const std::size_t from = ByteOffset(text, start);
    const std::string_view rest = text.substr(from);
    // The count is measured from the rest, not the whole text. The result is a view into the
    // caller's bytes and lives no longer than they do.
    return count == std::string_view::npos ? rest : rest.substr(0, ByteOffset(rest, count));
}

}  // namespace engine::utf8
