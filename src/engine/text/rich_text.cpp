#include "engine/text/rich_text.h"

#include <algorithm>
#include <charconv>

#include "engine/text/utf8.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) { return Lower(a) == Lower(b); });
}

bool EqualsNoCase(std::string_view text, std::string_view word) {
    return text.size() == word.size() && StartsWithNoCase(text, word);
}

bool ParseSpriteIndex(std::string_view digits, int& out) {
    if (digits.empty() || digits.size() > 6) {
        return false;
    }
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    return error == std::errc() && end == digits.data() + digits.size() && out >= 0;
}

// What the inside of one pair of angle brackets means.
struct Tag {
    enum Kind { Print, PushColor, PopColor, Sprite, Break, Hidden } kind = Print;
    Rgba8 color;
    int sprite = -1;
};

Tag ReadTag(std::string_view inside) {
    Tag tag;
    if (inside.starts_with('#') && ParseHexColor(inside, tag.color)) {
        tag.kind = Tag::PushColor;
    } else if (StartsWithNoCase(inside, "color=") && ParseHexColor(inside.substr(6), tag.color)) {
        tag.kind = Tag::PushColor;
    } else if (EqualsNoCase(inside, "/color")) {
        tag.kind = Tag::PopColor;
    } else if (StartsWithNoCase(inside, "sprite=") && ParseSpriteIndex(inside.substr(7), tag.sprite)) {
        tag.kind = Tag::Sprite;
    } else if (EqualsNoCase(inside, "br")) {
        tag.kind = Tag::Break;
    } else if (StartsWithNoCase(inside, "font=") || StartsWithNoCase(inside, "material=") ||
               EqualsNoCase(inside, "/font") || EqualsNoCase(inside, "/material")) {
        tag.kind = Tag::Hidden;
    }
    return tag;
}

class Parser {
public:
    explicit Parser(RichText& out) : out_(out) {}

    void Run(std::string_view text) {
        out_.Clear();
        colors_.clear();
        for (std::size_t pos = 0; pos < text.size();) {
            if (text[pos] == '<' && TryTag(text, pos)) {
                continue;
            }
            const char32_t c = utf8::Next(text, pos);
            if (c != '\r') {  // A file saved with Windows line ends still breaks once.
                Emit(c == '\t' ? U' ' : c, -1);
            }
        }
    }

private:
    bool TryTag(std::string_view text, std::size_t& pos) {
        const std::size_t close = text.find('>', pos + 1);
        if (close == std::string_view::npos) {
            return false;
        }
        // A "<" inside is not the start of this tag's value: "a <b <br>" prints "a <b " and breaks.
        const std::string_view inside = text.substr(pos + 1, close - pos - 1);
        const bool hasOpen = inside.find('<') != std::string_view::npos;
        const Tag tag = hasOpen ? Tag{} : ReadTag(inside);
        switch (tag.kind) {
            case Tag::Print:
                return false;
            case Tag::PushColor:
                colors_.push_back(tag.color);
                break;
            case Tag::PopColor:
                if (!colors_.empty()) {
                    colors_.pop_back();
                }
                break;
            case Tag::Sprite:
                Emit(RichText::kSpriteSlot, tag.sprite);
                break;
            case Tag::Break:
                Emit('\n', -1);
                break;
            case Tag::Hidden:
                break;
        }
        pos = close + 1;
        return true;
    }

    void Emit(char32_t c, int sprite) {
        RichText::Style style;
        if (!colors_.empty()) {
            style.color = colors_.back();
            style.tinted = true;
        }
        style.sprite = sprite;
        out_.chars += c;
        out_.styles.push_back(style);
    }

    RichText& out_;
    std::vector<Rgba8> colors_;
};

}  // namespace

bool ParseHexColor(std::string_view text, Rgba8& out) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) {
        return false;
    }
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

void ParseRichText(std::string_view text, RichText& out) {
    Parser(out).Run(text);
}

RichText ParseRichText(std::string_view text) {
    RichText out;
    ParseRichText(text, out);
    return out;
}

std::string StripTags(std::string_view text) {
    const RichText rich = ParseRichText(text);
    std::string out;
    for (std::size_t i = 0; i < rich.chars.size(); ++i) {
        if (rich.styles[i].sprite < 0) {
            utf8::Append(out, rich.chars[i]);
        }
    }
    return out;
}

}  // namespace engine
