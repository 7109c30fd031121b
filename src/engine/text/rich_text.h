#pragma once
// The markup that labels understand, parsed into the characters to print and the colour of each.
//
//   <#rrggbb> <#rrggbbaa> <color=#rrggbb>   fill colour from here on; they nest
//   </color>                                back to the colour before (unclosed colours run to the end)
//   <sprite=N>                              an inline icon slot, as wide as the line is high
//   <br>                                    a line break
//   <font=...> <material=...> and closers   never printed; the faces are chosen by script instead
//
// Tag names ignore case. Anything else in angle brackets, a lone "<" included, is printed as it stands.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A colour of 8-bit channels, straight (not premultiplied) alpha.
struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

/// Parses "#rrggbb" or "#rrggbbaa" (either case); false for anything else.
bool ParseHexColor(std::string_view text, Rgba8& out);

struct RichText {
    /// The character printed where an icon goes.
    static constexpr char32_t kSpriteSlot = 0xFFFC;

    struct Style {
        Rgba8 color;
        bool tinted = false;  // False: the label's own colour.
        int sprite = -1;      // For a slot: which icon.
    };

    std::u32string chars;       // '\n' for each break, kSpriteSlot for each icon.
    std::vector<Style> styles;  // One for each character.

    void Clear() {
        chars.clear();
        styles.clear();
    }
};

/// Parses into `out`, reusing its storage.
void ParseRichText(std::string_view text, RichText& out);
RichText ParseRichText(std::string_view text);

/// The printed text with every tag taken out; breaks become "\n" and icons vanish.
std::string StripTags(std::string_view text);

}  // namespace engine
