#pragma once
// Texts are UTF-8 everywhere in the game; what a player counts, and what labels measure, are characters
// (code points). These functions convert and count, and never read past a damaged sequence: a malformed byte
// reads as one replacement character.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

/// Decodes the character starting at `text[pos]` and moves `pos` past it.
char32_t Next(std::string_view text, std::size_t& pos);
/// Appends one character; values that are not characters become the replacement character.
void Append(std::string& out, char32_t c);

std::u32string Decode(std::string_view text);
/// Decodes into `out`, reusing its storage.
void DecodeInto(std::string_view text, std::u32string& out);
std::string Encode(std::u32string_view text);

/// The number of characters.
std::size_t Length(std::string_view text);
/// The byte offset of character `index`; the text's size when it has fewer characters.
std::size_t ByteOffset(std::string_view text, std::size_t index);
/// `count` characters from character `start` (clamped to the text).
std::string_view Substring(std::string_view text, std::size_t start, std::size_t count = std::string_view::npos);

}  // namespace engine::utf8
